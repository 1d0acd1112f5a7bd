#include <QtTest>
class Testtypelist : public QObject { Q_OBJECT };
QTEST_GUILESS_MAIN(Testtypelist)
#include "test_typelist.moc"
