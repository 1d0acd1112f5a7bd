/*
 * Presents a drive list to screen readers through Qt's accessibility interfaces. The factory at
 * the end wraps a TDriveComboBox in an adapter that holds no state of its own: its answers are
 * read from the combo box and its popup view when asked, and what it does not treat specially goes
 * to QAccessibleWidget.
 */
#include "pickers/drivecomboaccessible.h"

#include "pickers/drivecombobox.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>

namespace {

class DriveComboAccessible : public QAccessibleWidget {
public:
    explicit DriveComboAccessible(TDriveComboBox* combo) : QAccessibleWidget(combo, QAccessible::ComboBox) {}

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Value)
            return combo()->currentText();
        // An empty accessible name falls through to the base class.
        if (kind == QAccessible::Name && !combo()->accessibleName().isEmpty())
            return combo()->accessibleName();
        return QAccessibleWidget::text(kind);
    }

    int childCount() const override { return 1; }
    QAccessibleInterface* child(int index) const override {
        return index == 0 ? QAccessible::queryAccessibleInterface(combo()->view()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        // Must agree with child(): the view is index 0, and anything else gives -1.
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
        if (action == showMenuAction() || action == pressAction()) {
            // Both actions toggle the popup, judged by the same visibility that state() reports as
            // expanded.
            if (combo()->view()->isVisible())
                combo()->hidePopup();
            else
                combo()->showPopup();
            return;
        }
        QAccessibleWidget::doAction(action);
    }

private:
    TDriveComboBox* combo() const { return static_cast<TDriveComboBox*>(widget()); }
};

} // namespace

QAccessibleInterface* driveComboAccessible(const QString&, QObject* object) {
    if (auto* combo = qobject_cast<TDriveComboBox*>(object))
        return new DriveComboAccessible(combo);
    // Null lets Qt try its other factories.
    return nullptr;
}
