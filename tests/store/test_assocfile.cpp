#include <QtTest>
class Testassocfile : public QObject { Q_OBJECT };
QTEST_GUILESS_MAIN(Testassocfile)
#include "test_assocfile.moc"
