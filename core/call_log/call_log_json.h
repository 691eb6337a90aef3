#pragma once

#include <cstdint>

namespace tariff {

class ByteSource;
class CallLogBuilder;

// Reads a JSON call-log export into builder: each object that is an element
// of an array, with the call-log columns ("date", "duration", "type",
// "number", "subscription_id") as strings or numbers, is an entry; other
// keys and nested values are passed over. Gives the last line read. Throws
// CallLogError when the file holds no such object, or the JSON breaks
// before any call was read; a break after that is noted as unreadable and
// ends the log there.
std::uint64_t readJsonCallLog(ByteSource& source, CallLogBuilder& builder);

} // namespace tariff
