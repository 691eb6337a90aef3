#include "core/usage/posix_zone.h"

#include <date/tz.h>

#include <chrono>
#include <stdexcept>

// Debian 12's ptz.h (date 3.0.1) writes hh_mm_ss unqualified where both
// date's and C++20's std::chrono's are in scope; the alias makes it date's.
// Only this file includes ptz.h: it defines a function that is not inline.
namespace date {
template <class Duration> using ptz_hh_mm_ss = hh_mm_ss<Duration>;
}
#define hh_mm_ss ptz_hh_mm_ss
#include <date/ptz.h>
#undef hh_mm_ss

namespace tariff {

namespace {

// The POSIX grammar of a TZ rule, with the ranges of its numbers, which ptz
// reads but does not check (a month 13 gives nonsense dates):
// std offset [dst [offset] [,start[/time],end[/time]]].
class RuleCheck {
public:
    explicit RuleCheck(std::string_view text) : m_text(text) {}

    bool valid() {
        if (!name() || !offset(true))
            return false;
        if (atEnd())
            return true;
        if (!name())
            return false;
        if (!atEnd() && peek() != ',' && !offset(true))
            return false;
        if (atEnd())
            return true;
        return take(',') && date() && take(',') && date() && atEnd();
    }

private:
    bool atEnd() const { return m_pos == m_text.size(); }
    char peek() const { return atEnd() ? '\0' : m_text[m_pos]; }
    bool take(char c) {
        if (peek() != c)
            return false;
        ++m_pos;
        return true;
    }
    static bool isLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
    static bool isDigit(char c) { return c >= '0' && c <= '9'; }

    // Three letters or more, or <...> of letters, digits, '+' and '-'.
    bool name() {
        const std::size_t from = m_pos;
        if (take('<')) {
            while (isLetter(peek()) || isDigit(peek()) || peek() == '+' || peek() == '-')
                ++m_pos;
            return m_pos - from - 1 >= 3 && take('>');
        }
        while (isLetter(peek()))
            ++m_pos;
        return m_pos - from >= 3;
    }
    // digits (at most `width`) no greater than `most`
    bool number(unsigned width, unsigned least, unsigned most) {
        unsigned value = 0;
        unsigned digits = 0;
        while (digits < width && isDigit(peek())) {
            value = value * 10 + static_cast<unsigned>(peek() - '0');
            ++m_pos;
            ++digits;
        }
        return digits > 0 && value >= least && value <= most;
    }
    // [+-]hh[:mm[:ss]], hours 0 to 24
    bool offset(bool signedTime) {
        if (signedTime && !take('+'))
            take('-');
        if (!number(2, 0, 24))
            return false;
        for (int part = 0; part < 2 && take(':'); ++part)
            if (!number(2, 0, 59))
                return false;
        return true;
    }
    // Jn, n or Mm.w.d, then /time
    bool date() {
        bool ok = false;
        if (take('J'))
            ok = number(3, 1, 365);
        else if (take('M'))
            ok = number(2, 1, 12) && take('.') && number(1, 1, 5) && take('.') && number(1, 0, 6);
        else
            ok = number(3, 0, 365);
        if (ok && take('/'))
            ok = offset(false);
        return ok;
    }

    std::string_view m_text;
    std::size_t m_pos = 0;
};

class PosixRule : public PosixZone {
public:
    explicit PosixRule(std::string_view rule) : m_zone(rule) {}

    std::int64_t localSeconds(std::int64_t utcSeconds) const override {
        const date::sys_seconds utc{std::chrono::seconds{utcSeconds}};
        return m_zone.to_local(utc).time_since_epoch().count();
    }
    std::int64_t utcSeconds(std::int64_t localSeconds) const override {
        const date::local_seconds local{std::chrono::seconds{localSeconds}};
        return m_zone.to_sys(local, date::choose::earliest).time_since_epoch().count();
    }

private:
    Posix::time_zone m_zone;
};

} // namespace

std::unique_ptr<const PosixZone> PosixZone::read(std::string_view rule) {
    // ptz counts positions in unsigned; no rule is anywhere near that long.
    if (rule.size() > 256 || !RuleCheck(rule).valid())
        return nullptr;
    try {
        return std::make_unique<PosixRule>(rule);
    } catch (const std::runtime_error&) {
        return nullptr;
    }
}

} // namespace tariff
