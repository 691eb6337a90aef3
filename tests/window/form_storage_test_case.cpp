#include "tests/window/form_storage_test_case.h"

#include <QTest>
#include <QWidget>
#include <QWindow>

namespace tariff {

// The window manager starts along with the display; windows shown before it
// manages them would get no frame.
void FormStorageTestCase::initTestCase() {
    QWidget probe;
    probe.show();
    QVERIFY(QTest::qWaitForWindowExposed(&probe, 20000));
    QTRY_VERIFY_WITH_TIMEOUT(!probe.windowHandle()->frameMargins().isNull(), 20000);
}

} // namespace tariff
