// The printout and the exports as other programs read them: the PDF by
// poppler (pdftotext, pdftoppm), the SVG by librsvg (rsvg-convert), the
// levels table against the command line's own.

#include "app/compare/comparison_window.h"
#include "app/compare/message_bar.h"
#include "app/compare/window_settings.h"
#include "gui/file_dialog.h"
#include "tests/compare_window/comparison_test_case.h"
#include "tests/support/qt_files.h"
#include "tests/window/form_driver.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QProcess>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <QtTest>

#include <algorithm>
#include <map>
#include <string>

namespace tariff {

namespace {

const QString kExampleTariffs = QStringLiteral(TARIFF_EXAMPLES_DIR "/tariffs.ini");
const QStringList kExampleNames = {QStringLiteral("Минутный"), QStringLiteral("Секундный"),
                                   QStringLiteral("Полминутный"), QStringLiteral("Ночной")};

struct Run {
    int exitCode = -1;
    QString out;
    QString err;
};

Run run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    Run result;
    if (!process.waitForFinished(120000)) {
        process.kill();
        process.waitForFinished();
        result.err = QStringLiteral("did not finish");
        return result;
    }
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = QString::fromUtf8(process.readAllStandardOutput());
    result.err = QString::fromUtf8(process.readAllStandardError());
    return result;
}

// Twenty tariffs of one word each, fees rising and prices falling, so the
// cheapest moves along them; too many for one line of the page.
std::string twentyTariffs() {
    std::string ini;
    for (int i = 1; i <= 20; ++i) {
        ini += "[Тариф-" + std::to_string(i) +
               "]\nDecimalSeparator=.\nCurs_Value=30\nAb_Value=" + std::to_string(i) +
               "\nInPoint_Value=60\nOutPoint_Value=60\nOutDay_Value=0." + std::to_string(30 - i) +
               "\n\n";
    }
    return ini;
}

// A whitespace-separated word of a line and the column just past it.
struct Word {
    QString text;
    qsizetype end;
};

QList<Word> words(const QString& line) {
    QList<Word> found;
    static const QRegularExpression word(QStringLiteral("\\S+"));
    for (auto match = word.globalMatch(line); match.hasNext();) {
        const QRegularExpressionMatch m = match.next();
        found.append({m.captured(), m.capturedEnd()});
    }
    return found;
}

bool isCell(const QString& word) {
    static const QRegularExpression cell(QStringLiteral("^\\d+(,\\d+)?\\*?$"));
    return cell.match(word).hasMatch();
}

// The column past a cell's last digit: its "*" or space is the column's last.
qsizetype digitsEnd(const Word& cell) {
    return cell.text.endsWith(QLatin1Char('*')) ? cell.end - 1 : cell.end;
}

// The rows of the levels table as the command line prints them: each
// level's cells, the tariffs' names.
struct TextTable {
    QStringList names;
    std::map<QString, QStringList> rows; // by the level's minutes
};

TextTable commandLineTable(const QString& file) {
    const Run report =
        run(QStringLiteral(TARIFF_REPORT_PROGRAM),
            {QStringLiteral("compare"), QStringLiteral("--separator"), QStringLiteral(","), file});
    TextTable table;
    for (const QString& line : report.out.split(QLatin1Char('\n'))) {
        const QList<Word> found = words(line);
        if (found.isEmpty())
            continue;
        if (found[0].text == QStringLiteral("Мин./мес.")) {
            for (qsizetype k = 1; k < found.size(); ++k)
                table.names << found[k].text;
        } else if (std::all_of(found.begin(), found.end(),
                               [](const Word& w) { return isCell(w.text); })) {
            QStringList& cells = table.rows[found[0].text];
            for (qsizetype k = 1; k < found.size(); ++k)
                cells << found[k].text;
        }
    }
    return table;
}

// The heights of the words pdftotext finds on a page above the word given,
// in points.
QList<double> wordHeightsAbove(const QString& pdf, int page, const QString& stop) {
    const Run words = run(QStringLiteral(TARIFF_PDFTOTEXT),
                          {QStringLiteral("-bbox"), QStringLiteral("-f"), QString::number(page),
                           QStringLiteral("-l"), QString::number(page), pdf, QStringLiteral("-")});
    QList<double> heights;
    static const QRegularExpression word(
        QStringLiteral("<word xMin=\"[^\"]+\" yMin=\"([^\"]+)\" xMax=\"[^\"]+\" "
                       "yMax=\"([^\"]+)\">([^<]*)</word>"));
    for (auto match = word.globalMatch(words.out); match.hasNext();) {
        const QRegularExpressionMatch m = match.next();
        if (m.captured(3) == stop)
            break;
        heights << m.captured(2).toDouble() - m.captured(1).toDouble();
    }
    return heights;
}

// The bounding box of the text-coloured pixels (dark and grey: the labels,
// the title and the break-even marks) in the part of the picture given.
QRect darkGreyBox(const QImage& image, const QRect& part) {
    QRect box;
    for (int y = part.top(); y <= part.bottom(); ++y)
        for (int x = part.left(); x <= part.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            const int spread =
                std::max({c.red(), c.green(), c.blue()}) - std::min({c.red(), c.green(), c.blue()});
            if (c.alpha() > 128 && qGray(c.rgb()) < 140 && spread < 40)
                box |= QRect(x, y, 1, 1);
        }
    return box;
}

} // namespace

