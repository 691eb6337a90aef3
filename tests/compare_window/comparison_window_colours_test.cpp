#include "app/compare/comparison_window.h"

#include "app/compare/cost_chart.h"
#include "app/compare/tariff_editor.h"
#include "app/compare/tariff_list.h"
#include "gui/numeric_edit.h"
#include "tests/compare_window/comparison_test_case.h"
#include "tests/support/qt_files.h"
#include "tests/support/temp_folder.h"

#include <QApplication>
#include <QImage>
#include <QSpinBox>
#include <QToolTip>
#include <QtTest>

#include <cstdlib>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace tariff {

namespace {

// Tableau's first colours, in the order the palette gives them.
const QColor kBlue(0x1f, 0x77, 0xb4);
const QColor kOrange(0xff, 0x7f, 0x0e);
const QColor kBrown(0x8c, 0x56, 0x4b);
const QColor kCyan(0x17, 0xbe, 0xcf);

// A tariff of its own rent and rate, so no two lines meet everywhere; one
// whose outgoing billing unit is 0 fails.
std::string tariffSection(const std::string& name, int rent, int rateCents, int unit = 60) {
    const std::string cents = (rateCents < 10 ? "0" : "") + std::to_string(rateCents);
    return "[" + name + "]\nDecimalSeparator=,\nCurs_Value=30\nAb_Value=" + std::to_string(rent) +
           "\nInPoint_Value=60\nOutPoint_Value=" + std::to_string(unit) + "\nOutDay_Value=0," +
           cents + "\n\n";
}

std::string numberedName(int i) {
    return "Тариф " + std::to_string(i + 1);
}

// Count tariffs named numberedName(i), rents 0, 10, 20… and rates falling by
// a cent from 30 cents; the one at failing (if any) fails.
std::string tariffsFile(int count, int failing = -1) {
    std::string bytes;
    for (int i = 0; i < count; ++i)
        bytes += tariffSection(numberedName(i), i * 10, 30 - i, i == failing ? 0 : 60);
    return bytes;
}

// The colour in the middle of a list row's swatch.
QColor swatchColour(const QListWidgetItem* item, QSize size) {
    const QImage image = item->icon().pixmap(size).toImage();
    return image.pixelColor(image.width() / 8, image.height() / 2);
}

std::map<std::string, QColor> lineColours(const ComparisonWindow& window) {
    std::map<std::string, QColor> colours;
    for (const CostChart::TariffLine& line : window.chart()->lines())
        colours[window.tariffs()[line.tariff].name] = line.pen.color();
    return colours;
}

} // namespace

class ComparisonWindowColoursTest : public ComparisonTestCase {
    Q_OBJECT

private slots:
    void eachTariffKeepsItsPlacesColour();
    void movingATariffKeepsItsColour();
    void removingATariffLeavesTheOthersColours();
    void twentyTariffsHaveTwentyColoursThenDashes();
    void legendNamesEveryLineWholeOrLeavesItToTheList_data();
    void legendNamesEveryLineWholeOrLeavesItToTheList();
    void pointerAFewPixelsOffALineNamesTheNearest();

private:
    // The file as the program's next run opens it.
    void openFile(const std::string& bytes);
    // Moves the pointer off the chart, its tip gone, then onto the chart at
    // point (in the lines' values) shifted by dy pixels.
    void moveNear(QPointF point, int dy);
    // The tariff the tip names, or "" without a tip.
    static QString tipName();
    // Every name the legend has is drawn whole.
    void checkLegendNamesWhole();
};

void ComparisonWindowColoursTest::openFile(const std::string& bytes) {
    const std::string file = folder().file("tariffs.ini");
    test::writeBytes(file, bytes);
    startWindow({QString::fromStdString(file)});
}

// A failing tariff keeps its place's colour for when it is fixed, and the
// others keep theirs; the file gets the same colours in the next run.
void ComparisonWindowColoursTest::eachTariffKeepsItsPlacesColour() {
    openFile(tariffsFile(4, 1));
    QCOMPARE(window().chart()->lines().size(), std::size_t{3});
    const std::map<std::string, QColor> failing{
        {"Тариф 1", kBlue}, {"Тариф 3", kBrown}, {"Тариф 4", kCyan}};
    QCOMPARE(lineColours(window()), failing);

    // Each row's swatch is its line's colour, the failing row's too.
    TariffList* list = window().tariffList();
    const std::vector<QColor> places{kBlue, kOrange, kBrown, kCyan};
    for (int row = 0; row < 4; ++row)
        QCOMPARE(swatchColour(list->item(row), list->iconSize()), places[row]);

    // Fixing its billing unit brings its line back in its own colour.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(1)).center());
    NumericEdit* unit = window().editor()->numberEdit("OutPoint");
    unit->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(unit, QStringLiteral("60"));
    std::map<std::string, QColor> fixed = failing;
    fixed["Тариф 2"] = kOrange;
    QCOMPARE(lineColours(window()), fixed);

    // The replay points of a call log follow the lines (the calls test
    // checks them one by one); the next run shows the same colours.
    openFile(tariffsFile(4, 1));
    QCOMPARE(lineColours(window()), failing);
}

