/*
 * Feeds made-up texts of mimeapps.list to openwith::registered() and compares the lists and the
 * state that come back, so no list of the user's is read or written. The tables call it in a
 * chain: the lists and own lines of one result are the input of the next, to show that a second
 * run changes nothing and that a run with no types takes Forkwise out again. fakeDesktop() stands
 * in for what the desktop would answer about installed programs, subtypes and default orders. Two
 * tests go past it: the file type table asks GIO's real type database, and the GLib table reads
 * texts through MimeAppsList alone.
 */
#include "desktop/gioassociations.h"
#include "desktop/mimeappslist.h"
#include "desktop/openwith.h"
#include "store/error.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// Forkwise in the Open With lists: which MIME types a file type takes, how the user's lists are
// read and changed (and what of them is kept, and given back), where defaults are written. What GIO answers
// about defaults is checked with the desktop's own clients end to end (tests/e2e/open_with_registration.sh).
class TestOpenWith : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this slot before the others, and a skip in it skips them all. The name is
    // fixed by Qt, and so is the _data suffix that ties a table to its test.
    void initTestCase();
    void mimeTypesOfFileTypes_data();
    void mimeTypesOfFileTypes();
    void registration_data();
    void registration();
    void desktopLists_data();
    void desktopLists();
    void retryKnowsWhatWasWritten_data();
    void retryKnowsWhatWasWritten();
    void listsReadAsGLib_data();
    void listsReadAsGLib();
    void unreadableListRefused();
};

void TestOpenWith::initTestCase() {
    // One name with a well-known type is the probe: without the database GIO cannot tell
    // text/x-csrc from the suffix, and the table of file types would fail for a reason that lies
    // in the machine.
    if (gio::contentTypeOfName("x.c") != "text/x-csrc")
        QSKIP("no MIME database (shared-mime-info) on this machine");
}

// The expectations are partial on purpose of the table's form: a type found that is in neither
// column passes, so a row does not break when a MIME database knows more types for a suffix. An
// empty column checks nothing.
void TestOpenWith::mimeTypesOfFileTypes_data() {
    QTest::addColumn<QByteArrayList>("types");
    QTest::addColumn<QStringList>("included");
    QTest::addColumn<QStringList>("excluded");

    // No file types must give no MIME types; text/plain stands for the fallback that could slip in
    // here.
    QTest::newRow("none") << QByteArrayList{} << QStringList{} << QStringList{"text/plain"};
    QTest::newRow("TXT") << QByteArrayList{"TXT"} << QStringList{"text/plain"} << QStringList{"text/html"};
    QTest::newRow("letter case aside") << QByteArrayList{"txt"} << QStringList{"text/plain"} << QStringList{};
    // page.html is of the type HTM, archive.tar.gz of the type TAR: the suffix is cut to 3.
    QTest::newRow("HTM takes .html") << QByteArrayList{"HTM"} << QStringList{"text/html"} << QStringList{};
    // A name such as a.tar.gz has a type of its own, application/x-compressed-tar, and that is
    // what TAR takes. Plain application/gzip would bring in files that are no archives of the type
    // TAR.
    QTest::newRow("TAR takes .tar.gz")
        << QByteArrayList{"TAR"} << QStringList{"application/x-tar", "application/x-compressed-tar"}
        << QStringList{"application/gzip"};
    // Source and header are separate MIME types: x.c is text/x-csrc, while text/x-chdr belongs to
    // headers and must not come along with C.
    QTest::newRow("C is not CPP") << QByteArrayList{"C"} << QStringList{"text/x-csrc"}
                                  << QStringList{"text/x-chdr"};
    QTest::newRow("two types") << QByteArrayList{"TXT", "HTM"} << QStringList{"text/plain", "text/html"}
                               << QStringList{};
    // Subtypes are offered Forkwise by the desktop through their parent; they are not named.
    QTest::newRow("no subtypes of text/plain")
        << QByteArrayList{"TXT"} << QStringList{} << QStringList{"text/markdown", "text/csv", "text/x-log"};
    // application/octet-stream is what GIO answers for names it does not know. Registered, it
    // would offer Forkwise for files of unknown kind.
    QTest::newRow("no octet-stream") << QByteArrayList{"PDF"} << QStringList{"application/pdf"}
                                     << QStringList{"application/octet-stream"};
}

