#include <QtTest>
class Testinidocument : public QObject { Q_OBJECT };
QTEST_GUILESS_MAIN(Testinidocument)
#include "test_inidocument.moc"