// The colour belongs to the tariff: moved, it takes its colour along, in the
// chart and in the list, and the file keeps it for the next run.
void ComparisonWindowColoursTest::movingATariffKeepsItsColour() {
    openFile(tariffsFile(3));
    TariffList* list = window().tariffList();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(2)).center());
    press(QKeySequence(Qt::CTRL | Qt::Key_Up));
    QCOMPARE(window().tariffs()[1].name, std::string("Тариф 3"));
    const std::map<std::string, QColor> moved{
        {"Тариф 1", kBlue}, {"Тариф 3", kBrown}, {"Тариф 2", kOrange}};
    QCOMPARE(lineColours(window()), moved);
    QCOMPARE(swatchColour(list->item(1), list->iconSize()), kBrown);
    QCOMPARE(swatchColour(list->item(2), list->iconSize()), kOrange);

    const QString saved = path("moved.ini");
    pressWithFileName(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), saved);
    startWindow({saved});
    QCOMPARE(lineColours(window()), moved);
}

// Removing a tariff recolours none of the others; the next new tariff gets
// a colour none has had, and the colours go into the file only once they
// are not the places' (a file without them stays without).
void ComparisonWindowColoursTest::removingATariffLeavesTheOthersColours() {
    openFile(tariffsFile(4));
    TariffList* list = window().tariffList();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(3)).center());
    QTest::keyClick(list, Qt::Key_Delete);
    QCOMPARE(window().tariffs().size(), std::size_t{3});
    const QString byPlace = path("places.ini");
    pressWithFileName(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), byPlace);
    QVERIFY(!test::readAll(byPlace).contains("Colour"));

    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(0)).center());
    QTest::keyClick(list, Qt::Key_Delete);
    const std::map<std::string, QColor> left{{"Тариф 2", kOrange}, {"Тариф 3", kBrown}};
    QCOMPARE(lineColours(window()), left);
    QCOMPARE(swatchColour(list->item(0), list->iconSize()), kOrange);
    QCOMPARE(swatchColour(list->item(1), list->iconSize()), kBrown);

    // Neither blue (the first's) nor cyan (the fourth's) comes back yet: red.
    press(QKeySequence(Qt::CTRL | Qt::Key_T));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(window().tariffs().size(), std::size_t{3});
    const QColor kRed(0xd6, 0x27, 0x28);
    QCOMPARE(swatchColour(list->item(2), list->iconSize()), kRed);
    QCOMPARE(lineColours(window())[window().tariffs()[2].name], kRed);

    const QString saved = path("coloured.ini");
    pressWithFileName(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), saved);
    const QByteArray bytes = test::readAll(saved);
    for (const char* key : {"\nColour=2\n", "\nColour=3\n", "\nColour=5\n"})
        QVERIFY2(bytes.contains(key), bytes.constData());
    startWindow({saved});
    QCOMPARE(lineColours(window())["Тариф 2"], kOrange);
    QCOMPARE(lineColours(window())[window().tariffs()[2].name], kRed);
    QVERIFY(!window().isWindowModified());
}

// Twenty tariffs, twenty colours; the next ones take the palette again with
// a dash pattern, so no two lines are drawn alike.
void ComparisonWindowColoursTest::twentyTariffsHaveTwentyColoursThenDashes() {
    openFile(tariffsFile(22));
    const auto& lines = window().chart()->lines();
    QCOMPARE(lines.size(), std::size_t{22});
    std::set<QRgb> colours;
    std::set<std::pair<QRgb, int>> looks;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const QPen pen = lines[k].pen;
        QCOMPARE(lines[k].tariff, k);
        QCOMPARE(pen.style(), k < 20 ? Qt::SolidLine : Qt::DashLine);
        colours.insert(pen.color().rgb());
        looks.insert({pen.color().rgb(), static_cast<int>(pen.style())});
    }
    QCOMPARE(colours.size(), std::size_t{20});
    QCOMPARE(looks.size(), std::size_t{22});
    QCOMPARE(lines[20].pen.color(), kBlue);

    // The list shows the dashes too: row 21's swatch is not row 1's.
    TariffList* list = window().tariffList();
    const QSize size = list->iconSize();
    QVERIFY(list->item(20)->icon().pixmap(size).toImage() !=
            list->item(0)->icon().pixmap(size).toImage());
}

void ComparisonWindowColoursTest::legendNamesEveryLineWholeOrLeavesItToTheList_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("legend");
    QTest::newRow("4 short names") << 4 << QString() << 1000 << true;
    QTest::newRow("a name of 21 letters")
        << 4 << QStringLiteral("Без абонентской платы") << 1000 << true;
    QTest::newRow("10 tariffs, as many as the legend names") << 10 << QString() << 1000 << true;
    QTest::newRow("22 tariffs") << 22 << QString() << 1366 << false;
    QTest::newRow("a name of 32 letters, narrow")
        << 4 << QStringLiteral("Без абонентской платы, вариант 1") << 800 << false;
    QTest::newRow("a name of 32 letters, wide")
        << 4 << QStringLiteral("Без абонентской платы, вариант 1") << 1366 << true;
}