void TestOpenWith::mimeTypesOfFileTypes() {
    QFETCH(QByteArrayList, types);
    QFETCH(QStringList, included);
    QFETCH(QStringList, excluded);
    // The lookup is passed in as a function, so this row by row result depends on the real
    // database that initTestCase() has probed.
    const QStringList found = openwith::mimeTypesOf(types, gio::contentTypeOfName);
    for (const QString& name : included)
        QVERIFY2(found.contains(name), qPrintable(name + " not in " + found.join(' ')));
    for (const QString& name : excluded)
        QVERIFY2(!found.contains(name), qPrintable(name + " in " + found.join(' ')));
}

namespace {

// What a registration writes into an empty list for text/plain. It serves as expected text and, in
// the rows about later runs, as the text found. The id is spelled out, whereas fakeDesktop()
// compares with openwith::FileEntryId: if that id changes, these texts must change too.
const QByteArray Added = "[Added Associations]\ntext/plain=io.github.forkwise.Forkwise.Open.desktop;\n";
// The id with its closing separator, ready to be put into a line after other ids.
const QByteArray Forkwise = "io.github.forkwise.Forkwise.Open.desktop;";

// A desktop where every program is installed but gone.desktop (and Forkwise where it says so),
// whose text types are subtypes of text/plain, and whose orders are given as "SESSION|TYPE=IDS".
openwith::Desktop fakeDesktop(bool forkwiseInstalled, const QByteArrayList& orders) {
    // The lambdas that need the arguments capture them by value: callers pass temporary lists, and
    // the Desktop is used after this function has returned.
    return {[=](const QByteArray& id) {
                return id != "gone.desktop" && (forkwiseInstalled || id != openwith::FileEntryId);
            },
            [](const QByteArray& type, const QByteArray& parent) {
                // By this rule text/plain is also a subtype of itself, while image/png is a
                // subtype of nothing. The rows still expect a line for text/plain, so registered()
                // must not drop a type on account of itself.
                return parent == "text/plain" && type.startsWith("text/");
            },
            [=](const QString& session, const QByteArrayList& types, const openwith::Lists& control) {
                // The control home holds no line of Forkwise's.
                for (const auto& [name, content] : control)
                    if (content.contains("io.github.forkwise") && !content.contains("Removed"))
                        qWarning("control list %s names Forkwise", qPrintable(name));
                // A type without an entry gets no key at all, not an empty order. Rows with no
                // orders rely on this to see no default written.
                openwith::Desktop::Orders found;
                for (const QByteArray& entry : orders) {
                    // "gnome|text/plain=gedit.desktop;vim.desktop;" splits into the session
                    // "gnome" and the rest, whose first '=' ends the type. An entry needs both
                    // signs, as nothing here checks for them; an empty session, "|text/plain=...",
                    // is the general order.
                    const QByteArrayList parts = entry.split('|');
                    const qsizetype equals = parts[1].indexOf('=');
                    const QByteArray type = parts[1].first(equals);
                    // Answers just for the session and types asked about, so an order given for
                    // GNOME does not leak into the general list.
                    if (parts[0] == session.toUtf8() && types.contains(type)) {
                        found[type] = parts[1].mid(equals + 1).split(';');
                        // The separator after the last id leaves an empty part: "vim.desktop;"
                        // splits into "vim.desktop" and "". Left in, it would count as a program
                        // with an empty id.
                        found[type].removeAll(QByteArray());
                    }
                }
                return found;
            }};
}

} // namespace

