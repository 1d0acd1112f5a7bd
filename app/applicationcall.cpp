/*
 * Builds and parses the D-Bus messages through libdbus iterators. Writing goes from
 * applicationCall down to the append helpers, which return false at the first failure, and
 * applicationCall then gives null instead of a half-filled message. Reading starts in
 * readApplicationCall, which compares the whole signature before it touches an argument; the read
 * helpers check no types and rely on that and on `expect`. Both directions share the key
 * constants.
 */
#include "app/applicationcall.h"

#include "app/servicename.h"
#include "store/error.h"

#include <QString>

#include <cstring>

namespace {

constexpr const char* StartupIdKey = "desktop-startup-id";
constexpr const char* ActivationTokenKey = "activation-token";
constexpr const char* DirectoryKey = "cwd";
constexpr const char* EnvironmentKey = "environ";
constexpr const char* UmaskKey = "umask";

// A platform-data entry `key`, a variant of `signature` whose value `appendValue` writes.
template <class Append>
bool appendEntry(DBusMessageIter& dictionary, const char* key, const char* signature, Append appendValue) {
    // The entry holds the key and then a variant with the value, and they close from the inside
    // out. After a failure they stay open, so the message is of no further use.
    DBusMessageIter entry, variant;
    return dbus_message_iter_open_container(&dictionary, DBUS_TYPE_DICT_ENTRY, nullptr, &entry) &&
           dbus_message_iter_append_basic(&entry, DBUS_TYPE_STRING, &key) &&
           dbus_message_iter_open_container(&entry, DBUS_TYPE_VARIANT, signature, &variant) &&
           appendValue(variant) && dbus_message_iter_close_container(&entry, &variant) &&
           dbus_message_iter_close_container(&dictionary, &entry);
}

bool appendString(DBusMessageIter& container, const QByteArray& value) {
    // libdbus wants the address of a char pointer, hence the local variable. isDBusString has to
    // come first, because libdbus regards invalid UTF-8 as misuse by its caller, not as an
    // ordinary failure.
    const char* text = value.constData();
    return isDBusString(value) && dbus_message_iter_append_basic(&container, DBUS_TYPE_STRING, &text);
}

bool appendBytes(DBusMessageIter& container, const QByteArray& value) {
    DBusMessageIter bytes;
    // Needs no UTF-8 check, as "ay" carries any byte: paths and variables in other encodings pass
    // unchanged. An empty value becomes an empty array.
    const char* data = value.constData();
    return dbus_message_iter_open_container(&container, DBUS_TYPE_ARRAY, "y", &bytes) &&
           dbus_message_iter_append_fixed_array(&bytes, DBUS_TYPE_BYTE, &data, int(value.size())) &&
           dbus_message_iter_close_container(&container, &bytes);
}

template <class Append>
bool appendArray(DBusMessageIter& container, const char* signature, const QByteArrayList& values,
                 Append append) {
    // `signature` is that of one element: "s" makes an "as", and "ay" makes the "aay" of the
    // environment. Without values the array is still written, empty.
    DBusMessageIter array;
    if (!dbus_message_iter_open_container(&container, DBUS_TYPE_ARRAY, signature, &array))
        return false;
    for (const QByteArray& value : values)
        if (!append(array, value))
            return false;
    return dbus_message_iter_close_container(&container, &array);
}

bool appendPlatformData(DBusMessageIter& arguments, const PlatformData& data) {
    DBusMessageIter dictionary;
    if (!dbus_message_iter_open_container(&arguments, DBUS_TYPE_ARRAY, "{sv}", &dictionary))
        return false;
    const auto text = [](const QByteArray& value) {
        return [&value](DBusMessageIter& variant) { return appendString(variant, value); };
    };
    if (!data.startupId.isEmpty() && !appendEntry(dictionary, StartupIdKey, "s", text(data.startupId)))
        return false;
    if (!data.activationToken.isEmpty() &&
        !appendEntry(dictionary, ActivationTokenKey, "s", text(data.activationToken)))
        return false;
    // From here on presence decides, not emptiness: a directory that is set but empty is written,
    // while an empty text above is left out.
    if (data.directory && !appendEntry(dictionary, DirectoryKey, "ay", [&](DBusMessageIter& variant) {
            return appendBytes(variant, *data.directory);
        }))
        return false;
    if (data.environment && !appendEntry(dictionary, EnvironmentKey, "aay", [&](DBusMessageIter& variant) {
            return appendArray(variant, "ay", *data.environment, appendBytes);
        }))
        return false;
    if (data.umask && !appendEntry(dictionary, UmaskKey, "u", [&](DBusMessageIter& variant) {
            const dbus_uint32_t mask = *data.umask;
            return dbus_message_iter_append_basic(&variant, DBUS_TYPE_UINT32, &mask);
        }))
        return false;
    return dbus_message_iter_close_container(&arguments, &dictionary);
}

[[noreturn]] void refuse(const QString& what) {
    throw ForkwiseError(what);
}

QByteArray signatureOf(DBusMessageIter& iterator) {
    char* signature = dbus_message_iter_get_signature(&iterator);
    const QByteArray text(signature);
    dbus_free(signature);
    return text;
}

QByteArray readString(DBusMessageIter& iterator) {
    // The pointer leads into the message's own memory, so the text is copied to outlive it. The
    // caller must know that a string stands here.
    const char* text = nullptr;
    dbus_message_iter_get_basic(&iterator, &text);
    return QByteArray(text);
}

QByteArray readBytes(DBusMessageIter& iterator) {
    DBusMessageIter bytes;
    dbus_message_iter_recurse(&iterator, &bytes);
    const char* data = nullptr;
    int size = 0;
    dbus_message_iter_get_fixed_array(&bytes, &data, &size);
    return QByteArray(data, size);
}

// The entry of the requester's world `key` must be of `signature`.
void expect(DBusMessageIter& value, const char* key, const char* signature) {
    // The method's signature says only "v" for every value: a "cwd" sent as "s" passes that check
    // and is refused here.
    if (signatureOf(value) != signature)
        refuse(QStringLiteral("The platform data's \"%1\" is not of the type %2")
                   .arg(QLatin1String(key), QLatin1String(signature)));
}

PlatformData readPlatformData(DBusMessageIter& dictionary) {
    PlatformData data;
    DBusMessageIter entries;
    dbus_message_iter_recurse(&dictionary, &entries);
    // Past the last entry the type is DBUS_TYPE_INVALID, which ends the loop, at once for an empty
    // dictionary.
    for (; dbus_message_iter_get_arg_type(&entries) == DBUS_TYPE_DICT_ENTRY;
         dbus_message_iter_next(&entries)) {
        DBusMessageIter entry, value;
        dbus_message_iter_recurse(&entries, &entry);
        const QByteArray key = readString(entry);
        dbus_message_iter_next(&entry);
        dbus_message_iter_recurse(&entry, &value);
        // A startup ID or token of another type is passed over like an unknown key; a wrong type
        // in the other three entries refuses the whole call.
        const bool isString = dbus_message_iter_get_arg_type(&value) == DBUS_TYPE_STRING;
        if (key == StartupIdKey && isString) {
            data.startupId = readString(value);
        } else if (key == ActivationTokenKey && isString) {
            data.activationToken = readString(value);
        } else if (key == DirectoryKey) {
            expect(value, DirectoryKey, "ay");
            data.directory = readBytes(value);
        } else if (key == EnvironmentKey) {
            expect(value, EnvironmentKey, "aay");
            DBusMessageIter variables;
            dbus_message_iter_recurse(&value, &variables);
            // Set before the loop, so that an empty array gives an environment that is present but
            // empty. A repeated entry starts afresh too.
            data.environment.emplace();
            for (; dbus_message_iter_get_arg_type(&variables) == DBUS_TYPE_ARRAY;
                 dbus_message_iter_next(&variables))
                data.environment->append(readBytes(variables));
        } else if (key == UmaskKey) {
            expect(value, UmaskKey, "u");
            dbus_uint32_t mask = 0;
            dbus_message_iter_get_basic(&value, &mask);
            data.umask = mask;
        }
    }
    return data;
}

} // namespace

