#include "TestSupport.h"
#include <QtTest>
class TestStartup : public QObject { Q_OBJECT private slots: void nothing() {} };
QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
