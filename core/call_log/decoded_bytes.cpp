#include "core/call_log/decoded_bytes.h"

#include "core/text/text_encoding.h"

#include <iconv.h>

#include <cerrno>
#include <new>

namespace tariff {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD"; // U+FFFD
constexpr std::size_t kLongestCharacter = 16;

class Utf16TextDecoder : public TextDecoder {
public:
    explicit Utf16TextDecoder(bool bigEndian) : m_decoder(bigEndian) {}
    void decode(std::string_view bytes, std::string& out) override { m_decoder.decode(bytes, out); }
    void finish(std::string& out) override { m_decoder.finish(out); }

private:
    Utf16Decoder m_decoder;
};

class CodePageDecoder : public TextDecoder {
public:
    explicit CodePageDecoder(iconv_t descriptor) : m_descriptor(descriptor) {}
    ~CodePageDecoder() override { iconv_close(m_descriptor); }
    CodePageDecoder(const CodePageDecoder&) = delete;
    CodePageDecoder& operator=(const CodePageDecoder&) = delete;

    void decode(std::string_view bytes, std::string& out) override {
        if (m_waiting.empty())
            return convert(bytes, out);
        std::string joined = std::move(m_waiting);
        m_waiting.clear();
        joined.append(bytes);
        convert(joined, out);
    }
    void finish(std::string& out) override {
        if (!m_waiting.empty())
            out += kReplacement;
        m_waiting.clear();
    }

private:
    void convert(std::string_view bytes, std::string& out) {
        // iconv takes a non-const input pointer but never writes through it.
        char* in = const_cast<char*>(bytes.data());
        std::size_t inLeft = bytes.size();
        while (inLeft > 0) {
            const std::size_t done = out.size();
            // Four bytes of UTF-8 a byte is more than any code page needs.
            out.resize(done + inLeft * 4 + 16);
            char* to = out.data() + done;
            std::size_t toLeft = out.size() - done;
            const std::size_t result = iconv(m_descriptor, &in, &inLeft, &to, &toLeft);
            out.resize(static_cast<std::size_t>(to - out.data()));
            if (result != static_cast<std::size_t>(-1))
                break;
            // A character the block's end cuts is a few bytes long; more
            // than that left over is read past as a byte that does not read.
            if (errno == EINVAL && inLeft <= kLongestCharacter) {
                m_waiting.assign(in, inLeft);
                break;
            }
            if (errno == EILSEQ || errno == EINVAL) { // a byte the code page does not read
                out += kReplacement;
                ++in;
                --inLeft;
            } else if (errno != E2BIG) {
                throw std::bad_alloc();
            }
        }
    }

    iconv_t m_descriptor;
    std::string m_waiting; // a few bytes of a character cut by a block's end
};

} // namespace

std::unique_ptr<TextDecoder> utf16Decoder(bool bigEndian) {
    return std::make_unique<Utf16TextDecoder>(bigEndian);
}

std::unique_ptr<TextDecoder> codePageDecoder(const std::string& encoding) {
    const iconv_t descriptor = iconv_open("UTF-8", encoding.c_str());
    if (descriptor == reinterpret_cast<iconv_t>(-1))
        return nullptr;
    return std::make_unique<CodePageDecoder>(descriptor);
}

std::string_view DecodedBytes::next() {
    m_out.clear();
    while (m_out.empty() && !m_ended) {
        const std::string_view block = m_source.next();
        if (block.empty()) {
            m_ended = true;
            m_decoder->finish(m_out);
        } else {
            m_decoder->decode(block, m_out);
        }
    }
    return m_out;
}

} // namespace tariff