// Each row is one general list with its state, taken through registration(). `undone` is false
// where taking Forkwise out leaves a text other than `before`, for example after a former name was
// renamed or the first of two equal keys was dropped.
void TestOpenWith::registration_data() {
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("own"); // the state file
    QTest::addColumn<QStringList>("mimeTypes");
    QTest::addColumn<QByteArrayList>("orders");
    QTest::addColumn<bool>("forkwiseInstalled");
    QTest::addColumn<QByteArray>("after");
    QTest::addColumn<bool>("undone"); // whether taking Forkwise out gives `before` back
    // Nothing before the '|' means the general session. The order differs from the defaults named
    // in the rows below, so an order wrongly written over them would show.
    const QByteArray plainOrder = "|text/plain=vim.desktop;gedit.desktop;";

    // With no order from the desktop there is nothing to put before Forkwise, and no default is
    // written: the added line is the whole result.
    QTest::newRow("first type, nothing installed for it")
        << QByteArray() << QByteArray() << QStringList{"text/plain"} << QByteArrayList{} << true << Added
        << true;
    // Without a default named, GIO and KDE would take Forkwise: GIO's whole order is written.
    QTest::newRow("the order in force is written before Forkwise is added")
        << QByteArray() << QByteArray() << QStringList{"text/plain"} << QByteArrayList{plainOrder} << true
        << Added + "[Default Applications]\ntext/plain=vim.desktop;gedit.desktop;\n"
        << true;
    // kate.desktop is installed, so the named default already keeps Forkwise from being taken. The
    // line is not extended by vim.desktop and gedit.desktop and does not even gain a closing
    // separator.
    QTest::newRow("a default the user's list names stays alone")
        << QByteArray("[Default Applications]\ntext/plain=kate.desktop\n") << QByteArray()
        << QStringList{"text/plain"} << QByteArrayList{plainOrder} << true
        << "[Default Applications]\ntext/plain=kate.desktop\n" + Added << true;
    // The user's choice of Forkwise as default is not the registration's to take back, so it is
    // still there after the removal. The check in registration() makes an exception for such a
    // `before`.
    QTest::newRow("Forkwise as the user's default stays alone")
        << "[Default Applications]\ntext/plain=" + Forkwise + "\n"
        << QByteArray() << QStringList{"text/plain"} << QByteArrayList{plainOrder} << true
        << "[Default Applications]\ntext/plain=" + Forkwise + "\n" + Added << true;
    // gone.desktop is the one id fakeDesktop() always calls not installed. Such a default decides
    // nothing, so the order in force follows it in the same line. Removal must give back
    // "gone.desktop" without a separator, which the state has to make possible.
    QTest::newRow("a named default that is not installed comes first still")
        << QByteArray("[Default Applications]\ntext/plain=gone.desktop\n") << QByteArray()
        << QStringList{"text/plain"} << QByteArrayList{plainOrder} << true
        << "[Default Applications]\ntext/plain=gone.desktop;vim.desktop;gedit.desktop;\n" + Added << true;
    // An installed program in the user's added line already comes before Forkwise there, so no
    // default is written although the desktop gives an order.
    QTest::newRow("a program of the user's added line ranks above Forkwise")
        << QByteArray("[Added Associations]\ntext/plain=kate.desktop;\n") << QByteArray()
        << QStringList{"text/plain"} << QByteArrayList{plainOrder} << true
        << "[Added Associations]\ntext/plain=kate.desktop;" + Forkwise + "\n"
        << true;
    // The key exists with no value, so its line is filled instead of a second one being written.
    // Removal has to leave "image/png=" behind: a line that was joined is told apart from a line
    // that was made.
    QTest::newRow("a user's empty line is joined and given back")
        << QByteArray("[Added Associations]\nimage/png=\n") << QByteArray() << QStringList{"image/png"}
        << QByteArrayList{} << true << "[Added Associations]\nimage/png=" + Forkwise + "\n"
        << true;
    // The id goes in before the CR, so the line keeps its CRLF ending, and the blanks around
    // "image/png =" stay. A rewrite of the whole file from parsed values would fail here.
    QTest::newRow("other lines are kept byte for byte")
        << QByteArray(
               "# mine\r\n[Added Associations]\r\ntext/plain=kate.desktop;\r\n  image/png = gimp.desktop\r\n"
               "[Removed Associations]\r\ntext/plain=nano.desktop;\r\n")
        << QByteArray() << QStringList{"text/plain"} << QByteArrayList{plainOrder} << true
        << "# mine\r\n[Added Associations]\r\ntext/plain=kate.desktop;" + Forkwise +
               "\r\n  image/png = gimp.desktop\r\n[Removed Associations]\r\ntext/plain=nano.desktop;\r\n"
        << true;
    // text/x-log is offered Forkwise through text/plain; a line of its own would need a default of
    // its own that no later program for logs could take over.
    QTest::newRow("a subtype of a registered type gets no line")
        << QByteArray() << QByteArray() << QStringList{"text/plain", "text/x-log"} << QByteArrayList{} << true
        << Added << true;
    // A removed association outweighs the configured type: neither an added line nor a default is
    // written, though an order is at hand.
    QTest::newRow("removed by the user: never added back")
        << QByteArray("[Removed Associations]\ntext/plain=io.github.forkwise.Forkwise.Open.desktop;\n")
        << QByteArray() << QStringList{"text/plain"} << QByteArrayList{plainOrder} << true
        << QByteArray("[Removed Associations]\ntext/plain=io.github.forkwise.Forkwise.Open.desktop;\n")
        << true;
    // The refusal made under the old id must hold for the new one, so the id is replaced inside
    // the removed group. It stays renamed after Forkwise is taken out, hence no way back to
    // `before`.
    QTest::newRow("removed under the former name: never added back, renamed")
        << QByteArray("[Removed Associations]\ntext/plain=forkwise-open.desktop;\n") << QByteArray()
        << QStringList{"text/plain"} << QByteArrayList{} << true
        << QByteArray("[Removed Associations]\ntext/plain=io.github.forkwise.Forkwise.Open.desktop;\n")
        << false;
    // The new id takes the old one's position ahead of kate.desktop. Dropping the old id and
    // appending the new one would change the user's order.
    QTest::newRow("the former name is renamed in its place")
        << QByteArray("[Added Associations]\ntext/plain=forkwise-open.desktop;kate.desktop;\n")
        << QByteArray() << QStringList{"text/plain"} << QByteArrayList{} << true
        << "[Added Associations]\ntext/plain=" + Forkwise + "kate.desktop;\n"
        << false;
    // There is no state here, so Forkwise's ids are recognized by name, the former and the present
    // one. A line left without ids goes whole, as for text/html; a line with other programs loses
    // just the id, and the default naming firefox.desktop is untouched.
    QTest::newRow("an earlier version's line leaves a type no longer configured")
        << QByteArray("[Added Associations]\ntext/plain=kate.desktop;forkwise-open.desktop;\n"
                      "text/html=io.github.forkwise.Forkwise.Open.desktop;\n"
                      "[Default Applications]\ntext/html=firefox.desktop\n")
        << QByteArray() << QStringList{} << QByteArrayList{} << true
        << QByteArray("[Added Associations]\ntext/plain=kate.desktop;\n"
                      "[Default Applications]\ntext/html=firefox.desktop\n")
        << false;
    // GLib's key files read the last line of a key named twice: the line Forkwise joins.
    QTest::newRow("a key named twice is read as its last line")
        << QByteArray(
               "[Added "
               "Associations]\ntext/plain=a.desktop;\nimage/png=gimp.desktop;\ntext/plain=b.desktop;\n")
        << QByteArray() << QStringList{"text/plain"} << QByteArrayList{plainOrder} << true
        << "[Added Associations]\nimage/png=gimp.desktop;\ntext/plain=b.desktop;" + Forkwise + "\n"
        << false;
    // Names are exact for GLib: these lines are no lines of text/plain's added associations.
    QTest::newRow("a key in other letter case is another key")
        << QByteArray("[Added Associations]\nText/Plain=kate.desktop;\n") << QByteArray()
        << QStringList{"text/plain"} << QByteArrayList{plainOrder} << true
        << "[Added Associations]\nText/Plain=kate.desktop;\ntext/plain=" + Forkwise +
               "\n[Default Applications]\ntext/plain=vim.desktop;gedit.desktop;\n"
        << true;
    // Both groups are written anew at the end, because "[added associations]" is not the group
    // GLib looks up. kate.desktop in it therefore does not count as ranking above Forkwise, and
    // the order is written as a default.
    QTest::newRow("a group in other letter case is another group")
        << QByteArray("[added associations]\ntext/plain=kate.desktop;\n") << QByteArray()
        << QStringList{"text/plain"} << QByteArrayList{plainOrder} << true
        << "[added associations]\ntext/plain=kate.desktop;\n" + Added +
               "[Default Applications]\ntext/plain=vim.desktop;gedit.desktop;\n"
        << true;
    // A default Forkwise wrote follows what GIO answers now, while it says what Forkwise wrote.
    QTest::newRow("its own default is brought up to date")
        << Added + "[Default Applications]\ntext/plain=vim.desktop;\n"
        << QByteArray("pin  text%2Fplain vim.desktop%3B\nmade text%2Fplain\n") << QStringList{"text/plain"}
        << QByteArrayList{"|text/plain=ide.desktop;vim.desktop;"} << true
        << Added + "[Default Applications]\ntext/plain=ide.desktop;vim.desktop;\n"
        << false;
    // The state holds the value as it was written, percent-encoded: vim.desktop%3B is
    // "vim.desktop;". The list now says "kate.desktop", the two differ, and so the line counts as
    // the user's and is kept, whatever the order in force.
    QTest::newRow("a default the user changed is theirs")
        << Added + "[Default Applications]\ntext/plain=kate.desktop\n"
        << QByteArray("pin  text%2Fplain vim.desktop%3B\nmade text%2Fplain\n") << QStringList{"text/plain"}
        << QByteArrayList{plainOrder} << true << Added + "[Default Applications]\ntext/plain=kate.desktop\n"
        << false;
    // A missing entry file outweighs the configured type. The default still equals the pinned
    // value and goes; the empty group headers stay, whereas the first row, undone with the state
    // its own run produced, ends as an empty text.
    QTest::newRow("not installed: named nowhere, its defaults taken back")
        << Added + "text/html=" + Forkwise + "\n[Default Applications]\ntext/plain=vim.desktop;\n"
        << QByteArray("pin  text%2Fplain vim.desktop%3B\n") << QStringList{"text/plain"}
        << QByteArrayList{plainOrder} << false << QByteArray("[Added Associations]\n[Default Applications]\n")
        << false;
}

