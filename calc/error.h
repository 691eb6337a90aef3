#pragma once

#include <stdexcept>
#include <string>

namespace tariff {

// Every failure the user can meet is one of these: it carries the exact text
// the error box shows (before the trailing full stop is added).
class Error : public std::runtime_error {
public:
    explicit Error(const std::string& message) : std::runtime_error(message) {}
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

namespace messages {
inline constexpr const char* kZeroDivide = "Floating point division by zero";
inline constexpr const char* kInvalidOp = "Invalid floating point operation";
inline constexpr const char* kOverflow = "Floating point overflow";
} // namespace messages

} // namespace tariff
