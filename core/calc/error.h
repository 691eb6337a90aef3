#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace tariff {

// Every failure the user can meet is one of these: it carries the exact text
// the error box shows (before the trailing full stop is added).
class Error : public std::runtime_error {
public:
    explicit Error(const std::string& message) : std::runtime_error(message), m_message(message) {}

    // The whole text; what() stops at a NUL byte that a converted text may
    // carry.
    const std::string& message() const { return m_message; }

private:
    std::string m_message;
};

// Floating-point faults of the checked arithmetic and of store().
class MathError : public Error {
public:
    using Error::Error;
};

// A text the number conversion does not accept.
class ConvertError : public Error {
public:
    using Error::Error;
};

// The text an error box shows for a message, which the command line prints
// too: a full stop is added unless the message is empty or already ends in
// '.' or a character below it (a blank, '!', ',', ')' ...), as the original
// program's error display did.
inline std::string shownErrorText(std::string_view message) {
    std::string text(message);
    if (!text.empty() && static_cast<unsigned char>(text.back()) > '.')
        text += '.';
    return text;
}

namespace messages {
inline constexpr const char* kZeroDivide = "Floating point division by zero";
inline constexpr const char* kInvalidOp = "Invalid floating point operation";
inline constexpr const char* kOverflow = "Floating point overflow";
} // namespace messages

} // namespace tariff
