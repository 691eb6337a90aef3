// Finding a time zone by what a user types into the zone dialog: names of the
// tz database and cities of Russia and the CIS in Russian.

#include "app/compare/zone_search.h"

#include <QtTest>

namespace tariff {

namespace {

const QStringList kZones = {
    "America/New_York",   "Asia/Almaty", "Asia/Omsk",     "Asia/Tomsk",    "Asia/Yekaterinburg",
    "Europe/Kaliningrad", "Europe/Kyiv", "Europe/Monaco", "Europe/Moscow",
};

} // namespace

class ZoneSearchTest : public QObject {
    Q_OBJECT

private slots:
    void wordsNameTheirZonesBestFirst_data() {
        QTest::addColumn<QString>("words");
        QTest::addColumn<QStringList>("zones");
        QTest::newRow("a Russian city") << "Москва" << QStringList{"Europe/Moscow"};
        QTest::newRow("in lower case") << "москва" << QStringList{"Europe/Moscow"};
        QTest::newRow("another city of the zone")
            << "санкт петербург" << QStringList{"Europe/Moscow"};
        QTest::newRow("the start of a city") << "Мос" << QStringList{"Europe/Moscow"};
        QTest::newRow("ё typed as е and a hyphen as a space")
            << "алма ата" << QStringList{"Asia/Almaty"};
        QTest::newRow("a city of the CIS") << "Киев" << QStringList{"Europe/Kyiv"};
        QTest::newRow("the zone's own name, any case")
            << "europe/MOSCOW" << QStringList{"Europe/Moscow"};
        QTest::newRow("words of the name as a user writes them")
            << "new york" << QStringList{"America/New_York"};
        QTest::newRow("a later word of the name") << "york" << QStringList{"America/New_York"};
        QTest::newRow("starts of two names, in name order")
            << "mo" << QStringList{"Europe/Monaco", "Europe/Moscow"};
        QTest::newRow("a region: every zone in it")
            << "europe"
            << QStringList{"Europe/Kaliningrad", "Europe/Kyiv", "Europe/Monaco", "Europe/Moscow"};
        QTest::newRow("the whole city before one that holds it")
            << "омск" << QStringList{"Asia/Omsk", "Asia/Tomsk"};
        QTest::newRow("inside a name") << "scow" << QStringList{"Europe/Moscow"};
        QTest::newRow("nothing") << "Нигде" << QStringList{};
        QTest::newRow("no words: every zone") << "  " << kZones;
    }

    void wordsNameTheirZonesBestFirst() {
        QFETCH(QString, words);
        QFETCH(QStringList, zones);
        QCOMPARE(matchingZones(words, kZones), zones);
    }

    void aZoneIsNamedWholeByItsNameItsLastPartOrACity_data() {
        QTest::addColumn<QString>("words");
        QTest::addColumn<QString>("zone");
        QTest::addColumn<bool>("whole");
        QTest::newRow("city") << "москва"
                              << "Europe/Moscow" << true;
        QTest::newRow("last part") << "Moscow"
                                   << "Europe/Moscow" << true;
        QTest::newRow("name, other case") << "europe/moscow"
                                          << "Europe/Moscow" << true;
        QTest::newRow("a start only") << "мос"
                                      << "Europe/Moscow" << false;
        QTest::newRow("another zone's city") << "Москва"
                                             << "Asia/Omsk" << false;
        QTest::newRow("words with underscores typed as spaces") << "New York"
                                                                << "America/New_York" << true;
    }

    void aZoneIsNamedWholeByItsNameItsLastPartOrACity() {
        QFETCH(QString, words);
        QFETCH(QString, zone);
        QFETCH(bool, whole);
        QCOMPARE(namesZoneWhole(words, zone), whole);
    }

    void citiesAreKnownForTheZonesOfRussiaAndTheCisOnly() {
        QCOMPARE(zoneCities("Asia/Yekaterinburg").front(), QStringLiteral("Екатеринбург"));
        QVERIFY(zoneCities("Europe/Moscow").contains(QStringLiteral("Санкт-Петербург")));
        QCOMPARE(zoneCities("Europe/Monaco"), QStringList());
    }
};

} // namespace tariff

QTEST_GUILESS_MAIN(tariff::ZoneSearchTest)
#include "zone_search_test.moc"
