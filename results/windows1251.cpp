#include "results/windows1251.h"

#include "results/file_error.h"

#include <cerrno>

namespace tariff {

namespace {

const iconv_t kNoDescriptor = reinterpret_cast<iconv_t>(-1);

} // namespace

Windows1251::Windows1251() : m_descriptor(::iconv_open("WINDOWS-1251", "UTF-8")) {
    if (m_descriptor == kNoDescriptor)
        throw FileError(FileError::codeForErrno(errno));
}

Windows1251::~Windows1251() {
    ::iconv_close(m_descriptor);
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

} // namespace tariff
