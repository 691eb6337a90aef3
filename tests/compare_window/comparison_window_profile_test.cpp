// The usage profile above the chart, typed with real keys and the mouse at
// 800×600 and 1366×768: it reprices a package tariff's line, its table and
// its break-evens as `tariff-report compare --sms --data-mb` prices them,
// the CSV is the command line's, what the model leaves out is named under
// the chart, the profile is kept for the next run and is no change of the
// comparison's file, and nothing is cut or covered.
#include "app/compare/beside_or_below.h"
#include "app/compare/break_even_list.h"
#include "app/compare/comparison_window.h"
#include "app/compare/cost_chart.h"
#include "app/compare/levels_table.h"
#include "app/compare/message_bar.h"
#include "app/compare/usage_profile_fields.h"
#include "gui/numeric_edit.h"
#include "gui/separators.h"
#include "tests/compare_window/comparison_test_case.h"
#include "tests/compare_window/layout_faults.h"
#include "tests/support/qt_files.h"

#include <QApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QProcess>
#include <QSettings>
#include <QSpinBox>
#include <QToolButton>
#include <QtTest>

#include <algorithm>

namespace tariff {

namespace {

// In rubles at 100 ₽ a dollar, half the talk incoming at 0,5 ₽ a minute.
// Пакет: 300 ₽ with 300 outgoing minutes (2 ₽ a minute past them) and 50
// SMS parts (2 ₽ a part past them): with 80 parts 360 ₽, 360 + 0,25 N up
// to its corner at 600 minutes (510 ₽), 1,25 N - 240 after. Поминутный:
// N (1,5 ₽ outgoing), with a minimum talk and a connection fee the model
// leaves out. В день: 10 ₽ a day, 304,36875 + 1,25 N. With 80 parts Пакет
// and Поминутный cross at 480 and at 960 minutes.
const QString kPlans = QStringLiteral(TARIFF_COMPARE_DATA_DIR "/plans.ini");

// 100 ₽ with 10 GB; past them 50 ₽ for each started gigabyte; calls as
// В день's: 100 + 1,25 N without data past the package.
constexpr const char* kDataTariff = "[Интернет]\n"
                                    "Currency=RUB\n"
                                    "Curs_Value=100\n"
                                    "Ab_Value=100\n"
                                    "InTotal_Value=50\n"
                                    "InPoint_Value=60\n"
                                    "InDay_Value=0.5\n"
                                    "InNight_Value=0.5\n"
                                    "OutPoint_Value=60\n"
                                    "OutDay_Value=2\n"
                                    "OutNight_Value=2\n"
                                    "PackageMegabytes=10240\n"
                                    "DataStepMegabytes=1024\n"
                                    "DataStepPrice=50\n";

QString separator() {
    return QString(QLatin1Char(separatorsFromEnvironment().decimal));
}

// A cost as the table shows it, with the locale's separator.
QString cell(const char* text) {
    return QString::fromLatin1(text).replace(QLatin1Char('.'), separator());
}

bool hasPoint(const QList<QPointF>& points, QPointF point) {
    return std::find(points.begin(), points.end(), point) != points.end();
}

} // namespace

class ComparisonWindowProfileTest : public ComparisonTestCase {
    Q_OBJECT

private slots:
    void typingTheSmsRepricesThePackage_data();
    void typingTheSmsRepricesThePackage();
    void gigabytesArePricedAsWholeMegabytes();
    void theCornerAndTheCrossingsAreTheCommandLines();
    void theCsvIsTheCommandLinesAndThePictureNamesTheProfile();
    void theProfileIsKeptForTheNextRunAndIsNoEdit();
    void nothingIsCutOrCovered_data();
    void nothingIsCutOrCovered();

private:
    void addScreenSizes();
    // plans.ini copied to the folder and opened, the costs in rubles.
    QString openPlans(QSize size = QSize(1366, 768));
    // Clicked into with the mouse, the text selected and text typed.
    void typeInto(NumericEdit* field, const QString& text);
    UsageProfileFields* fields() { return window().profileFields(); }
    const CostChart::TariffLine& line(std::size_t tariff);
    // What `tariff-report` writes for the arguments, with the window's
    // separator.
    QByteArray commandLine(QStringList arguments);
};

void ComparisonWindowProfileTest::addScreenSizes() {
    QTest::addColumn<QSize>("size");
    QTest::newRow("800×600") << QSize(800, 600);
    QTest::newRow("1366×768") << QSize(1366, 768);
}

QString ComparisonWindowProfileTest::openPlans(QSize size) {
    const QString file = path("plans.ini");
    if (!QFile::exists(file)) {
        [&] { QVERIFY(QFile::copy(kPlans, file)); }();
        QFile(file).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    }
    startWindow({file});
    window().resize(size);
    [&] { QTRY_COMPARE(window().size(), size); }();
    press(QKeySequence(Qt::CTRL | Qt::Key_2)); // В рублях
    return file;
}

void ComparisonWindowProfileTest::typeInto(NumericEdit* field, const QString& text) {
    QTest::mouseClick(field, Qt::LeftButton, {}, field->rect().center());
    QTRY_COMPARE(QApplication::focusWidget(), field);
    QTest::keyClick(field, Qt::Key_End);
    QTest::keyClick(field, Qt::Key_Home, Qt::ShiftModifier);
    typeText(field, text);
}

const CostChart::TariffLine& ComparisonWindowProfileTest::line(std::size_t tariff) {
    for (const CostChart::TariffLine& shown : window().chart()->lines())
        if (shown.tariff == tariff)
            return shown;
    qFatal("no line of tariff %zu", tariff);
}

QByteArray ComparisonWindowProfileTest::commandLine(QStringList arguments) {
    QProcess report;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), QString::fromStdString(folder().path()));
    report.setProcessEnvironment(environment);
    arguments.insert(1, QStringLiteral("--separator"));
    arguments.insert(2, separator());
    report.start(QStringLiteral(TARIFF_REPORT_PROGRAM), arguments);
    if (!report.waitForFinished(60000)) {
        report.kill();
        report.waitForFinished();
        return "tariff-report did not finish";
    }
    return report.readAllStandardOutput();
}

