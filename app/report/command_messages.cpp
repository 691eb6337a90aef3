#include "app/report/command_messages.h"

#include "app/report/output_file.h"
#include "core/files/file_error.h"
#include "core/formats/safe_text.h"

#include <iostream>

namespace tariff {

void say(const std::string& message) {
    std::cerr << message << '\n' << std::flush;
}

void sayAbout(const std::string& path, const std::string& message) {
    say(visibleText(path) + ": " + message);
}

void sayFileError(const std::string& path, const Error& error) {
    sayAbout(path, shownErrorText(error.message()));
}

bool writeResult(const std::string& outputPath,
                 const std::function<void(const OutputSink&)>& writeTo) {
    try {
        // Standard output takes each block as it comes; a file named by -o
        // appears or changes only when whole.
        ResultOutput output(outputPath);
        writeTo([&](std::string_view bytes) { output.write(bytes); });
        output.finish();
        return true;
    } catch (const FileError& error) {
        sayFileError(outputPath.empty() ? std::string("stdout") : outputPath, error);
        return false;
    }
}

} // namespace tariff
