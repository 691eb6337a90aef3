#pragma once

#include "core/calc/error.h"
#include "core/formats/comparison_formats.h"

#include <functional>
#include <string>

namespace tariff {

// What a command tells on standard error, a line each.
void say(const std::string& message);

// A message about a file names the file: a script may have given several.
void sayAbout(const std::string& path, const std::string& message);
void sayFileError(const std::string& path, const Error& error);

// Writes a result to the file -o names, or to standard output when the path
// is empty, as the writer makes it; false once a file error has been told.
bool writeResult(const std::string& outputPath,
                 const std::function<void(const OutputSink&)>& writeTo);

} // namespace tariff