class ComparisonWindowPrintTest : public ComparisonTestCase {
    Q_OBJECT

private slots:
    void thePdfTableLinesUpUnderItsHeadingOnEveryPage_data();
    void thePdfTableLinesUpUnderItsHeadingOnEveryPage();
    void theSvgTextsAreWholeAndOfThePngsSize();
    void myCallsArePrintedBeforeTheTable();
    void exportsProposeTheComparisonsNameAndSayWhereTheyWrote();

private:
    QString shownNotice() {
        const auto* bar = window().findChild<MessageBar*>(QStringLiteral("MessageBar"));
        return bar != nullptr && bar->isVisible() ? bar->text() : QString();
    }
};

void ComparisonWindowPrintTest::thePdfTableLinesUpUnderItsHeadingOnEveryPage_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("twenty");
    QTest::newRow("examples at 800x600") << QSize(800, 600) << false;
    QTest::newRow("examples at 1366x768") << QSize(1366, 768) << false;
    QTest::newRow("twenty tariffs at 800x600") << QSize(800, 600) << true;
    QTest::newRow("twenty tariffs at 1366x768") << QSize(1366, 768) << true;
}

// Ctrl+Shift+P: poppler draws the PDF without a word of complaint; the
// chart's labels and the key are 8 points or more; the levels table has the
// command line's rows, every page of it starts with the columns' heading,
// and each name's last letter stands over its column's "*" place, one past
// the cells' last digit (in pdftotext's columns, within one). Twenty tariffs
// are too many for a line: the table comes in parts, each level in each.
void ComparisonWindowPrintTest::thePdfTableLinesUpUnderItsHeadingOnEveryPage() {
    QFETCH(QSize, size);
    QFETCH(bool, twenty);
    const QString file = path("tariffs.ini");
    if (twenty)
        test::writeBytes(file.toStdString(), twentyTariffs());
    else
        QVERIFY(QFile::copy(kExampleTariffs, file));
    startWindow({file});
    window().resize(size);
    QTRY_COMPARE(window().size(), size);
    const TextTable expected = commandLineTable(file);
    QCOMPARE(expected.names.size(), twenty ? 20 : 4);
    QCOMPARE(expected.rows.size(), std::size_t{100});

    const QString pdf = path("сравнение.pdf");
    pressWithFileName(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P), pdf);
    QVERIFY(QFile::exists(pdf));

    const Run drawn =
        run(QStringLiteral(TARIFF_PDFTOPPM), {QStringLiteral("-r"), QStringLiteral("20"),
                                              QStringLiteral("-png"), pdf, path("page")});
    QCOMPARE(drawn.exitCode, 0);
    QCOMPARE(drawn.err, QString());

    for (const double height :
         wordHeightsAbove(pdf, 1, QStringLiteral("Стоимость,"))) // the table's title
        QVERIFY2(height >= 8, qPrintable(QString::number(height)));

    const Run text = run(QStringLiteral(TARIFF_PDFTOTEXT),
                         {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    QCOMPARE(text.exitCode, 0);
    const QStringList pages = text.out.split(QLatin1Char('\f'));
    const qsizetype title = text.out.indexOf(QStringLiteral("Стоимость, USD/мес."));
    QVERIFY(title > 0);
    // The key names every tariff before the table.
    for (const QString& name : expected.names)
        QVERIFY2(text.out.left(title).contains(name), qPrintable(name));

    std::map<QString, QStringList> printed;
    QStringList headingNames;
    bool inTable = false;
    int parts = 0;
    for (qsizetype p = 0; p < pages.size(); ++p) {
        QList<Word> heading;                       // none yet on this page
        std::map<qsizetype, qsizetype> digitsEnds; // column → where this page's cells end
        for (const QString& line : pages[p].split(QLatin1Char('\n'))) {
            if (line.contains(QStringLiteral("Стоимость, USD/мес.")))
                inTable = true;
            if (line.contains(QStringLiteral("Самый дешёвый тариф:")))
                inTable = false;
            const QList<Word> found = words(line);
            if (!inTable || found.isEmpty())
                continue;
            if (found[0].text == QStringLiteral("Мин./мес.")) {
                if (headingNames.isEmpty() ||
                    headingNames.last() != found.last().text) { // a part's first page
                    ++parts;
                    for (qsizetype k = 1; k < found.size(); ++k)
                        headingNames << found[k].text;
                }
                heading = found;
                digitsEnds.clear();
                continue;
            }
            if (!std::all_of(found.begin(), found.end(),
                             [](const Word& w) { return isCell(w.text); }))
                continue;
            const QString where = QStringLiteral("page %1: %2").arg(p + 1).arg(line);
            QVERIFY2(!heading.isEmpty(), qPrintable(where + QStringLiteral(" (no heading)")));
            QVERIFY2(found.size() == heading.size(), qPrintable(where));
            QVERIFY2(std::abs(found[0].end - heading[0].end) <= 1, qPrintable(where));
            for (qsizetype k = 1; k < found.size(); ++k) {
                QVERIFY2(std::abs(heading[k].end - (digitsEnd(found[k]) + 1)) <= 1,
                         qPrintable(where + QStringLiteral(" (under %1)").arg(heading[k].text)));
                // Every row of a page the same: nothing drifts at 100 or 1000.
                const auto [known, first] = digitsEnds.emplace(k, digitsEnd(found[k]));
                QVERIFY2(known->second == digitsEnd(found[k]), qPrintable(where));
                printed[found[0].text] << found[k].text;
            }
        }
    }
    QCOMPARE(headingNames, expected.names);
    QVERIFY(twenty ? parts > 1 : parts == 1);
    QCOMPARE(printed.size(), expected.rows.size());
    for (const auto& [level, cells] : expected.rows)
        QCOMPARE(printed[level], cells);
}

// The SVG's texts are whole lines in text elements (the title, an axis title
// that mixes Latin and Cyrillic letters), and librsvg draws them where and
// as large as the PNG has them: the title's and the legend's ink within a
// few pixels of the PNG's.
void ComparisonWindowPrintTest::theSvgTextsAreWholeAndOfThePngsSize() {
    const QString file = path("tariffs.ini");
    QVERIFY(QFile::copy(kExampleTariffs, file));
    startWindow({file});
    const QString svg = path("chart.svg");
    const QString png = path("chart.png");
    pressWithFileName(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_E), svg);
    pressWithFileName(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E), png);

    QStringList texts;
    QFile svgFile(svg);
    QVERIFY(svgFile.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&svgFile);
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"text")
            texts << xml.readElementText(QXmlStreamReader::IncludeChildElements);
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    for (const QString& whole :
         QStringList{QStringLiteral("Сравнение тарифов — tariffs.ini"), QStringLiteral("USD/мес."),
                     QStringLiteral("Минут в месяц"), QStringLiteral("Самый дешёвый"),
                     QStringLiteral("1000")} +
             kExampleNames)
        QVERIFY2(texts.contains(whole),
                 qPrintable(whole + QStringLiteral(" in ") + texts.join(QLatin1Char('|'))));
    QVERIFY(!texts.contains(QStringLiteral("USD/")));

    const QString drawn = path("rsvg.png");
    const Run rsvg = run(QStringLiteral(TARIFF_RSVG_CONVERT), {QStringLiteral("-o"), drawn, svg});
    QCOMPARE(rsvg.exitCode, 0);
    QCOMPARE(rsvg.err, QString());
    QImage byQt;
    QImage byRsvg;
    QVERIFY(byQt.load(png, "PNG"));
    QVERIFY(byRsvg.load(drawn, "PNG"));
    QCOMPARE(byRsvg.size(), byQt.size());

    const auto near = [](const QRect& a, const QRect& b) {
        return !a.isEmpty() && std::abs(a.left() - b.left()) <= 3 &&
               std::abs(a.right() - b.right()) <= 3 && std::abs(a.top() - b.top()) <= 3 &&
               std::abs(a.bottom() - b.bottom()) <= 3;
    };
    const int width = byQt.width();
    for (const QRect& part : {QRect(width / 4, 0, width / 2, 50),                   // the title
                              QRect(width * 3 / 4, 0, width / 4, byQt.height())}) { // legend
        const QRect qt = darkGreyBox(byQt, part);
        const QRect librsvg = darkGreyBox(byRsvg, part);
        QVERIFY2(near(qt, librsvg), qPrintable(QStringLiteral("Qt %1,%2 %3x%4, librsvg %5,%6 %7x%8")
                                                   .arg(qt.x())
                                                   .arg(qt.y())
                                                   .arg(qt.width())
                                                   .arg(qt.height())
                                                   .arg(librsvg.x())
                                                   .arg(librsvg.y())
                                                   .arg(librsvg.width())
                                                   .arg(librsvg.height())));
    }
}