void ComparisonWindowProfileTest::typingTheSmsRepricesThePackage_data() {
    addScreenSizes();
}

// 50 parts are the package's, each past them 2 ₽: the fee, the corner's
// cost and the table move, Поминутный stays; Escape takes the edit back.
void ComparisonWindowProfileTest::typingTheSmsRepricesThePackage() {
    QFETCH(QSize, size);
    openPlans(size);
    QCOMPARE(fields()->sourceLabel()->text(), QStringLiteral("введено"));
    QVERIFY(hasPoint(line(0).points, {0, 300}));
    QCOMPARE(window().levelsTable()->item(0, 1)->text(), cell("302.5"));

    struct Case {
        const char* typed;
        double fee; // Пакет's at 0 minutes
        const char* atTen;
    };
    for (const Case& c :
         {Case{"50", 300, "302.5"}, Case{"51", 302, "304.5"}, Case{"80", 360, "362.5"}}) {
        typeInto(fields()->smsEdit(), QString::fromLatin1(c.typed));
        QVERIFY2(hasPoint(line(0).points, {0, c.fee}), c.typed);
        QCOMPARE(window().levelsTable()->item(0, 1)->text(), cell(c.atTen));
        QCOMPARE(window().levelsTable()->item(0, 2)->text(), cell("10.0")); // Поминутный
    }
    QVERIFY(hasPoint(line(0).points, {600, 510}));
    // Left, typed again and taken back.
    QTest::keyClick(fields()->smsEdit(), Qt::Key_Tab);
    typeInto(fields()->smsEdit(), QStringLiteral("100"));
    QVERIFY(hasPoint(line(0).points, {0, 400}));
    QTest::keyClick(fields()->smsEdit(), Qt::Key_Escape);
    QVERIFY(hasPoint(line(0).points, {0, 360}));
    QTest::keyClick(fields()->smsEdit(), Qt::Key_Tab);
    QCOMPARE(fields()->smsEdit()->text(), QStringLiteral("80"));
    QCOMPARE(fields()->profile().smsParts, 80u);
}

// 12,5 GB typed with either point are 12800 MB: 2560 past the package, three
// started steps of 1024 MB, 150 ₽; the tip says the rule and the megabytes.
void ComparisonWindowProfileTest::gigabytesArePricedAsWholeMegabytes() {
    const QString file = path("data.ini");
    QVERIFY(test::writeAll(file, kDataTariff));
    startWindow({file});
    press(QKeySequence(Qt::CTRL | Qt::Key_2));
    QVERIFY(hasPoint(line(0).points, {0, 100}));
    struct Case {
        const char* typed;
        double fee;
        const char* megabytes;
    };
    for (const Case& c :
         {Case{"12,5", 250, "12800"}, Case{"12.5", 250, "12800"}, Case{"10", 100, "10240"},
          Case{"10,001", 150, "10242"}, Case{"0,1", 100, "103"}}) {
        typeInto(fields()->dataEdit(), QString::fromLatin1(c.typed));
        QVERIFY2(hasPoint(line(0).points, {0, c.fee}), c.typed);
        QVERIFY2(fields()->dataEdit()->toolTip().contains(QStringLiteral("1 ГБ = 1024 МБ")),
                 c.typed);
        QVERIFY2(fields()->dataEdit()->toolTip().contains(
                     QStringLiteral("сейчас %1 МБ").arg(QLatin1String(c.megabytes))),
                 qPrintable(fields()->dataEdit()->toolTip()));
    }
    // A fourth decimal is refused; a minus sign reads as none.
    typeInto(fields()->dataEdit(), QStringLiteral("1,2345"));
    QCOMPARE(fields()->dataEdit()->text(),
             QStringLiteral("1,234").replace(QLatin1Char(','), separator()));
    typeInto(fields()->dataEdit(), QStringLiteral("-20"));
    QTest::keyClick(fields()->dataEdit(), Qt::Key_Tab);
    QCOMPARE(fields()->profile().dataThousandths, 0u);
    QVERIFY(hasPoint(line(0).points, {0, 100}));
}

