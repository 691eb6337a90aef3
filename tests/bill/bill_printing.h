#pragma once

#include "core/bill/bill_file.h"

#include <date/date.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace tariff::test {

// "1536 KB", "0.350 KB", "65 s", "1 pc", "-": a quantity as the tables write it.
inline std::string quantityText(const BillQuantity& q) {
    static const char* const units[] = {"", "s", "KB", "pc"};
    if (q.unit == BillUnit::None)
        return "-";
    std::string number = std::to_string(q.thousandths / 1000);
    if (q.thousandths % 1000 != 0) {
        char fraction[8];
        std::snprintf(fraction, sizeof fraction, ".%03u",
                      static_cast<unsigned>(q.thousandths % 1000));
        number += fraction;
    }
    return number + " " + units[static_cast<int>(q.unit)];
}

// "4.00", "-1.50", "0.1694", "none".
inline std::string chargeText(const std::optional<BillCharge>& charge) {
    if (!charge)
        return "none";
    const std::int64_t v = charge->scaled;
    const std::uint64_t a = static_cast<std::uint64_t>(v < 0 ? -v : v);
    char text[40];
    if (a % 100 == 0)
        std::snprintf(text, sizeof text, "%s%llu.%02llu", v < 0 ? "-" : "",
                      static_cast<unsigned long long>(a / 10000),
                      static_cast<unsigned long long>(a % 10000 / 100));
    else
        std::snprintf(text, sizeof text, "%s%llu.%04llu", v < 0 ? "-" : "",
                      static_cast<unsigned long long>(a / 10000),
                      static_cast<unsigned long long>(a % 10000));
    return text;
}

// "5 outgoingCall 2026-09-01T09:00:00 65 s 4.00 #1", a page before the
// line when there is one ("p2 5 …"), a fee's or other row's name after
// "/".
inline std::string rowText(const BillRow& row) {
    std::string text = row.page == 0 ? "" : "p" + std::to_string(row.page) + " ";
    text += std::to_string(row.line) + " " + std::string(billKindKey(row.kind)) + " ";
    if (row.localStart) {
        const date::sys_seconds start{std::chrono::seconds(*row.localStart)};
        text += date::format("%FT%T", start);
    } else {
        text += "-";
    }
    text += " " + quantityText(row.quantity) + " " + chargeText(row.charge);
    if (row.numberClass != 0)
        text += " #" + std::to_string(row.numberClass);
    if (!row.service.empty())
        text += " / " + row.service;
    return text;
}

struct ReadBill {
    std::vector<std::string> rows;
    BillSummary summary;
};

// Numbers that start with 7916 are class 1, others 2.
inline BillOptions classifying() {
    BillOptions options;
    options.classifyNumber = [](std::string_view digits) -> std::uint8_t {
        return digits.starts_with("7916") ? 1 : 2;
    };
    return options;
}

inline ReadBill readBillText(std::string_view bytes, std::size_t blockSize = 65536) {
    ReadBill read;
    const BillOptions options = classifying();
    read.summary = readBillBytes(
        bytes, options, [&](const BillRow& row) { read.rows.push_back(rowText(row)); }, blockSize);
    return read;
}

// The error a bill is refused with.
inline std::string billRefusal(std::string_view bytes) {
    try {
        readBillText(bytes);
    } catch (const Error& e) {
        return e.what();
    }
    return "read";
}

} // namespace tariff::test
