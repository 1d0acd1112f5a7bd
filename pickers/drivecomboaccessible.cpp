/*
 * Presents a drive list to assistive technology as a combo box with text, and announces its
 * choice. The adapter keeps no copy of the choice or of the popup's state: it asks the widget at
 * each call, so its answers cannot go stale. The factory wraps drive lists in the adapter, while
 * reportChoice stands apart and raises an event on the list of choices.
 */
#include "pickers/drivecomboaccessible.h"

#include "pickers/drivecombobox.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>

namespace {

class DriveComboAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit DriveComboAccessible(TDriveComboBox* combo) : QAccessibleWidget(combo, QAccessible::ComboBox) {}

    // The text interface is a second base class at its own address within the object, so the cast
    // must come before the conversion to void*; a plain `this` would give callers the wrong
    // pointer.
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Value)
            return choice();
        // An empty accessible name falls through to Qt's own answer.
        if (kind == QAccessible::Name && !combo()->accessibleName().isEmpty())
            return combo()->accessibleName();
        return QAccessibleWidget::text(kind);
    }

    // The text interface: the choice as it reads, one run, nothing to select in it.
    QString text(int start, int end) const override { return choice().mid(start, end - start); }
    int characterCount() const override { return int(choice().size()); }
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    void selection(int, int* start, int* end) const override { *start = *end = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    // The whole text is one run whatever the offset: for the choice "/home" it spans 0 to 5.
    QString attributes(int, int* start, int* end) const override {
        *start = 0;
        *end = characterCount();
        return {};
    }

    int childCount() const override { return 1; }
    QAccessibleInterface* child(int index) const override {
        return index == 0 ? QAccessible::queryAccessibleInterface(combo()->view()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child && child->object() == combo()->view() ? 0 : -1;
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.expandable = true;
        state.expanded = combo()->view()->isVisible();
        state.collapsed = !state.expanded;
        return state;
    }

    QStringList actionNames() const override {
        return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override {
        // Both actions toggle, so pressing an open list closes it.
        if (action == showMenuAction() || action == pressAction()) {
            if (combo()->view()->isVisible())
                combo()->hidePopup();
            else
                combo()->showPopup();
            return;
        }
        QAccessibleWidget::doAction(action);
    }

private:
    // The cast holds because the constructor takes nothing but a TDriveComboBox.
    TDriveComboBox* combo() const { return static_cast<TDriveComboBox*>(widget()); }
    QString choice() const { return combo()->currentText(); }
};

} // namespace

void reportChoice(TDriveComboBox& combo) {
    // With no choice the index is -1, which an accessibility event takes as the object itself, so
    // the whole list would be announced instead of an item.
    if (!QAccessible::isActive() || combo.currentIndex() < 0)
        return;
    QAccessibleEvent event(combo.view(), QAccessible::Focus);
    event.setChild(combo.currentIndex());
    QAccessible::updateAccessibility(&event);
}

QAccessibleInterface* driveComboAccessible(const QString&, QObject* object) {
    if (auto* combo = qobject_cast<TDriveComboBox*>(object))
        return new DriveComboAccessible(combo);
    // Null lets Qt try its other factories for the object.
    return nullptr;
}
