#pragma once

#include <cstddef>
#include <cstdint>

namespace tariff {

class ByteSource;
class CallLogBuilder;

// Reads the <call> elements of an Android backup (<calls><call date=…
// duration=… type=… number=… subscription_id=…/></calls>) into builder;
// gives the last line read. Throws CallLogError when the root is not
// <calls>, or the XML breaks before any call was read; a break after that
// is noted as unreadable and ends the log there. The text comes as UTF-8.
// An entry whose start tag is longer than longestToken bytes is unreadable
// (see XmlTokenGuard; the fuzz target makes it small).
std::uint64_t readXmlCallLog(ByteSource& source, CallLogBuilder& builder,
                             std::size_t longestToken = std::size_t{1} << 20);

} // namespace tariff
