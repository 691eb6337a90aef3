#include "core/call_log/call_log_json.h"

#include "core/call_log/byte_source.h"
#include "core/call_log/call_log_builder.h"
#include "core/call_log/call_log_texts.h"
#include "core/call_log/json_text.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cmath>
#include <iterator>
#include <string>
#include <vector>

namespace tariff {

namespace {

// The source's bytes one at a time, as nlohmann's parser pulls them, with
// the line they are on. Of blank space between values only the first byte
// is given: nlohmann keeps the bytes it skips, and a gigabyte of line
// breaks would take gigabytes.
class JsonInput {
public:
    explicit JsonInput(ByteSource& source) : m_source(source) {}

    bool atEnd() {
        for (;;) {
            if (m_pos == m_block.size()) {
                if (m_ended)
                    return true;
                m_block = m_source.next();
                m_pos = 0;
                m_ended = m_block.empty();
                continue;
            }
            if (!m_afterBlank || m_inString || !isBlank(m_block[m_pos]))
                return false;
            if (m_block[m_pos++] == '\n')
                ++m_line;
        }
    }
    char take() {
        const char c = m_block[m_pos++];
        if (c == '\n')
            ++m_line;
        if (!m_inString)
            m_inString = c == '"';
        else if (m_escaped)
            m_escaped = false;
        else if (c == '\\')
            m_escaped = true;
        else if (c == '"')
            m_inString = false;
        m_afterBlank = !m_inString && isBlank(c);
        return c;
    }
    std::uint64_t line() const { return m_line; }

private:
    static bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

    ByteSource& m_source;
    std::string_view m_block;
    std::size_t m_pos = 0;
    bool m_ended = false;
    bool m_inString = false;
    bool m_escaped = false;
    bool m_afterBlank = false;
    std::uint64_t m_line = 1;
};

class JsonIterator {
public:
    using iterator_category = std::input_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = char;

    JsonIterator() = default;
    explicit JsonIterator(JsonInput* input) : m_input(input) {}

    char operator*() const { return m_current; }
    JsonIterator& operator++() {
        m_loaded = false;
        return *this;
    }
    // nlohmann compares with the end before each character, then reads it.
    friend bool operator==(const JsonIterator& a, const JsonIterator& b) {
        return a.atEnd() == b.atEnd();
    }

private:
    bool atEnd() const {
        if (m_input == nullptr)
            return true;
        if (!m_loaded) {
            if (m_input->atEnd())
                return true;
            m_current = m_input->take();
            m_loaded = true;
        }
        return false;
    }

    JsonInput* m_input = nullptr;
    mutable char m_current = 0;
    mutable bool m_loaded = false;
};

enum class Column { Other, Start, Duration, Type, Number, Sim };

Column columnOf(std::string_view key) {
    if (key == "date")
        return Column::Start;
    if (key == "duration")
        return Column::Duration;
    if (key == "type")
        return Column::Type;
    if (key == "number")
        return Column::Number;
    if (key == "subscription_id")
        return Column::Sim;
    return Column::Other;
}

class CallEntries : public nlohmann::json_sax<nlohmann::json> {
public:
    CallEntries(const JsonInput& input, CallLogBuilder& builder)
        : m_input(input), m_builder(builder) {}

    bool anyEntry() const { return m_entries > 0; }
    bool broken() const { return m_broken; }

    bool null() override { return value(""); }
    bool boolean(bool) override { return value(""); }
    bool number_integer(number_integer_t v) override { return value(std::to_string(v)); }
    bool number_unsigned(number_unsigned_t v) override { return value(std::to_string(v)); }
    bool number_float(number_float_t v, const string_t& text) override {
        // A whole number written as 38.0 reads as 38.
        if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 1e18)
            return value(std::to_string(static_cast<long long>(v)));
        return value(text);
    }
    bool string(string_t& v) override { return value(v); }
    bool binary(binary_t&) override { return value(""); }

    bool start_object(std::size_t) override {
        // An object in an array is an entry, unless it is inside one.
        const bool entry = !m_stack.empty() && m_stack.back() == Level::Array && m_insideEntry == 0;
        m_stack.push_back(entry ? Level::Entry : Level::Object);
        if (entry) {
            m_entryLine = m_input.line();
            for (std::string& text : m_texts)
                text.clear();
            m_has = {};
        }
        if (m_insideEntry > 0 || entry)
            ++m_insideEntry;
        return true;
    }
    bool end_object() override {
        const bool entry = m_stack.back() == Level::Entry;
        m_stack.pop_back();
        if (m_insideEntry > 0)
            --m_insideEntry;
        if (entry) {
            ++m_entries;
            LogEntry e;
            e.line = m_entryLine;
            e.start = m_texts[index(Column::Start)];
            e.duration = m_texts[index(Column::Duration)];
            e.type = m_texts[index(Column::Type)];
            e.number = m_texts[index(Column::Number)];
            e.sim = m_texts[index(Column::Sim)];
            e.hasSim = m_has[index(Column::Sim)];
            m_builder.add(e);
        }
        return true;
    }
    bool start_array(std::size_t) override {
        m_stack.push_back(Level::Array);
        if (m_insideEntry > 0)
            ++m_insideEntry;
        return true;
    }
    bool end_array() override {
        m_stack.pop_back();
        if (m_insideEntry > 0)
            --m_insideEntry;
        return true;
    }
    bool key(string_t& k) override {
        m_column = m_stack.back() == Level::Entry ? columnOf(k) : Column::Other;
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        m_broken = true;
        return false;
    }

private:
    enum class Level { Array, Object, Entry };

    static std::size_t index(Column c) { return static_cast<std::size_t>(c); }

    bool value(const std::string& text) {
        // Only a value right inside an entry is one of its columns.
        if (!m_stack.empty() && m_stack.back() == Level::Entry && m_column != Column::Other) {
            m_texts[index(m_column)] = text;
            m_has[index(m_column)] = true;
        }
        m_column = Column::Other;
        return true;
    }

    const JsonInput& m_input;
    CallLogBuilder& m_builder;
    std::vector<Level> m_stack;
    Column m_column = Column::Other;
    std::array<std::string, 6> m_texts;
    std::array<bool, 6> m_has{};
    std::uint64_t m_entryLine = 0;
    int m_insideEntry = 0; // levels open from the entry's own down
    std::uint64_t m_entries = 0;
    bool m_broken = false;
};

} // namespace

std::uint64_t readJsonCallLog(ByteSource& source, CallLogBuilder& builder) {
    MendedJsonBytes mended(source);
    JsonInput input(mended);
    CallEntries entries(input, builder);
    nlohmann::json::sax_parse(JsonIterator(&input), JsonIterator(), &entries);
    const std::uint64_t line = input.line();
    if (entries.broken()) {
        builder.brokenAt(line, call_log_text::kBrokenJson);
    } else if (!entries.anyEntry()) {
        throw CallLogError(call_log_text::atLine(line, call_log_text::kNotCallLog), line);
    }
    return line;
}

} // namespace tariff
