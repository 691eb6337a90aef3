// TEMPORARY, for linking only until the call-log importers are merged: drop
// this file and its line in usage/CMakeLists.txt then.
#include "usage/call_log.h"

namespace tariff {

CallLog readCallLog(const std::string&, const CallLogOptions&) {
    throw CallLogError("Чтение журналов звонков ещё не собрано в эту программу", 0);
}

} // namespace tariff