void TestOpenWith::registration() {
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, own);
    QFETCH(QStringList, mimeTypes);
    QFETCH(QByteArrayList, orders);
    QFETCH(bool, forkwiseInstalled);
    QFETCH(QByteArray, after);
    QFETCH(bool, undone);
    const openwith::Desktop desktop = fakeDesktop(forkwiseInstalled, orders);
    // The general list has the empty name as its key, and no sessions are passed, so this table
    // deals with that one list.
    const openwith::Registration once =
        openwith::registered({{QString(), before}}, openwith::OwnLines::parse(own), mimeTypes, {}, desktop);
    QCOMPARE(once.lists.at(QString()), after);
    // A second run on its own result must change neither lists nor state; otherwise each run would
    // add to the user's file.
    const openwith::Registration twice = openwith::registered(once.lists, once.own, mimeTypes, {}, desktop);
    QCOMPARE(twice.lists, once.lists);
    QCOMPARE(twice.own, once.own);
    // The state is kept as text between runs, so what serialized() writes must parse back to an
    // equal value.
    QCOMPARE(openwith::OwnLines::parse(once.own.serialized()), once.own);
    // No types to register means taking Forkwise out, with the state of the first run telling
    // which lines were its own.
    const openwith::Registration removed = openwith::registered(once.lists, once.own, {}, {}, desktop);
    if (undone)
        QCOMPARE(removed.lists.at(QString()), before);
    // Holds for rows that are not undone as well: no mention of Forkwise may remain, except where
    // `before` itself named it in a removed association or as the default of text/plain.
    QVERIFY2(!removed.lists.at(QString()).contains("io.github.forkwise") ||
                 before.contains("[Removed Associations]\ntext/plain=io") ||
                 before.contains("Removed Associations]\ntext/plain=forkwise") ||
                 before.contains("[Default Applications]\ntext/plain=io"),
             removed.lists.at(QString()).constData());
    // With nothing left in the lists, no state may be left either, or a later run could take a
    // user's line for its own.
    QCOMPARE(removed.own, openwith::OwnLines());
}