// The legend beside the chart names every line whole, or is not shown and
// the list's swatches name the lines.
void ComparisonWindowColoursTest::legendNamesEveryLineWholeOrLeavesItToTheList() {
    QFETCH(int, count);
    QFETCH(QString, name);
    QFETCH(int, width);
    QFETCH(bool, legend);
    std::string bytes = tariffsFile(count);
    if (!name.isEmpty())
        bytes = tariffSection(name.toStdString(), 5, 40) + bytes;
    openFile(bytes);
    window().resize(width, 650);
    CostChart* chart = window().chart();
    QTRY_COMPARE(chart->legendShown(), legend);

    if (legend)
        checkLegendNamesWhole();
    TariffList* list = window().tariffList();
    QCOMPARE(list->count(), static_cast<int>(window().tariffs().size()));
    for (int row = 0; row < list->count(); ++row)
        QVERIFY(!list->item(row)->icon().isNull());
}

void ComparisonWindowColoursTest::checkLegendNamesWhole() {
    CostChart* chart = window().chart();
    const QStringList labels = chart->legendNames();
    QCOMPARE(labels.size(), static_cast<int>(chart->lines().size()) + 1); // and the cheapest
    QTRY_COMPARE(chart->drawnLegendTexts(), labels);
}

void ComparisonWindowColoursTest::moveNear(QPointF point, int dy) {
    CostChart* chart = window().chart();
    QTest::mouseMove(chart->viewport(), QPoint(5, 5));
    QTRY_VERIFY(!QToolTip::isVisible());
    const QPoint on = chart->viewPosition(point);
    QTest::mouseMove(chart->viewport(), on + QPoint(0, dy));
}

QString ComparisonWindowColoursTest::tipName() {
    return QToolTip::isVisible() ? QToolTip::text().section(QLatin1Char('\n'), 0, 0) : QString();
}

// Within kHoverPixels of a line its tip shows, for the nearest line where
// two are that close; farther off there is none.
void ComparisonWindowColoursTest::pointerAFewPixelsOffALineNamesTheNearest() {
    typeTariff(QStringLiteral("Десять и десять"), kTenPlusTenCents);
    typeTariff(QStringLiteral("Двадцать"), kTwentyCents);
    const QString ten = QStringLiteral("Десять и десять");
    const QString twenty = QStringLiteral("Двадцать");
    CostChart* chart = window().chart();
    const auto& lines = chart->lines();
    const auto pixels = [&](std::size_t line, int step) {
        return chart->viewPosition(lines[line].points.at(step));
    };
    // At 600 minutes "Двадцать" is far above the other line.
    const int far = CostChart::kSteps * 6 / 10;
    const QPointF alone = lines[1].points.at(far);
    QCOMPARE(alone.x(), 600.0);
    QVERIFY(pixels(0, far).y() - pixels(1, far).y() > 3 * CostChart::kHoverPixels);
    for (int dy : {0, -3, 3}) {
        moveNear(alone, dy);
        QTRY_COMPARE(tipName(), twenty);
    }
    // The move is handled as it comes (the tips above came with theirs).
    moveNear(alone, -(CostChart::kHoverPixels + 4));
    QCoreApplication::processEvents();
    QCOMPARE(tipName(), QString());
    // Shown up to 200 minutes, beside their crossing the lines are a few
    // pixels apart: above them the upper one, below them the lower one.
    auto* to = window().findChild<QSpinBox*>(QStringLiteral("MinutesTo"));
    to->setFocus(Qt::TabFocusReason);
    to->selectAll();
    QTest::keyClicks(to, QStringLiteral("200"));
    QTest::keyClick(to, Qt::Key_Return);
    QCOMPARE(lines[0].points.at(CostChart::kSteps).x(), 200.0);
    int near = -1;
    for (int step = 0; step <= CostChart::kSteps; ++step) {
        const int gap = std::abs(pixels(0, step).y() - pixels(1, step).y());
        if (gap >= 2 && (near < 0 || gap < std::abs(pixels(0, near).y() - pixels(1, near).y())))
            near = step;
    }
    QVERIFY(near >= 0);
    QVERIFY(std::abs(pixels(0, near).y() - pixels(1, near).y()) < CostChart::kHoverPixels);
    const bool twentyAbove = pixels(1, near).y() < pixels(0, near).y();
    const QPointF upper = lines[twentyAbove ? 1 : 0].points.at(near);
    const QPointF lower = lines[twentyAbove ? 0 : 1].points.at(near);
    const QString upperName = twentyAbove ? twenty : ten;
    const QString lowerName = twentyAbove ? ten : twenty;
    moveNear(upper, -3);
    QTRY_COMPARE(tipName(), upperName);
    moveNear(lower, 3);
    QTRY_COMPARE(tipName(), lowerName);

    QTest::mouseMove(window().chart()->viewport(), QPoint(5, 5));
    QTRY_VERIFY(!QToolTip::isVisible());
}

} // namespace tariff

QTEST_MAIN(tariff::ComparisonWindowColoursTest)
#include "comparison_window_colours_test.moc"
