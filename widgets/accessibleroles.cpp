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
    if (role == QLatin1String("titlebar"))
        return new QAccessibleWidget(widget, QAccessible::TitleBar);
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