// Each desktop's session reads its own list before the general one: where its order differs, its
// default goes there, so that no session takes another's.
void TestOpenWith::desktopLists_data() {
    // A list is found by its session's name, with the empty name for the general one. The
    // comparison is of whole maps, so a list written without need fails the row.
    QTest::addColumn<openwith::Lists>("before");
    QTest::addColumn<QByteArrayList>("orders");
    QTest::addColumn<openwith::Lists>("after");
    const QByteArray defaults = "[Default Applications]\ntext/plain=";

    // GNOME's order equals the general one, so no list of its own appears for it. The kde session,
    // also passed by the test, has no order here and gets none either.
    QTest::newRow("the same order everywhere: the general list alone")
        << openwith::Lists{} << QByteArrayList{"|text/plain=vim.desktop;", "gnome|text/plain=vim.desktop;"}
        << openwith::Lists{{QString(), Added + defaults + "vim.desktop;\n"}};
    // The added line stands in the general list alone; GNOME's list carries just the default that
    // differs.
    QTest::newRow("GNOME's own order in GNOME's list")
        << openwith::Lists{}
        << QByteArrayList{"|text/plain=vim.desktop;", "gnome|text/plain=gedit.desktop;vim.desktop;"}
        << openwith::Lists{{QString(), Added + defaults + "vim.desktop;\n"},
                           {"gnome", defaults + "gedit.desktop;vim.desktop;\n"}};
    // The user's kate.desktop holds for GNOME, so the order gedit.desktop is not written there,
    // while the general list still gets its own default.
    QTest::newRow("a default the user named for GNOME")
        << openwith::Lists{{"gnome", defaults + "kate.desktop\n"}}
        << QByteArrayList{"|text/plain=vim.desktop;", "gnome|text/plain=gedit.desktop;"}
        << openwith::Lists{{QString(), Added + defaults + "vim.desktop;\n"},
                           {"gnome", defaults + "kate.desktop\n"}};
}

