#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace tariff {

class ReadableFile;

// The bytes of a call log, handed out a block at a time so that no importer
// holds the file.
class ByteSource {
public:
    virtual ~ByteSource() = default;
    // The next block; empty at the end. Valid until the next call.
    virtual std::string_view next() = 0;
};

// A file's blocks. Throws FileError when a read fails.
class FileBytes : public ByteSource {
public:
    static constexpr std::size_t kBlockSize = 65536;
    explicit FileBytes(ReadableFile& file) : m_file(file), m_buffer(kBlockSize, '\0') {}
    std::string_view next() override;

private:
    ReadableFile& m_file;
    std::string m_buffer;
};

// Bytes in memory, cut into blocks of a given size (the tests cut them small
// to put a boundary anywhere).
class MemoryBytes : public ByteSource {
public:
    MemoryBytes(std::string_view bytes, std::size_t blockSize)
        : m_rest(bytes), m_blockSize(blockSize == 0 ? 1 : blockSize) {}
    std::string_view next() override;

private:
    std::string_view m_rest;
    std::size_t m_blockSize;
};

// What was read ahead to tell the format, then the rest of the source.
class PeekedBytes : public ByteSource {
public:
    PeekedBytes(std::string peeked, ByteSource& rest) : m_peeked(std::move(peeked)), m_rest(rest) {}
    std::string_view next() override;

private:
    std::string m_peeked;
    bool m_peekedGiven = false;
    ByteSource& m_rest;
};

// A text's start as its format was told from it, then the rest of the
// source: the line breaks of the blank space before the first other byte
// (each one LF; the blanks themselves are not kept, so any amount of them
// costs nothing), and what was read past them. A byte-order mark before
// them has told the encoding and is not given again.
class ReplayedBytes : public ByteSource {
public:
    ReplayedBytes(std::uint64_t lineBreaks, std::string peeked, ByteSource& rest)
        : m_lineBreaks(lineBreaks), m_peeked(std::move(peeked)), m_rest(rest) {}
    std::string_view next() override;
    // What was read past the blank space.
    std::string_view peeked() const { return m_peeked; }

private:
    std::uint64_t m_lineBreaks;
    std::string m_peeked;
    bool m_peekedGiven = false;
    ByteSource& m_rest;
};

} // namespace tariff
