#include "core/call_log/utf8_step.h"

#include "core/text/utf8_sequence.h"

namespace tariff {

Utf8Step utf8Step(std::string_view bytes, bool last) {
    const Utf8Sequence sequence = firstUtf8Sequence(bytes);
    if (sequence.valid)
        return {Utf8Step::Kind::Valid, sequence.length, sequence.code};
    // Ill-formed only for want of the bytes that follow: a lead byte whose
    // sequence is well-formed up to the end.
    const auto lead = static_cast<unsigned char>(bytes[0]);
    const bool cut = sequence.length == bytes.size() && lead >= 0xC2 && lead <= 0xF4;
    return {cut && !last ? Utf8Step::Kind::Cut : Utf8Step::Kind::Invalid, sequence.length, 0};
}

} // namespace tariff