void TestOpenWith::desktopLists() {
    QFETCH(openwith::Lists, before);
    QFETCH(QByteArrayList, orders);
    QFETCH(openwith::Lists, after);
    const openwith::Desktop desktop = fakeDesktop(true, orders);
    const openwith::Registration once =
        openwith::registered(before, {}, {"text/plain"}, {"gnome", "kde"}, desktop);
    QCOMPARE(once.lists, after);
    // No sessions are passed for the removal: what is to be cleaned follows from the lists and the
    // state, so a GNOME line goes even when that session is no longer named.
    const openwith::Registration removed = openwith::registered(once.lists, once.own, {}, {}, desktop);
    for (const auto& [name, content] : removed.lists) {
        // A list that did not exist before may come back, but must then be empty.
        const auto old = before.find(name);
        QCOMPARE(content, old == before.end() ? QByteArray() : old->second);
    }
}

// A registration made again because another program changed one list meanwhile knows as its own
// what the first one wrote into the others.
void TestOpenWith::retryKnowsWhatWasWritten_data() {
    QTest::addColumn<QString>("changed"); // the list the other program changed, which kept its change
    QTest::newRow("the general list") << QString();
    QTest::newRow("GNOME's list") << QStringLiteral("gnome");
}

// Plays two runs with a foreign change between them: the first writes one of the two lists, the
// other list is lost to another program, and a retry starts from that mix. Removal must then give
// back the user's text in both.
void TestOpenWith::retryKnowsWhatWasWritten() {
    QFETCH(QString, changed);
    const openwith::Desktop desktop =
        fakeDesktop(true, {"|text/plain=vim.desktop;", "gnome|text/plain=gedit.desktop;vim.desktop;"});
    // The user's empty line is the telling case: once filled with Forkwise's id, the text no
    // longer shows that the line was there before.
    const openwith::Lists before{{QString(), "[Added Associations]\ntext/plain=\n"}, {"gnome", QByteArray()}};
    const openwith::Registration first = openwith::registered(before, {}, {"text/plain"}, {"gnome"}, desktop);
    // One pin for the general default and one for GNOME's, since their orders differ.
    QCOMPARE(first.own.pins.size(), size_t(2));
    const QByteArray otherLine = "[Default Applications]\nimage/png=gimp.desktop\n";
    openwith::Lists present = first.lists;
    // The changed list is as it was before the first run plus the other program's line; the other
    // one keeps what the first run wrote.
    present[changed] = before.at(changed) + otherLine;
    // What the first run knew is handed on. With GNOME's list changed, the general list already
    // holds Forkwise's id, and just this state tells that the line was joined and the default
    // written by Forkwise.
    const openwith::OwnLines known = first.own.withEarlier({});
    const openwith::Registration retry =
        openwith::registered(present, known, {"text/plain"}, {"gnome"}, desktop);
    QCOMPARE(retry.own, first.own);
    // The retry's state is again joined with the earlier one before the removal, so that neither
    // run's lines are forgotten.
    const openwith::Registration removed =
        openwith::registered(retry.lists, retry.own.withEarlier(known), {}, {}, desktop);
    openwith::Lists expected = before;
    expected[changed] += otherLine;
    QCOMPARE(removed.lists, expected);
}

