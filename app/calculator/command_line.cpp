/*
 * Scans the arguments in order for an exact --version or --help, prints the answer to the first
 * one found and yields an exit code; with neither present the result is empty and start-up goes
 * on.
 */
#include "app/calculator/command_line.h"

#include "version/version.h"

#include <iostream>
#include <string_view>

namespace tariff {

namespace {

constexpr std::string_view kHelp =
    "Usage: tariff [--help | --version] [Qt options]\n"
    "\n"
    "Calculator of the monthly cost of a mobile-telephone tariff (Qt window).\n"
    "It takes no arguments of its own; Qt's options such as -platform NAME\n"
    "pass through to Qt.\n"
    "\n"
    "  --help     show this help and exit\n"
    "  --version  show the version and exit\n";

// A failed write (a closed pipe, a full disk) must not look like success.
int finish(std::ostream& out) {
    // Buffered text is pushed out here, so a write error reaches the stream's state before the
    // next line turns it into the exit code.
    out.flush();
    return out ? 0 : 1;
}

} // namespace

std::optional<int> answerCommandLine(int argc, const char* const* argv, std::ostream& out) {
    // Starts at 1, since argv[0] is the program's own name.
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--version") {
            out << "tariff " << kVersion << '\n';
            return finish(out);
        }
        if (argument == "--help") {
            out << kHelp;
            return finish(out);
        }
    }
    return std::nullopt;
}

std::optional<int> answerCommandLine(int argc, const char* const* argv) {
    return answerCommandLine(argc, argv, std::cout);
}

} // namespace tariff
