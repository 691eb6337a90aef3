#pragma once

#include "core/call_log/byte_source.h"

#include <memory>
#include <string>
#include <string_view>

namespace tariff {

// Turns a text's bytes into UTF-8 a block at a time.
class TextDecoder {
public:
    virtual ~TextDecoder() = default;
    // Appends the UTF-8 of the bytes; a character the block's end cuts
    // waits for the next block.
    virtual void decode(std::string_view bytes, std::string& out) = 0;
    // Appends what still waits at the end of the text (U+FFFD).
    virtual void finish(std::string& out) = 0;
};

// UTF-16 of either byte order.
std::unique_ptr<TextDecoder> utf16Decoder(bool bigEndian);

// A code page the C library's iconv knows by this name ("windows-1251",
// "KOI8-R", "ISO-8859-1"); what it cannot read becomes U+FFFD. Nothing for
// a name it does not know.
std::unique_ptr<TextDecoder> codePageDecoder(const std::string& encoding);

// A source's bytes as UTF-8, decoded as they are read.
class DecodedBytes : public ByteSource {
public:
    DecodedBytes(ByteSource& source, std::unique_ptr<TextDecoder> decoder)
        : m_source(source), m_decoder(std::move(decoder)) {}
    std::string_view next() override;

private:
    ByteSource& m_source;
    std::unique_ptr<TextDecoder> m_decoder;
    std::string m_out;
    bool m_ended = false;
};

} // namespace tariff