// The lines as GLib reads them: what counts is the last line of a key, blanks before a value and
// after a key are no part of them, a CR is part of a line unless an LF follows it.
void TestOpenWith::listsReadAsGLib_data() {
    // `ids` is what the key k of the group G yields, and `readable` whether GLib would take the
    // file. They are checked apart: an unreadable text can still yield ids.
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QByteArrayList>("ids");
    QTest::addColumn<bool>("readable");
    QTest::newRow("plain") << QByteArray("[G]\nk=a;b;\n") << QByteArrayList{"a", "b"} << true;
    // The blank before the value is dropped, but the one after the separator belongs to the id:
    // "a; b" gives "a" and " b".
    QTest::newRow("blanks") << QByteArray("  [G]  \n\tk \t= a; b\n") << QByteArrayList{"a", " b"} << true;
    QTest::newRow("CRLF") << QByteArray("[G]\r\nk=a\r\n") << QByteArrayList{"a"} << true;
    // The group G is opened twice and counts as one, so k=b replaces k=a; k=x between them belongs
    // to H and does not matter.
    QTest::newRow("last line counts")
        << QByteArray("[G]\nk=a\n[H]\nk=x\n[G]\nk=b\n") << QByteArrayList{"b"} << true;
    // An escaped separator does not split, and the id keeps its backslash as written: two ids, not
    // three.
    QTest::newRow("escaped separator")
        << QByteArray("[G]\nk=a\\;b;c\n") << QByteArrayList{"a\\;b", "c"} << true;
    QTest::newRow("comment") << QByteArray("# k=x\n[G]\n  # k=y\nk=a\n") << QByteArrayList{"a"} << true;
    // The header is not accepted, so k=a stands in no group and G has no ids.
    QTest::newRow("a note after a header is no header")
        << QByteArray("[G] ; note\nk=a\n") << QByteArrayList{} << false;
    QTest::newRow("a line of neither kind") << QByteArray("[G]\nk=a\njunk\n") << QByteArrayList{"a"} << false;
    // A key ahead of the first header makes the text unreadable; comments there are fine, as the
    // row above with "# k=x" shows.
    QTest::newRow("no group first") << QByteArray("k=a\n[G]\n") << QByteArrayList{} << false;
}

void TestOpenWith::listsReadAsGLib() {
    QFETCH(QByteArray, content);
    QFETCH(QByteArrayList, ids);
    QFETCH(bool, readable);
    const MimeAppsList list(content);
    QCOMPARE(list.ids("G", "k"), ids);
    QCOMPARE(!list.unreadable().has_value(), readable);
    // Parsing alone must not alter a byte, not even of an unreadable text, or lists would change
    // without a registration.
    QCOMPARE(list.content(), content);
}

// A list GLib cannot read is ignored by GIO whole: Forkwise refuses to change it.
void TestOpenWith::unreadableListRefused() {
    // The first two lines are sound and would take Forkwise's id; the third alone makes GLib
    // reject the file.
    const QByteArray broken = "[Added Associations]\ntext/plain=kate.desktop;\njunk\n";
    try {
        openwith::registered({{QString(), broken}}, {}, {"text/plain"}, {}, fakeDesktop(true, {}));
        QFAIL("no error");
    } catch (const ForkwiseError& error) {
        // Checks just the start of the message, which names the file and GLib; what follows may
        // differ in wording.
        QVERIFY2(error.message().startsWith("Unable to change mimeapps.list: GLib"),
                 qPrintable(error.message()));
    }
    // Nothing to change: nothing refused.
    QCOMPARE(
        openwith::registered({{QString(), broken}}, {}, {}, {}, fakeDesktop(true, {})).lists.at(QString()),
        broken);
}

// Needs no display, as the session orders come from fakeDesktop(). The moc file is included below
// because the class with Q_OBJECT is defined in this source file, not in a header.
QTEST_GUILESS_MAIN(TestOpenWith)
#include "test_openwith.moc"
