#pragma once

#include <cstdint>

namespace tariff {

class ByteSource;
class CallLogBuilder;

// Reads the <call> elements of an Android backup (<calls><call date=…
// duration=… type=… number=… subscription_id=…/></calls>) into builder;
// gives the last line read. Throws CallLogError when the root is not
// <calls>, or the XML breaks before any call was read; a break after that
// is noted as unreadable and ends the log there.
std::uint64_t readXmlCallLog(ByteSource& source, CallLogBuilder& builder);

} // namespace tariff