// With the example call log (read in Moscow's time): its lines, the
// cheapest for the calls and that the costs use the log's shares before the
// table, the marker of my minutes in the key; poppler still has nothing to
// say about the dashed line and the points.
void ComparisonWindowPrintTest::myCallsArePrintedBeforeTheTable() {
    WindowSettings settings;
    settings.setCallZone(QStringLiteral("Europe/Moscow"));
    const QString file = path("tariffs.ini");
    QVERIFY(QFile::copy(kExampleTariffs, file));
    startWindow({file});
    pressWithFileName(QKeySequence(Qt::CTRL | Qt::Key_L),
                      QStringLiteral(TARIFF_EXAMPLES_DIR "/calls.xml"));
    QTRY_VERIFY_WITH_TIMEOUT(window().myCallsLabel()->isVisible(), 60000);
    const QString pdf = path("мои.pdf");
    pressWithFileName(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P), pdf);

    const Run drawn =
        run(QStringLiteral(TARIFF_PDFTOPPM), {QStringLiteral("-r"), QStringLiteral("20"),
                                              QStringLiteral("-png"), pdf, path("page")});
    QCOMPARE(drawn.exitCode, 0);
    QCOMPARE(drawn.err, QString());
    // Without the page's columns, each line's words one space apart.
    const Run text = run(QStringLiteral(TARIFF_PDFTOTEXT), {pdf, QStringLiteral("-")});
    QString plain = text.out;
    plain.replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" "));
    const qsizetype table = plain.indexOf(QStringLiteral("Стоимость, USD/мес."));
    QVERIFY(table > 0);
    for (const QString& before :
         {QStringLiteral("Мои звонки Период: 2026-09-01 — 2026-11-30, 91 дн. (2,99 мес.)"),
          QStringLiteral("Для ваших звонков дешевле всего: Секундный — 20,7 USD/мес., на 1,0 "
                         "USD/мес. дешевле, чем Минутный."),
          QStringLiteral("Стоимость на графике и в таблице — с долями из журнала звонков («Вид → "
                         "Доли из журнала»).")}) {
        const qsizetype at = plain.indexOf(before);
        QVERIFY2(at > 0 && at < table, qPrintable(before));
    }
    // The key's entry of the marker, and the part's heading.
    QCOMPARE(plain.left(table).count(QStringLiteral("Мои звонки")), 2);
}

