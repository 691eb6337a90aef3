#include "bench/peak_child.h"
#include "core/bill/bill_file.h"
#include "core/files/readable_file.h"
#include "tests/support/temp_folder.h"

#include <benchmark/benchmark.h>
#include <csv.h>
#include <expat.h>
#include <zip.h>

#include <cstdio>
#include <string>
#include <vector>

namespace tariff::bench {

namespace {

constexpr long long kRows = 1'000'000;

const test::TempFolder& benchFolder() {
    static const test::TempFolder folder;
    return folder;
}

// The i-th row of an invented MTS detail: calls both ways, SMS, data.
struct Row {
    std::string date, time, number, service, quantity, charge;
};

Row rowOf(long long i) {
    Row row;
    char text[32];
    std::snprintf(text, sizeof text, "%02lld.%02lld.2026", 1 + i % 28, 9 + i % 3);
    row.date = text;
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", i % 24, i * 7 % 60, i * 13 % 60);
    row.time = text;
    static const char* const services[] = {"Телеф.", "Телеф.", "sms o", "sms i", "GPRS"};
    row.service = services[i % 5];
    const bool out = i % 2 == 0;
    row.number = row.service == std::string("GPRS")
                     ? "internet"
                     : (out ? "-->7900" : "<--7900") + std::to_string(1000000 + i % 5000);
    std::snprintf(text, sizeof text, "%lld:%02lld", i % 20, i * 11 % 60);
    row.quantity = i % 5 < 2 ? std::string(text) : i % 5 < 4 ? "1" : std::to_string(i % 90000);
    std::snprintf(text, sizeof text, "%lld,%02lld", i % 7, i * 3 % 100);
    row.charge = text;
    return row;
}

std::string csvBill() {
    const std::string file = benchFolder().file("bill-1000000.csv");
    std::FILE* out = std::fopen(file.c_str(), "wb");
    std::string text = "Детализация;;;;;;\nДата;Время;Номер;Зона вызова;Услуга;"
                       "Длительность/Объем (мин.:сек./Kb/шт.);Стоимость руб. без НДС\n";
    for (long long i = 0; i < kRows; ++i) {
        const Row r = rowOf(i);
        text += r.date + ";" + r.time + ";" + r.number + ";Москва;" + r.service + ";" + r.quantity +
                ";" + r.charge + "\n";
        if (text.size() > (1 << 20)) {
            std::fwrite(text.data(), 1, text.size(), out);
            text.clear();
        }
    }
    std::fwrite(text.data(), 1, text.size(), out);
    std::fclose(out);
    return file;
}

// The same rows as Excel writes them: dates as serial numbers, the
// services shared, the numbers inline, charges as numbers.
std::string xlsxBill() {
    const std::string sheetFile = benchFolder().file("sheet1.xml");
    std::FILE* out = std::fopen(sheetFile.c_str(), "wb");
    std::string text =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<worksheet xmlns=\"http://schemas."
        "openxmlformats.org/spreadsheetml/2006/main\"><sheetData><row r=\"1\">"
        "<c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" t=\"s\"><v>1</v></c><c r=\"C1\" t=\"s\">"
        "<v>2</v></c><c r=\"D1\" t=\"s\"><v>3</v></c><c r=\"E1\" t=\"s\"><v>4</v></c>"
        "<c r=\"F1\" t=\"s\"><v>5</v></c></row>";
    for (long long i = 0; i < kRows; ++i) {
        const Row r = rowOf(i);
        const std::string n = std::to_string(i + 2);
        const int service = r.service == "Телеф."  ? 6
                            : r.service == "sms o" ? 7
                            : r.service == "sms i" ? 8
                                                   : 9;
        text += "<row r=\"" + n + "\"><c r=\"A" + n + "\"><v>" + std::to_string(46266 + i % 90) +
                "</v></c><c r=\"B" + n + "\"><v>0." + std::to_string(100000 + i % 899999) +
                "</v></c><c r=\"C" + n + "\" t=\"inlineStr\"><is><t>" +
                (r.number[0] == '<' ? "&lt;" + r.number.substr(1)
                                    : r.number.substr(0, 2) + "&gt;" + r.number.substr(3)) +
                "</t></is></c><c r=\"D" + n + "\" t=\"s\"><v>" + std::to_string(service) +
                "</v></c><c r=\"E" + n + "\" t=\"inlineStr\"><is><t>" + r.quantity +
                "</t></is></c><c r=\"F" + n + "\"><v>" + std::to_string(i % 7) + "." +
                std::to_string(10 + i * 3 % 90) + "</v></c></row>";
        if (text.size() > (1 << 20)) {
            std::fwrite(text.data(), 1, text.size(), out);
            text.clear();
        }
    }
    text += "</sheetData></worksheet>";
    std::fwrite(text.data(), 1, text.size(), out);
    std::fclose(out);

    static const std::string rels =
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
        "relationships/worksheet\" Target=\"worksheets/sheet1.xml\"/><Relationship Id=\"rId2\" "
        "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
        "sharedStrings\" Target=\"sharedStrings.xml\"/></Relationships>";
    static const std::string workbook =
        "<workbook xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/"
        "relationships\"><sheets><sheet name=\"1\" sheetId=\"1\" r:id=\"rId1\"/></sheets>"
        "</workbook>";
    static const std::string strings =
        "<sst><si><t>Дата</t></si><si><t>Время</t></si><si><t>Номер</t></si><si><t>Услуга</t>"
        "</si><si><t>Длительность/Объем (мин.:сек./Kb/шт.)</t></si><si><t>Стоимость</t></si>"
        "<si><t>Телеф.</t></si><si><t>sms o</t></si><si><t>sms i</t></si><si><t>GPRS</t></si>"
        "</sst>";
    const std::string file = benchFolder().file("bill-1000000.xlsx");
    int error = 0;
    zip_t* archive = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    zip_file_add(archive, "xl/workbook.xml",
                 zip_source_buffer(archive, workbook.data(), workbook.size(), 0), 0);
    zip_file_add(archive, "xl/_rels/workbook.xml.rels",
                 zip_source_buffer(archive, rels.data(), rels.size(), 0), 0);
    zip_file_add(archive, "xl/sharedStrings.xml",
                 zip_source_buffer(archive, strings.data(), strings.size(), 0), 0);
    zip_file_add(archive, "xl/worksheets/sheet1.xml",
                 zip_source_file(archive, sheetFile.c_str(), 0, 0), 0);
    zip_close(archive);
    std::remove(sheetFile.c_str());
    return file;
}

const std::string& csvFile() {
    static const std::string file = csvBill();
    return file;
}

const std::string& xlsxFile() {
    static const std::string file = xlsxBill();
    return file;
}

std::uint64_t readRows(const std::string& path) {
    std::uint64_t rows = 0;
    readBill(path, BillOptions{}, [&](const BillRow&) { ++rows; });
    return rows;
}

void noField(void*, std::size_t, void*) {}
void noRecord(int, void*) {}

// The least a CSV reader does: libcsv on the file's blocks, empty callbacks.
void csvParse(const std::string& path) {
    ReadableFile file(path);
    csv_parser parser;
    csv_init(&parser, 0);
    csv_set_delim(&parser, ';');
    std::vector<char> buffer(65536);
    for (std::size_t n; (n = file.read(buffer.data(), buffer.size())) > 0;)
        csv_parse(&parser, buffer.data(), n, noField, noRecord, nullptr);
    csv_fini(&parser, noField, noRecord, nullptr);
    csv_free(&parser);
}

void XMLCALL noStart(void*, const XML_Char*, const XML_Char**) {}
void XMLCALL noEnd(void*, const XML_Char*) {}

// The least an XLSX reader does: libzip inflating the sheet, expat parsing
// it with empty handlers.
void xlsxParse(const std::string& path) {
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY, &error);
    zip_file_t* sheet = zip_fopen(archive, "xl/worksheets/sheet1.xml", 0);
    XML_Parser parser = XML_ParserCreate("UTF-8");
    XML_SetElementHandler(parser, noStart, noEnd);
    std::vector<char> buffer(65536);
    for (;;) {
        const zip_int64_t n = zip_fread(sheet, buffer.data(), buffer.size());
        if (n <= 0 || XML_Parse(parser, buffer.data(), static_cast<int>(n), 0) != XML_STATUS_OK)
            break;
    }
    XML_Parse(parser, "", 0, 1);
    XML_ParserFree(parser);
    zip_fclose(sheet);
    zip_discard(archive);
}

void BM_ReadBillCsv(benchmark::State& state) {
    const std::string& path = csvFile();
    for (auto _ : state)
        benchmark::DoNotOptimize(readRows(path));
    state.counters["peak_MB"] = freshPeakMb("bill", path);
}
BENCHMARK(BM_ReadBillCsv)->Name("ReadBillCsv")->Unit(benchmark::kMillisecond);

void BM_CsvFloor(benchmark::State& state) {
    const std::string& path = csvFile();
    for (auto _ : state)
        csvParse(path);
    state.counters["peak_MB"] = freshPeakMb("libcsv", path);
}
BENCHMARK(BM_CsvFloor)->Name("CsvFloor")->Unit(benchmark::kMillisecond);

void BM_ReadBillXlsx(benchmark::State& state) {
    const std::string& path = xlsxFile();
    for (auto _ : state)
        benchmark::DoNotOptimize(readRows(path));
    state.counters["peak_MB"] = freshPeakMb("bill", path);
}
BENCHMARK(BM_ReadBillXlsx)->Name("ReadBillXlsx")->Unit(benchmark::kMillisecond);

void BM_XlsxFloor(benchmark::State& state) {
    const std::string& path = xlsxFile();
    for (auto _ : state)
        xlsxParse(path);
    state.counters["peak_MB"] = freshPeakMb("libzip+expat", path);
}
BENCHMARK(BM_XlsxFloor)->Name("XlsxFloor")->Unit(benchmark::kMillisecond);

} // namespace

bool billPeakJob(const std::string& job, const std::string& path) {
    if (job == "bill")
        readRows(path);
    else if (job == "libcsv")
        csvParse(path);
    else if (job == "libzip+expat")
        xlsxParse(path);
    else
        return false;
    return true;
}

} // namespace tariff::bench
