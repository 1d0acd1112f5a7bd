/*
 * Checks that splitByType() turns one launch request into one request a type, in the order in
 * which the types first appear, and that each part keeps the requester's directory, environment
 * and umask. The tests write an association file into a temporary configuration, and the AssocFile
 * built after that supplies the types that have programs.
 */
#include "launch/launchrequest.h"

#include "store/assocfile.h"

#include "testsupport.h"

#include <QtTest>

#include <optional>

// A request of several files becomes one request a type: each file where the launch window would
// offer it the programs of its type, the files of types without programs together, last.
class TestLaunchRequest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs init() and cleanup() around each data row, so no row sees another's association
    // file.
    void init() { m_config.emplace(); }
    void cleanup() { m_config.reset(); }
    void splitByType_data();
    void splitByType();
    void keepsTheRequestersWorld();

private:
    std::optional<TemporaryConfig> m_config;
};

void TestLaunchRequest::splitByType_data() {
    QTest::addColumn<QByteArrayList>("files");
    QTest::addColumn<QList<QByteArrayList>>("requests");

    QTest::newRow("one type, in the order given") << QByteArrayList{"/a/b.txt", "c.TXT", "/a/b.txt"}
                                                  << QList<QByteArrayList>{{"/a/b.txt", "c.TXT", "/a/b.txt"}};
    QTest::newRow("two types, each in the order of its first file")
        << QByteArrayList{"x.doc", "a.txt", "y.DOC", "b.txt"}
        << QList<QByteArrayList>{{"x.doc", "y.DOC"}, {"a.txt", "b.txt"}};
    // The text after the last dot names the type where the first names none with programs.
    QTest::newRow("a name with several dots joins the type of its last")
        << QByteArrayList{"report.2024.txt", "notes.txt"}
        << QList<QByteArrayList>{{"report.2024.txt", "notes.txt"}};
    // With programs for doc, a.doc.txt stands apart from b.txt, though both end in .txt.
    QTest::newRow("its first dot's type where that has programs")
        << QByteArrayList{"a.doc.txt", "b.txt"} << QList<QByteArrayList>{{"a.doc.txt"}, {"b.txt"}};
    QTest::newRow("types without programs go together, last")
        << QByteArrayList{"a.pdf", "b.txt", "c", "d.png", "e.emp"}
        << QList<QByteArrayList>{{"b.txt"}, {"a.pdf", "c", "d.png", "e.emp"}};
    QTest::newRow("nothing") << QByteArrayList{} << QList<QByteArrayList>{};
}

void TestLaunchRequest::splitByType() {
    QFETCH(QByteArrayList, files);
    QFETCH(QList<QByteArrayList>, requests);
    // The sections' letter case differs from that of some names, so y.DOC has to find [doc]. EMP
    // has an entry with no command, which leaves e.emp among the types without programs.
    m_config->writeAssocFile("[TXT]\nEditor=/usr/bin/true\n[doc]\nWriter=/usr/bin/true\n[EMP]\nEmpty=\n");
    QList<QByteArrayList> split;
    for (const LaunchRequest& request : ::splitByType({files, {}, {}}, AssocFile()))
        split.append(request.files);
    QCOMPARE(split, requests);
}

void TestLaunchRequest::keepsTheRequestersWorld() {
    m_config->writeAssocFile("[TXT]\nEditor=/usr/bin/true\n");
    // b.pdf has no programs here, so both kinds of request, with and without them, pass through
    // the loop.
    const LaunchRequest request{{"a.txt", "b.pdf"}, {"/home/ann", QByteArrayList{"A=1"}}, 027};
    for (const LaunchRequest& ofOneType : ::splitByType(request, AssocFile())) {
        QCOMPARE(ofOneType.context.directory, request.context.directory);
        QCOMPARE(ofOneType.context.environment, request.context.environment);
        QCOMPARE(ofOneType.umask, request.umask);
    }
}

QTEST_GUILESS_MAIN(TestLaunchRequest)
#include "test_launchrequest.moc"