bool isDBusString(const QByteArray& text) {
    // Decoding turns malformed bytes into U+FFFD, so a lone FF comes back as EF BF BD and differs.
    // NUL survives the round trip and needs its own test, as it would end the C string early.
    return !text.contains('\0') && QString::fromUtf8(text).toUtf8() == text;
}

sessionbus::Message applicationCall(const char* destination, const char* path, const QByteArrayList& uris,
                                    const PlatformData& platformData) {
    sessionbus::Message message(dbus_message_new_method_call(destination, path, service::Interface,
                                                             uris.isEmpty() ? "Activate" : "Open"));
    if (!message)
        return {};
    dbus_message_set_auto_start(message.get(), false);
    DBusMessageIter arguments;
    dbus_message_iter_init_append(message.get(), &arguments);
    // The order of appending makes the signature: two URIs give Open with "asa{sv}", none gives
    // Activate with "a{sv}" alone.
    if ((!uris.isEmpty() && !appendArray(arguments, "s", uris, appendString)) ||
        !appendPlatformData(arguments, platformData))
        return {};
    return message;
}

ApplicationCall readApplicationCall(DBusMessage* message) {
    const char* member = dbus_message_get_member(message);
    const QByteArray signature(dbus_message_get_signature(message));
    // Any member but Open and Activate is held to ActivateAction's signature; telling further
    // methods apart is up to the caller. Once the signatures match, the arguments can be read
    // without checking their types.
    const QByteArray expected = std::strcmp(member, "Open") == 0       ? "asa{sv}"
                                : std::strcmp(member, "Activate") == 0 ? "a{sv}"
                                                                       : "sava{sv}";
    if (signature != expected)
        refuse(QStringLiteral("%1 takes (%2), not (%3)")
                   .arg(QLatin1String(member), QLatin1String(expected), QLatin1String(signature)));
    ApplicationCall call;
    DBusMessageIter arguments;
    dbus_message_iter_init(message, &arguments);
    if (expected == "asa{sv}") {
        DBusMessageIter uris;
        dbus_message_iter_recurse(&arguments, &uris);
        for (; dbus_message_iter_get_arg_type(&uris) == DBUS_TYPE_STRING; dbus_message_iter_next(&uris))
            call.uris.append(readString(uris));
        dbus_message_iter_next(&arguments);
    } else if (expected == "sava{sv}") {
        call.action = readString(arguments);
        // Two steps: past the action's name, then past its "av" parameters, which are not read, to
        // the platform data.
        dbus_message_iter_next(&arguments);
        dbus_message_iter_next(&arguments);
    }
    call.platformData = readPlatformData(arguments);
    return call;
}