// Each export's dialog offers the comparison's name with the type's
// extension beside its file (Save As the file itself), or in the current
// folder for a new comparison; the message bar says what was written where.
void ComparisonWindowPrintTest::exportsProposeTheComparisonsNameAndSayWhereTheyWrote() {
    typeTariff(QStringLiteral("Двадцать"), kTwentyCents);
    pressWithFileName(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C), path("a.csv"));
    QCOMPARE(lastDialogStart(), QDir::current().filePath(QStringLiteral("новое сравнение.csv")));
    QCOMPARE(shownNotice(), QStringLiteral("Таблица записана в файл «%1».").arg(path("a.csv")));
    pressWithFileName(QKeySequence::Save, path("тарифы.v2.ini"));
    QCOMPARE(lastDialogStart(), QDir::current().filePath(QStringLiteral("новое сравнение.ini")));

    struct Case {
        QKeySequence key;
        const char* proposed;
        const char* written;
        QString notice;
    };
    const Case cases[] = {
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E), "тарифы.v2.png", "b.png",
         QStringLiteral("График записан в файл «%1».")},
        {QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_E), "тарифы.v2.svg", "b.svg",
         QStringLiteral("График записан в файл «%1».")},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C), "тарифы.v2.csv", "b.csv",
         QStringLiteral("Таблица записана в файл «%1».")},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P), "тарифы.v2.pdf", "b.pdf",
         QStringLiteral("Сравнение записано в файл «%1».")},
    };
    for (const Case& c : cases) {
        pressWithFileName(c.key, path(c.written));
        QCOMPARE(lastDialogStart(), path(c.proposed));
        QVERIFY(QFile::exists(path(c.written)));
        QCOMPARE(shownNotice(), c.notice.arg(path(c.written)));
        // The next command puts the notice away.
        press(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_L));
        QCOMPARE(shownNotice(), QString());
    }
    pressWithFileName(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), path("тарифы.v3.ini"));
    QCOMPARE(lastDialogStart(), path("тарифы.v2.ini"));
    // A cancelled export says nothing.
    FileDialog::instance().setNextCancelled();
    press(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E));
    QCOMPARE(shownNotice(), QString());
}

} // namespace tariff

int main(int argc, char** argv) {
    return tariff::runFormTests(argc, argv, [] { return new tariff::ComparisonWindowPrintTest; });
}

#include "comparison_window_print_test.moc"
