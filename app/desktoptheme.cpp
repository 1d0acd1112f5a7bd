#include "app/desktoptheme.h"

#include <QApplication>
#include <QByteArrayList>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QFileInfo>

namespace {

constexpr const char* PortalService = "org.freedesktop.portal.Desktop";
constexpr const char* PortalPath = "/org/freedesktop/portal/desktop";
constexpr const char* SettingsInterface = "org.freedesktop.portal.Settings";
constexpr const char* AppearanceNamespace = "org.freedesktop.appearance";
constexpr const char* ColourSchemeKey = "color-scheme";

// Keeps the theme's own colours to go back to when the desktop turns light again.
class ColourSchemeFollower : public QObject {
    Q_OBJECT
public:
    // The palette is saved here, before apply has ever run. A follower made while the dark colours
    // are set would save those and could not go back to light.
    explicit ColourSchemeFollower(QObject* parent)
        : QObject(parent), m_themeColours(QApplication::palette()) {}

public slots:
    // The signal reports changes to other settings as well, so both the group and the key have to
    // match. The parameter types must agree with the SLOT text in followDesktopColourScheme, which
    // is matched at run time.
    void settingChanged(const QString& group, const QString& key, const QDBusVariant& value) {
        if (group == QLatin1String(AppearanceNamespace) && key == QLatin1String(ColourSchemeKey))
            apply(value.variant());
    }

public:
    void apply(const QVariant& colourScheme) {
        QApplication::setPalette(prefersDarkColours(colourScheme) ? darkPalette() : m_themeColours);
    }

private:
    QPalette m_themeColours;
};

} // namespace

QByteArray builtInDesktopTheme(const QByteArray& currentDesktop, const QByteArray& chosenTheme) {
    if (!chosenTheme.isEmpty())
        return {};
    // The desktops for which Qt chooses its GTK theme.
    static const QByteArrayList gtkBasedDesktops{"GNOME", "X-CINNAMON", "UNITY", "MATE", "XFCE", "LXDE"};
    // Upper case makes the comparison ignore case, and whole entries are compared: "ubuntu:GNOME"
    // gives UBUNTU, then GNOME, which matches. "KDE" or an empty list matches nothing and leaves
    // the choice to Qt.
    for (const QByteArray& desktop : currentDesktop.toUpper().split(':'))
        if (gtkBasedDesktops.contains(desktop))
            return QByteArrayLiteral("gnome");
    return {};
}

bool prefersDarkColours(const QVariant& colourScheme) {
    QVariant value = colourScheme;
    // The value may come wrapped more than once, so this unwraps until something else is left. A
    // value that is no number, or none at all, counts as not dark.
    while (value.metaType() == QMetaType::fromType<QDBusVariant>())
        value = value.value<QDBusVariant>().variant();
    bool isNumber = false;
    return value.toUInt(&isNumber) == 1 && isNumber;
}

namespace {

// Without a session bus that a desktop started, D-Bus would start one for the display from inside
// the program (autolaunch, a fork of the running program); there is then no portal to ask either.
bool hasSessionBus() {
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return true;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return !runtime.isEmpty() && QFileInfo(runtime + QStringLiteral("/bus")).exists();
}

} // namespace

void followDesktopColourScheme() {
    if (!hasSessionBus())
        return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    auto* follower = new ColourSchemeFollower(qApp);
    // Qt's D-Bus finds a slot's parameter types by their names, which a type has only once it is
    // registered; until then the connection fails, and later changes of the scheme would go unheard.
    qRegisterMetaType<QDBusVariant>();
    bus.connect(QString::fromLatin1(PortalService), QString::fromLatin1(PortalPath),
                QString::fromLatin1(SettingsInterface), QStringLiteral("SettingChanged"), follower,
                SLOT(settingChanged(QString, QString, QDBusVariant)));
    QDBusMessage read =
        QDBusMessage::createMethodCall(QString::fromLatin1(PortalService), QString::fromLatin1(PortalPath),
                                       QString::fromLatin1(SettingsInterface), QStringLiteral("Read"));
    read << QString::fromLatin1(AppearanceNamespace) << QString::fromLatin1(ColourSchemeKey);
    // A desktop without the portal answers with an error; its colours then stay the theme's.
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(read), follower);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, follower,
                     [follower](QDBusPendingCallWatcher* call) {
                         const QDBusPendingReply<QDBusVariant> reply = *call;
                         if (!reply.isError())
                             follower->apply(reply.value().variant());
                         call->deleteLater();
                     });
}

QPalette darkPalette() {
    const QColor text(0xee, 0xee, 0xec);
    const QColor window(0x35, 0x35, 0x35);
    QPalette palette(text, QColor(0x37, 0x37, 0x37), QColor(0x4a, 0x4a, 0x4a), QColor(0x1e, 0x1e, 0x1e),
                     QColor(0x2a, 0x2a, 0x2a), text, Qt::white, QColor(0x2d, 0x2d, 0x2d), window);
    palette.setColor(QPalette::Midlight, QColor(0x40, 0x40, 0x40));
    palette.setColor(QPalette::Shadow, Qt::black);
    palette.setColor(QPalette::AlternateBase, window);
    // The selection and the focus in GNOME's accent colour for dark styles, under dark text: Qt's
    // styles draw the focus of buttons, fields and lists in the selection's colour, and GTK's darker
    // selection blue (#15539e) left them below 3:1 against the dark ground.
    palette.setColor(QPalette::Highlight, QColor(0x78, 0xae, 0xed));
    palette.setColor(QPalette::HighlightedText, Qt::black);
    palette.setColor(QPalette::ToolTipBase, QColor(0x1e, 0x1e, 0x1e));
    palette.setColor(QPalette::ToolTipText, text);
    palette.setColor(QPalette::PlaceholderText, QColor(0x9a, 0x9a, 0x98));
    palette.setColor(QPalette::Link, QColor(0x62, 0xa0, 0xea));
    const QColor disabled(0x91, 0x91, 0x90);
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, disabled);
    return palette;
}

#include "desktoptheme.moc"
