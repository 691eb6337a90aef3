#include "core/text/windows1251.h"

#include "core/files/file_error.h"

#include <algorithm>
#include <cerrno>

namespace tariff {

namespace {

const iconv_t kNoDescriptor = reinterpret_cast<iconv_t>(-1);
constexpr const char* kCodePage = "WINDOWS-1251";
constexpr const char* kUtf8 = "UTF-8";
constexpr std::string_view kReplacementUtf8 = "\xEF\xBF\xBD"; // U+FFFD

} // namespace

Windows1251::Windows1251() : m_descriptor(::iconv_open(kCodePage, kUtf8)) {
    if (m_descriptor == kNoDescriptor)
        throw FileError(FileError::codeForErrno(errno));
    m_decoder = ::iconv_open(kUtf8, kCodePage);
    if (m_decoder == kNoDescriptor) {
        const int err = errno;
        ::iconv_close(m_descriptor);
        throw FileError(FileError::codeForErrno(err));
    }
}

Windows1251::~Windows1251() {
    ::iconv_close(m_descriptor);
    ::iconv_close(m_decoder);
}

std::string Windows1251::encode(std::string_view utf8) {
    // Never more bytes out than in: every character becomes one byte.
    std::string out(utf8.size(), '\0');
    char* in = const_cast<char*>(utf8.data()); // iconv's signature; it only reads
    std::size_t inLeft = utf8.size();
    char* outPtr = out.data();
    std::size_t outLeft = out.size();

    ::iconv(m_descriptor, nullptr, nullptr, nullptr, nullptr); // fresh state for each text
    if (::iconv(m_descriptor, &in, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1))
        throw FileError(FileError::codeForErrno(errno)); // EILSEQ or EINVAL: 123
    out.resize(out.size() - outLeft);
    return out;
}

std::string Windows1251::decode(std::string_view windows1251) {
    // At most three bytes out for each byte in.
    std::string out(windows1251.size() * 3, '\0');
    char* in = const_cast<char*>(windows1251.data()); // iconv's signature; it only reads
    std::size_t inLeft = windows1251.size();
    char* outPtr = out.data();
    std::size_t outLeft = out.size();

    ::iconv(m_decoder, nullptr, nullptr, nullptr, nullptr);
    while (inLeft > 0) {
        if (::iconv(m_decoder, &in, &inLeft, &outPtr, &outLeft) != static_cast<std::size_t>(-1))
            break;
        // The unassigned byte: its replacement takes the room of at most
        // three bytes out, as any byte may.
        outPtr = std::copy(kReplacementUtf8.begin(), kReplacementUtf8.end(), outPtr);
        outLeft -= kReplacementUtf8.size();
        ++in;
        --inLeft;
    }
    out.resize(out.size() - outLeft);
    return out;
}

} // namespace tariff
