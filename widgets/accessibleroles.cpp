#include "widgets/accessibleroles.h"

#include <QAccessibleWidget>
#include <QVariant>
#include <QWidget>

namespace {

QAccessibleInterface* roleFromDescription(const QString&, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget)
        return nullptr;
    const QString role = widget->property("accessibleRole").toString();
    if (role == QLatin1String("separator"))
        return new QAccessibleWidget(widget, QAccessible::Separator);
    if (role == QLatin1String("frame"))
        return new QAccessibleWidget(widget, QAccessible::Window);
    // The AT-SPI bridge reports a title bar as text, which a screen reader reads as a field; a bar
    // holding the window's buttons, that never takes the focus, is what the title bar is.
    if (role == QLatin1String("titlebar"))
        return new QAccessibleWidget(widget, QAccessible::ToolBar);
    return nullptr;
}

} // namespace

void installAccessibleRoles() {
    static const bool installed = [] {
        QAccessible::installFactory(roleFromDescription);
        return true;
    }();
    (void)installed;
}