// Over 0–1300 minutes (so 600 is no step of the line): the package's corner
// is a point of its own at the cost `compare` gives for 600 minutes, and the
// two marks of the pair that crosses twice stand at the command line's
// break-even minutes.
void ComparisonWindowProfileTest::theCornerAndTheCrossingsAreTheCommandLines() {
    const QString file = openPlans();
    auto* to = window().findChild<QSpinBox*>(QStringLiteral("MinutesTo"));
    QTest::mouseDClick(to->findChild<QLineEdit*>(), Qt::LeftButton);
    QTest::keyClick(to, Qt::Key_A, Qt::ControlModifier);
    typeText(to, QStringLiteral("1300"));
    QTest::keyClick(to, Qt::Key_Return);
    QTRY_COMPARE(window().chart()->lines().front().points.back().x(), 1300.0);
    typeInto(fields()->smsEdit(), QStringLiteral("80"));

    const QJsonObject json =
        QJsonDocument::fromJson(commandLine({QStringLiteral("compare"), QStringLiteral("--format"),
                                             QStringLiteral("json"), QStringLiteral("--currency"),
                                             QStringLiteral("rub"), QStringLiteral("--sms"),
                                             QStringLiteral("80"), file}))
            .object();
    const QJsonArray levels = json[QStringLiteral("levels")].toArray();
    const QJsonArray package =
        json[QStringLiteral("tariffs")].toArray()[0].toObject()[QStringLiteral("rub")].toArray();
    const qsizetype at600 = levels.toVariantList().indexOf(600);
    QVERIFY(at600 >= 0);
    const double corner =
        package[at600].toString().replace(separator(), QStringLiteral(".")).toDouble();
    QCOMPARE(corner, 510.0);
    QVERIFY(hasPoint(line(0).points, {600, corner}));
    QCOMPARE(line(0).points.size(), 102); // 101 steps and the corner

    QList<double> crossings;
    for (const QJsonValue pair : json[QStringLiteral("breakEven")].toArray())
        if (pair[QStringLiteral("first")].toString() == QStringLiteral("Пакет") &&
            pair[QStringLiteral("second")].toString() == QStringLiteral("Поминутный"))
            crossings << pair[QStringLiteral("minutes")].toDouble();
    QCOMPARE(crossings, (QList<double>{480, 960}));
    const std::vector<QPointF>& marks = window().chart()->breakEvenMarks();
    QCOMPARE(marks.size(), std::size_t(2));
    QCOMPARE(marks[0], QPointF(480, 480));
    QCOMPARE(marks[1], QPointF(960, 960));
    QCOMPARE(window().chart()->breakEvenLabels().size(), std::size_t(2));
    // The list has a line for each.
    BreakEvenList* list = window().breakEvenList();
    QStringList lines;
    for (int row = 0; row < list->model()->rowCount(); ++row)
        lines << list->lineText(row);
    QVERIFY2(lines.join(QLatin1Char('\n')).contains(QStringLiteral("480")),
             qPrintable(lines.join('\n')));
    QVERIFY2(lines.join(QLatin1Char('\n')).contains(QStringLiteral("960")),
             qPrintable(lines.join('\n')));
}

