#include "app/report/report_command.h"

#include "app/report/audit_command.h"
#include "app/report/command_messages.h"
#include "app/report/locale_separator.h"
#include "app/report/monthly_counts.h"
#include "app/report/tariff_files_read.h"
#include "app/report/usage_command.h"
#include "core/calc/error.h"
#include "core/call_log/date_order.h"
#include "core/compare/currency.h"
#include "core/compare/tariff_comparison.h"
#include "core/files/file_error.h"
#include "core/files/kept_files.h"
#include "core/formats/comparison_formats.h"
#include "core/formats/safe_text.h"
#include "core/formats/table_formats.h"
#include "core/results/report_writer.h"
#include "core/settings/settings_location.h"
#include "core/tariff_file/tariff_file.h"
#include "core/usage/input_kind.h"
#include "version/version.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <iostream>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tariff {

namespace {

constexpr const char* kOutOfMemory = "Out of memory.";

struct Options {
    std::string format = "text";
    std::string output;
    std::string separator;
    std::string tariffName;
    std::string file;
    std::string currency = currencyKey(Currency::usd);
    std::vector<std::string> files;
    MonthlyCountOptions usageProfile; // compare's
};

// What the reader mended or guessed, after the file's name.
void sayNotices(const std::string& path, const TariffFileContents& contents) {
    for (const std::string& notice : contents.notices)
        sayAbout(path, visibleText(notice));
}

char decimalSeparator(const Options& options, const ReportEnvironment& environment) {
    if (!options.separator.empty())
        return options.separator.front();
    return localeDecimalSeparator(environment.lcAll, environment.lcNumeric, environment.lang);
}

// Standard output, or the file -o names.
bool writeBytes(const Options& options, std::string_view bytes) {
    return writeResult(options.output, [&](const OutputSink& sink) { sink(bytes); });
}

ExitStatus reportOne(const Options& options, const ReportEnvironment& environment) {
    const char separator = decimalSeparator(options, environment);
    const std::string path =
        !options.file.empty()
            ? options.file
            : settingsFilePath(kCalculatorProgram, environment.xdgConfigHome, environment.home);
    std::vector<NamedTariff> tariffs;
    try {
        TariffFileContents contents = readTariffFile(path, separator);
        sayNotices(path, contents);
        tariffs = std::move(contents.tariffs);
    } catch (const NoTariffError& error) {
        // The window's settings file before its first values: read as the
        // window reads it, every value 0. A file named must hold a tariff.
        if (!options.file.empty()) {
            sayFileError(path, error);
            return ExitStatus::fileError;
        }
    } catch (const FileError& error) {
        sayFileError(path, error);
        return ExitStatus::fileError;
    }

    NamedTariff chosen;
    if (!options.tariffName.empty()) {
        auto found = std::find_if(tariffs.begin(), tariffs.end(), [&](const NamedTariff& t) {
            return t.name == options.tariffName;
        });
        if (found == tariffs.end()) {
            say(visibleText(path) + ": нет тарифа " + visibleText(options.tariffName) + ".");
            return ExitStatus::usageError;
        }
        chosen = *found;
    } else if (!tariffs.empty()) {
        chosen = tariffs.front();
    } else {
        chosen.name = tariffFileStem(path);
    }

    ResultTable table;
    table.fillHeadings();
    std::optional<std::string> failure;
    try {
        table.calculate(chosen.params, separator);
    } catch (const Error& error) {
        failure = error.message();
    }

    const std::string result = options.format == "text" && !options.output.empty()
                                   ? reportBytes(table) // byte for byte the window's Save
                               : options.format == "text" ? tableText(table)
                               : options.format == "csv"  ? tableCsv(table)
                                                          : tableJson(chosen.name, table, failure);
    const bool written = writeBytes(options, result);
    if (failure)
        say(shownErrorText(*failure));
    if (!written)
        return ExitStatus::fileError;
    if (failure)
        return ExitStatus::calculationError;
    return ExitStatus::success;
}

ExitStatus compareMany(const Options& options, const ReportEnvironment& environment) {
    const std::optional<UsageProfile> profile = readUsageProfile(options.usageProfile);
    if (!profile)
        return ExitStatus::usageError;
    const char separator = decimalSeparator(options, environment);
    std::optional<std::vector<NamedTariff>> tariffs = readTariffFiles(options.files, separator);
    if (!tariffs)
        return ExitStatus::fileError;

    const TariffComparison comparison(*tariffs, *profile);
    const Currency currency = currencyOfKey(options.currency);
    const auto write = options.format == "text"  ? writeComparisonText
                       : options.format == "csv" ? writeComparisonCsv
                                                 : writeComparisonJson;
    if (!writeResult(options.output,
                     [&](const OutputSink& sink) { write(comparison, currency, separator, sink); }))
        return ExitStatus::fileError;
    ExitStatus status = ExitStatus::success;
    for (const ComparedTariff& tariff : comparison.tariffs()) {
        if (tariff.error()) {
            say(visibleText(tariff.name()) + ": " + shownErrorText(*tariff.error()));
            status = ExitStatus::calculationError;
        }
    }
    return status;
}

// What -o may not name: both programs' settings files and every file the
// command reads.
std::vector<KeptFile> keptFiles(const Options& options, const UsageOptions* usage,
                                const AuditOptions* audit, const ReportEnvironment& environment) {
    std::vector<KeptFile> kept;
    for (std::string& path : settingsFilePaths(environment.xdgConfigHome, environment.home))
        kept.push_back({std::move(path), KeptKind::settings});
    if (usage != nullptr) {
        // Named as the run tells them: the logs, then the tariff files; one
        // that cannot be read is named a log (the run then names its error).
        const std::vector<InputKind> kinds =
            usageInputKinds(usage->files, [](const std::string& file) {
                try {
                    return inputKindOfFile(file);
                } catch (const Error&) {
                    return InputKind::CallLog;
                }
            });
        for (std::size_t i = 0; i < kinds.size(); ++i)
            kept.push_back({usage->files[i], kinds[i] == InputKind::CallLog ? KeptKind::callLog
                                             : kinds[i] == InputKind::SmsBackup
                                                 ? KeptKind::smsBackup
                                             : kinds[i] == InputKind::Bill ? KeptKind::bill
                                                                           : KeptKind::tariffFile});
    }
    if (audit != nullptr) {
        kept.push_back({audit->bill, KeptKind::bill});
        kept.push_back({audit->tariffFile, KeptKind::tariffFile});
    }
    if (!options.file.empty())
        kept.push_back({options.file, KeptKind::tariffFile});
    for (const std::string& path : options.files)
        kept.push_back({path, KeptKind::tariffFile});
    return kept;
}

ExitStatus runCommand(int argc, const char* const* argv, const ReportEnvironment& environment) {
    Options options;
    CLI::App app{"Стоимость тарифов сотовой связи по времени разговоров: таблица одного тарифа "
                 "или сравнение нескольких.",
                 "tariff-report"};
    app.set_version_flag("--version", std::string("tariff-report ") + kVersion);
    app.footer("Коды выхода: 0 успех, 1 ошибка расчёта, журнал звонков прочитан не весь или "
               "(audit) в счёте есть расхождения с тарифом, 2 ошибка в аргументах, 3 ошибка файла "
               "или нехватка памяти.");

    const std::vector<std::string> formats = {"text", "csv", "json"};
    const std::vector<std::string> separators = {",", "."};
    // An empty name would mean standard output, which is what leaving -o
    // out means: a script that meant a file has lost its variable.
    const CLI::Validator named(
        [](const std::string& name) {
            return name.empty() ? std::string("пустое имя файла") : std::string();
        },
        "");
    auto addCommon = [&](CLI::App& command, const std::string& outputHelp) {
        command.add_option("--format", options.format, "text (по умолчанию), csv или json")
            ->check(CLI::IsMember(formats));
        // "{,,.}" would be CLI11's own list of the choices.
        command
            .add_option("--separator", options.separator,
                        "десятичный разделитель чтения и вывода; по умолчанию из локали")
            ->check(CLI::IsMember(separators).description(""))
            ->type_name("',' или '.'");
        command.add_option("-o,--output", options.output, outputHelp)->check(named);
    };

    addCommon(app, "файл вывода; text пишется как «Сохранить» окна (Windows-1251, CR LF)");
    app.add_option("--tariff", options.tariffName, "тариф файла по имени (по умолчанию первый)");
    app.add_option("TARIFF_FILE", options.file,
                   "файл тарифов; по умолчанию файл настроек окна (последний введённый тариф)");

    CLI::App* compare = app.add_subcommand("compare", "сравнение всех тарифов всех файлов");
    addCommon(*compare, "файл вывода вместо стандартного вывода (UTF-8)");
    compare
        ->add_option("--currency", options.currency,
                     "usd (по умолчанию) или rub: валюта стоимостей, самого дешёвого тарифа и "
                     "точек безубыточности")
        ->check(CLI::IsMember({currencyKey(Currency::usd), currencyKey(Currency::rub)}));
    compare
        ->add_option("--sms", options.usageProfile.smsParts,
                     "части исходящих SMS в месяц, для тарифов с пакетами (по умолчанию 0)")
        ->type_name("N");
    compare
        ->add_option("--data-mb", options.usageProfile.megabytes,
                     "мобильный интернет, целых мегабайт в месяц, для тарифов с пакетами (по "
                     "умолчанию 0)")
        ->type_name("N");
    compare->add_option("TARIFF_FILE", options.files, "файлы тарифов")->required();

    UsageOptions usage;
    CLI::App* usageCommand =
        app.add_subcommand("usage", "звонки из журнала телефона и тарифы, рассчитанные по ним");
    addCommon(*usageCommand, "файл вывода вместо стандартного вывода (UTF-8)");
    usageCommand
        ->add_option("--currency", usage.currency,
                     "usd (по умолчанию) или rub: валюта стоимостей и самого дешёвого тарифа")
        ->check(CLI::IsMember({currencyKey(Currency::usd), currencyKey(Currency::rub)}));
    usageCommand->add_option(
        "--zone", usage.zone,
        "часовой пояс звонков (Europe/Moscow); по умолчанию из TZ, иначе системный");
    usageCommand->add_option("--from", usage.from, "первый день периода, ГГГГ-ММ-ДД");
    usageCommand->add_option("--to", usage.to, "последний день периода, ГГГГ-ММ-ДД");
    usageCommand->add_option("--sim", usage.sim, "только звонки этой SIM-карты (subscription id)");
    usageCommand->add_option("--columns", usage.columns,
                             "столбцы CSV: start=…,duration=…,direction=…");
    usageCommand
        ->add_option("--date-order", usage.dateOrder,
                     "порядок дня, месяца и года в датах CSV через / или -: dmy, mdy или ymd; по "
                     "умолчанию виден по файлу")
        ->check(
            CLI::IsMember(std::vector<std::string>(kDateOrderKeys.begin(), kDateOrderKeys.end()))
                .description(""))
        ->type_name("dmy|mdy|ymd");
    usageCommand
        ->add_option("--data-mb", usage.dataMegabytes,
                     "мобильный интернет, целых мегабайт в месяц (одинаково для каждого месяца)")
        ->type_name("N");
    usageCommand
        ->add_option("--billing-day", usage.billingDay,
                     "день начала расчётного месяца, 1…28, для всех тарифов сравнения; по "
                     "умолчанию BillingDay первого тарифа, где он задан, иначе 1")
        ->type_name("N");
    usageCommand
        ->add_option("FILE", usage.files,
                     "журналы звонков (XML, JSON или CSV), резервные копии SMS и детализации "
                     "счёта оператора (CSV, XLSX, PDF), затем файлы тарифов")
        ->required();
    AuditOptions audit;
    CLI::App* auditCommand = app.add_subcommand(
        "audit", "проверка детализации счёта оператора по условиям тарифа, строка за строкой");
    addCommon(*auditCommand, "файл вывода вместо стандартного вывода (UTF-8)");
    auditCommand->add_option("--tariff", audit.tariffName,
                             "тариф файла по имени (по умолчанию первый)");
    auditCommand
        ->add_option("--currency", audit.currency,
                     "usd или rub: валюта сумм счёта; по умолчанию валюта тарифа (Currency)")
        ->check(CLI::IsMember({currencyKey(Currency::usd), currencyKey(Currency::rub)}));
    auditCommand
        ->add_option("--billing-day", audit.billingDay,
                     "день начала расчётного месяца, 1…28; по умолчанию BillingDay тарифа, "
                     "иначе 1")
        ->type_name("N");
    auditCommand->add_option("BILL", audit.bill, "детализация счёта оператора (CSV, XLSX или PDF)")
        ->required();
    auditCommand->add_option("TARIFF_FILE", audit.tariffFile, "файл тарифов")->required();
    app.require_subcommand(0, 1);

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // --help and --version end parsing with success.
        return app.exit(error) == 0 ? ExitStatus::success : ExitStatus::usageError;
    }
    // Refused before anything is read: the report would take the file's
    // place, and a settings file would be read back as a tariff.
    if (!options.output.empty()) {
        const std::optional<KeptFile> kept = keptFileAt(
            options.output, keptFiles(options, usageCommand->parsed() ? &usage : nullptr,
                                      auditCommand->parsed() ? &audit : nullptr, environment));
        if (kept) {
            say("-o: " + keptFileText(visibleText(options.output), kept->kind) +
                ", его нельзя заменить выводом; укажите другой файл.");
            return ExitStatus::usageError;
        }
    }
    if (usageCommand->parsed()) {
        usage.format = options.format;
        usage.output = options.output;
        usage.decimalSeparator = decimalSeparator(options, environment);
        return runUsage(usage, environment.tz);
    }
    if (auditCommand->parsed()) {
        audit.format = options.format;
        audit.output = options.output;
        audit.decimalSeparator = decimalSeparator(options, environment);
        return runAudit(audit);
    }
    return compare->parsed() ? compareMany(options, environment) : reportOne(options, environment);
}

} // namespace

ExitStatus runReportCommand(int argc, const char* const* argv,
                            const ReportEnvironment& environment) {
    try {
        return runCommand(argc, argv, environment);
    } catch (const std::bad_alloc&) {
        // Unwinding has given back what the work held (and removed an
        // output file begun); the message needs no more.
        std::cerr << kOutOfMemory << '\n' << std::flush;
        return ExitStatus::fileError;
    }
}

} // namespace tariff
