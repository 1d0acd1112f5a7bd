/*
 * Checks which requesters share the service's windows and how calls of its D-Bus interface are
 * read, without a bus or a display. Each test function is paired with a table of rows and runs
 * once per row. Environments are compared by sharesWindowWorld(). Calls are tested from two sides:
 * those built by applicationCall() must come back unchanged from readApplicationCall(), while
 * calls put together by hand with libdbus show what the reader refuses and what it passes over.
 */
#include "app/applicationcall.h"
#include "app/windowworld.h"
#include "store/error.h"

#include <QtTest>

// The service's own environment that the requesters' are held against.
const QByteArrayList ServiceEnvironment{"DISPLAY=:1", "HOME=/home/ann", "LANG=C.UTF-8", "PATH=/usr/bin",
                                        "QT_SCALE_FACTOR=1"};

// What the service reads of a request: which requesters it serves, and the calls of
// org.freedesktop.Application as `forkwise FILE` makes them and as others may send them.
class TestServiceRequests : public QObject {
    Q_OBJECT
private slots:
    void windowWorld_data();
    void windowWorld();
    void callsReadAsMade_data();
    void callsReadAsMade();
    void refusesWhatTheWorldCannotBe_data();
    void refusesWhatTheWorldCannotBe();
};

void TestServiceRequests::windowWorld_data() {
    QTest::addColumn<QByteArrayList>("requester");
    QTest::addColumn<bool>("shared");

    QTest::newRow("the same") << ServiceEnvironment << true;
    // Neither the order nor PATH counts, nor does a variable that only the requester has, such as
    // MARKER or PWD. The display, HOME, LANG and the Qt setting are equal, so the answer is yes.
    QTest::newRow("in another order, with variables of the requester's own")
        << QByteArrayList{"MARKER=x",     "QT_SCALE_FACTOR=1",     "PATH=/home/ann/bin:/usr/bin",
                          "LANG=C.UTF-8", "HOME=/home/ann",        "DISPLAY=:1",
                          "PWD=/tmp",     "FORKWISE_TEST_MARKER=y"}
        << true;
    // This row and those below leave PATH out as well; as the row above shows that PATH does not
    // count, only the variable each row is named for decides.
    QTest::newRow("another display") << QByteArrayList{"DISPLAY=:2", "HOME=/home/ann", "LANG=C.UTF-8",
                                                       "QT_SCALE_FACTOR=1"}
                                     << false;
    QTest::newRow("a Wayland display more")
        << QByteArrayList{"DISPLAY=:1", "WAYLAND_DISPLAY=wayland-0", "HOME=/home/ann", "LANG=C.UTF-8",
                          "QT_SCALE_FACTOR=1"}
        << false;
    // ServiceEnvironment has no XDG_CONFIG_HOME, so a variable that only one side sets is a
    // difference here, unlike MARKER above. WAYLAND_DISPLAY and LANGUAGE are treated alike.
    QTest::newRow("another association file")
        << QByteArrayList{"DISPLAY=:1", "HOME=/home/ann", "XDG_CONFIG_HOME=/other", "LANG=C.UTF-8",
                          "QT_SCALE_FACTOR=1"}
        << false;
    QTest::newRow("another language")
        << QByteArrayList{"DISPLAY=:1", "HOME=/home/ann", "LANG=C.UTF-8", "LANGUAGE=de", "QT_SCALE_FACTOR=1"}
        << false;
    QTest::newRow("another Qt setting")
        << QByteArrayList{"DISPLAY=:1", "HOME=/home/ann", "LANG=C.UTF-8", "QT_SCALE_FACTOR=2"} << false;
    // The comparison must look from both sides: every variable this requester has equals the
    // service's, and only going through the service's own shows that QT_SCALE_FACTOR is missing.
    QTest::newRow("a Qt setting less")
        << QByteArrayList{"DISPLAY=:1", "HOME=/home/ann", "LANG=C.UTF-8"} << false;
    // Of a name that stands twice, the first counts, as getenv() finds it.
    QTest::newRow("a name twice") << QByteArrayList{"DISPLAY=:1", "DISPLAY=:2", "HOME=/home/ann",
                                                    "LANG=C.UTF-8", "QT_SCALE_FACTOR=1"}
                                  << true;
}

void TestServiceRequests::windowWorld() {
    QFETCH(QByteArrayList, requester);
    QFETCH(bool, shared);
    QCOMPARE(sharesWindowWorld(requester, ServiceEnvironment), shared);
}

void TestServiceRequests::callsReadAsMade_data() {
    QTest::addColumn<QByteArrayList>("uris");
    QTest::addColumn<bool>("world");
    // The list mixes an escaped URI, a relative name and a plain path with a UTF-8 letter. All
    // three must come back byte for byte, so neither side may decode or complete them.
    QTest::newRow("Open with the requester's world")
        << QByteArrayList{"file:///home/ann/a%20b.txt", "notes.txt", "/tmp/caf\xc3\xa9.txt"} << true;
    QTest::newRow("Activate with the requester's world") << QByteArrayList{} << true;
    QTest::newRow("Open as a file manager sends it") << QByteArrayList{"file:///tmp/a.txt"} << false;
}