// The CSV of the window is the command line's for the same file and
// profile, byte for byte, in each currency; the SVG's title names the
// profile. Under the chart, the left-out terms in the command line's words.
void ComparisonWindowProfileTest::theCsvIsTheCommandLinesAndThePictureNamesTheProfile() {
    const QString file = openPlans();
    typeInto(fields()->smsEdit(), QStringLiteral("80"));
    typeInto(fields()->dataEdit(), QStringLiteral("1,5"));
    QTest::keyClick(fields()->dataEdit(), Qt::Key_Tab);
    for (const char* currency : {"rub", "usd"}) {
        press(QKeySequence(Qt::CTRL | (QByteArray(currency) == "rub" ? Qt::Key_2 : Qt::Key_1)));
        const QString csv = path("levels.csv");
        QFile::remove(csv);
        pressWithFileName(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C), csv);
        const QByteArray expected = commandLine(
            {QStringLiteral("compare"), QStringLiteral("--format"), QStringLiteral("csv"),
             QStringLiteral("--currency"), QString::fromLatin1(currency), QStringLiteral("--sms"),
             QStringLiteral("80"), QStringLiteral("--data-mb"), QStringLiteral("1536"), file});
        QVERIFY(expected.contains(
            "smsPartsPerMonth,80,80,80,,\r\nmegabytesPerMonth,1536,1536,1536,,\r\n"));
        QCOMPARE(test::readAll(csv), expected);
    }
    const QString svg = path("chart.svg");
    pressWithFileName(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_E), svg);
    const std::string picture = test::readBytes(svg.toStdString());
    QVERIFY(picture.find("В месяц: 80 частей SMS, 1536 МБ интернета") != std::string::npos);

    // The note's lines are the text format's.
    const QString text = QString::fromUtf8(commandLine({QStringLiteral("compare"), file}));
    const QString heading = QStringLiteral("Стоимость по минутам в месяц не учитывает");
    const qsizetype at = text.indexOf(heading);
    QVERIFY(at >= 0);
    const QStringList note = text.mid(at).split(QLatin1Char('\n')).mid(0, 2);
    QVERIFY(window().leftOutLabel()->isVisible());
    QCOMPARE(window().leftOutLabel()->text(), note.join(QLatin1Char('\n')));
    QCOMPARE(note[1], QStringLiteral("Поминутный: OutMinimumSeconds, OutConnectionFee."));
}

// Typed, it is no change of the file (no modified mark, nothing to undo),
// and the next run shows it and prices with it.
void ComparisonWindowProfileTest::theProfileIsKeptForTheNextRunAndIsNoEdit() {
    openPlans();
    typeInto(fields()->smsEdit(), QStringLiteral("80"));
    typeInto(fields()->dataEdit(), QStringLiteral("2,25"));
    QTest::keyClick(fields()->dataEdit(), Qt::Key_Tab);
    QVERIFY(!window().isWindowModified());
    press(QKeySequence::Undo);
    QCOMPARE(fields()->profile().smsParts, 80u);
    QVERIFY(hasPoint(line(0).points, {0, 360}));
    window().close();
    {
        QSettings stored(settingsFile(), QSettings::IniFormat);
        QCOMPARE(stored.value(QStringLiteral("Profile/smsParts")).toString(), QStringLiteral("80"));
        QCOMPARE(stored.value(QStringLiteral("Profile/dataGigabytes")).toString(),
                 QStringLiteral("2.25"));
    }
    openPlans();
    QCOMPARE(fields()->profile().smsParts, 80u);
    QCOMPARE(fields()->profile().dataThousandths, 2250u);
    QCOMPARE(fields()->smsEdit()->text(), QStringLiteral("80"));
    QCOMPARE(fields()->dataEdit()->text(), cell("2.25"));
    QVERIFY(hasPoint(line(0).points, {0, 360}));
    QVERIFY(!window().isWindowModified());
}

void ComparisonWindowProfileTest::nothingIsCutOrCovered_data() {
    addScreenSizes();
}

// With the profile and the note shown: every control in the window, none
// over another, no text cut; on the wide screen the profile beside the range.
void ComparisonWindowProfileTest::nothingIsCutOrCovered() {
    QFETCH(QSize, size);
    openPlans(size);
    typeInto(fields()->smsEdit(), QStringLiteral("80"));
    typeInto(fields()->dataEdit(), QStringLiteral("1,5"));
    QTest::keyClick(fields()->dataEdit(), Qt::Key_Tab);
    QVERIFY(window().leftOutLabel()->isVisible());
    QTRY_VERIFY(fields()->isVisible());
    // The file's notice (the terms the replay of a log does not take yet) put
    // away, as a user does on a small screen.
    MessageBar* notice = window().findChild<MessageBar*>();
    if (notice->isVisible()) {
        QTest::mouseClick(notice->closeButton(), Qt::LeftButton);
        QTRY_VERIFY(!notice->isVisible());
    }
    // Laid out again once the notice is gone.
    QTRY_VERIFY2(layoutFaults(window()).isEmpty(),
                 qPrintable(layoutFaults(window()).join(QLatin1Char('\n'))));
    for (QWidget* part :
         {static_cast<QWidget*>(fields()->smsEdit()), static_cast<QWidget*>(fields()->dataEdit()),
          static_cast<QWidget*>(fields()->sourceLabel())}) {
        const QRect inWindow(part->mapTo(&window(), QPoint(0, 0)), part->size());
        QVERIFY2(window().rect().contains(inWindow), qPrintable(describe(part)));
    }
    if (size.width() >= 1366)
        QVERIFY(window().findChild<BesideOrBelow*>()->beside());
}

} // namespace tariff

int main(int argc, char** argv) {
    return tariff::runFormTests(argc, argv, [] { return new tariff::ComparisonWindowProfileTest; });
}

#include "comparison_window_profile_test.moc"