void TestServiceRequests::callsReadAsMade() {
    QFETCH(QByteArrayList, uris);
    QFETCH(bool, world);
    // The two texts are set in each row, while the three optional parts start out absent. Without
    // the requester's world they must be read back as absent, not as empty values.
    PlatformData data{"forkwise-1_TIME42", "token", std::nullopt, std::nullopt, std::nullopt};
    if (world) {
        // The byte 0xff is never valid in UTF-8, which D-Bus demands of its strings, so a
        // directory or variable like these can only travel as bytes.
        data.directory = QByteArray("/home/ann/\xff dir");
        data.environment = QByteArrayList{"A=1", "B=\xfe", "EMPTY="};
        // Octal 027 is 23 in decimal; the mask has to return as the same number.
        data.umask = 027;
    }
    const sessionbus::Message call = applicationCall("a.b.C", "/a/b/C", uris, data);
    QVERIFY(call);
    // The list of files alone chooses the method: an empty one makes Activate, which takes no
    // URIs, and any other makes Open.
    QCOMPARE(dbus_message_get_member(call.get()), uris.isEmpty() ? "Activate" : "Open");
    // With this flag off, the bus does not start a service for the call when nobody owns the name.
    QVERIFY(!dbus_message_get_auto_start(call.get()));
    const ApplicationCall read = readApplicationCall(call.get());
    QCOMPARE(read.uris, uris);
    QCOMPARE(read.platformData.startupId, data.startupId);
    QCOMPARE(read.platformData.activationToken, data.activationToken);
    QCOMPARE(read.platformData.directory, data.directory);
    QCOMPARE(read.platformData.environment, data.environment);
    QCOMPARE(read.platformData.umask, data.umask);
}

// An entry of the requester's world of another type is refused; an entry Forkwise does not read,
// or whose focus it cannot use, is left alone.
void TestServiceRequests::refusesWhatTheWorldCannotBe_data() {
    QTest::addColumn<QByteArray>("member");
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QByteArray>("signature"); // of the entry's value: "s" or "u"
    QTest::addColumn<bool>("refused");
    QTest::newRow("a directory as text")
        << QByteArray("Open") << QByteArray("cwd") << QByteArray("s") << true;
    QTest::newRow("an environment as text")
        << QByteArray("Open") << QByteArray("environ") << QByteArray("s") << true;
    QTest::newRow("a mask as text") << QByteArray("Activate") << QByteArray("umask") << QByteArray("s")
                                    << true;
    // The start-up id only serves the focus, so a wrong type there costs no more than the id: the
    // call is read and the id stays empty.
    QTest::newRow("a start-up id as a number, left alone")
        << QByteArray("Open") << QByteArray("desktop-startup-id") << QByteArray("u") << false;
    QTest::newRow("an entry of someone else's")
        << QByteArray("Open") << QByteArray("pid") << QByteArray("u") << false;
    // An empty key makes the test leave out the dictionary, so Open carries only its array of
    // URIs, signature "as" instead of "asa{sv}".
    QTest::newRow("Open with another signature")
        << QByteArray("Open") << QByteArray() << QByteArray() << true;
}

void TestServiceRequests::refusesWhatTheWorldCannotBe() {
    QFETCH(QByteArray, member);
    QFETCH(QByteArray, key);
    QFETCH(QByteArray, signature);
    QFETCH(bool, refused);
    // The message is built by hand because applicationCall() only makes entries of the right
    // types.
    const sessionbus::Message call(
        dbus_message_new_method_call("a.b.C", "/a/b/C", "org.freedesktop.Application", member.constData()));
    DBusMessageIter arguments, array, dictionary, entry, variant;
    dbus_message_iter_init_append(call.get(), &arguments);
    const char* uri = "file:///tmp/a.txt";
    // Open takes the URIs before the dictionary, Activate the dictionary alone, so the order of
    // these two blocks is the order of the arguments.
    if (member == "Open") {
        dbus_message_iter_open_container(&arguments, DBUS_TYPE_ARRAY, "s", &array);
        dbus_message_iter_append_basic(&array, DBUS_TYPE_STRING, &uri);
        dbus_message_iter_close_container(&arguments, &array);
    }
    if (!key.isEmpty()) {
        dbus_message_iter_open_container(&arguments, DBUS_TYPE_ARRAY, "{sv}", &dictionary);
        dbus_message_iter_open_container(&dictionary, DBUS_TYPE_DICT_ENTRY, nullptr, &entry);
        const char* name = key.constData();
        dbus_message_iter_append_basic(&entry, DBUS_TYPE_STRING, &name);
        dbus_message_iter_open_container(&entry, DBUS_TYPE_VARIANT, signature.constData(), &variant);
        // Both values stand for the same mask, octal 022 being 18, so it is the type and not the
        // value that gets the text refused.
        const char* text = "022";
        const dbus_uint32_t number = 18;
        if (signature == "s")
            dbus_message_iter_append_basic(&variant, DBUS_TYPE_STRING, &text);
        else
            dbus_message_iter_append_basic(&variant, DBUS_TYPE_UINT32, &number);
        // Containers are closed from the inside out, as libdbus requires; a parent iterator may
        // not be used while its child is open.
        dbus_message_iter_close_container(&entry, &variant);
        dbus_message_iter_close_container(&dictionary, &entry);
        dbus_message_iter_close_container(&arguments, &dictionary);
    }
    bool threw = false;
    try {
        const ApplicationCall read = readApplicationCall(call.get());
        // Reached only when the call was accepted: the entry passed over must not have left a
        // trace in what was read.
        QVERIFY(read.platformData.startupId.isEmpty());
        QVERIFY(!read.platformData.umask);
    } catch (const ForkwiseError&) {
        threw = true;
    }
    QCOMPARE(threw, refused);
}

QTEST_GUILESS_MAIN(TestServiceRequests)
#include "test_servicerequests.moc"
