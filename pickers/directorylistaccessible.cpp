#include "pickers/directorylistaccessible.h"

#include "pickers/directorylistbox.h"

#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QHash>
#include <QPointer>

#include <utility>

namespace {

class DirectoryEntryAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    DirectoryEntryAccessible(TDirectoryListBox* list, int row) : m_list(list), m_row(row) {}

    // The entry's row is about to go: from now on it reads as it read last, stands for no row and
    // shows nowhere, for a screen reader that still holds it as the focus it heard last.
    void leaveList() {
        m_leftName = text(QAccessible::Name);
        m_leftDescription = text(QAccessible::Description);
        m_left = true;
    }

    bool isValid() const override { return m_list && (m_left || m_row < m_list->count()); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_list ? m_list->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(m_list); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    void setText(QAccessible::Text, const QString&) override {}
    QAccessible::Role role() const override { return QAccessible::ListItem; }

    QString text(QAccessible::Text kind) const override {
        if (!isValid())
            return {};
        if (m_left)
            return kind == QAccessible::Name
                       ? m_leftName
                       : (kind == QAccessible::Description ? m_leftDescription : QString());
        if (kind == QAccessible::Name)
            return m_list->text(m_row);
        if (kind == QAccessible::Description)
            return index().data(Qt::AccessibleDescriptionRole).toString();
        return {};
    }

    QRect rect() const override {
        if (!isValid() || m_left)
            return {};
        const QRect local = m_list->visualRect(index());
        return {m_list->viewport()->mapToGlobal(local.topLeft()), local.size()};
    }

    QAccessible::State state() const override {
        QAccessible::State state;
        if (!isValid()) {
            state.invalid = true;
            return state;
        }
        if (m_left) {
            state.invisible = true;
            state.offscreen = true;
            return state;
        }
        state.selectable = true;
        state.focusable = true;
        state.selected = m_list->selectedRow() == m_row;
        state.focused = m_list->hasFocus() && m_list->currentIndex().row() == m_row;
        const QRect shown = m_list->viewport()->rect();
        state.invisible = !m_list->isVisible() || !shown.intersects(m_list->visualRect(index()));
        state.offscreen = state.invisible;
        return state;
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        // The action interface is the second base class, with its own address inside the object,
        // so the cast is needed before the pointer becomes void*.
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }

    QStringList actionNames() const override { return {pressAction(), toggleAction()}; }
    QString localizedActionDescription(const QString& action) const override {
        if (action == pressAction())
            //: What the Press action of a folder in the directory list does, as screen readers say it.
            return QCoreApplication::translate("TDirectoryListBox", "Opens the folder");
        return QAccessibleActionInterface::localizedActionDescription(action);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }
    void doAction(const QString& action) override {
        if (!isValid() || m_left)
            return;
        if (action == pressAction())
            m_list->enterEntry(m_row);
        else if (action == toggleAction())
            m_list->setCurrentRow(m_row);
    }

private:
    QModelIndex index() const { return m_list->model()->index(m_row, 0); }

    QPointer<TDirectoryListBox> m_list;
    int m_row;
    bool m_left = false;
    QString m_leftName;
    QString m_leftDescription;
};

// The entries' interfaces are made as they are asked for and dropped whenever the rows they stand
// for change. Rows added at the end (a folder's subfolders, after its chain) leave the others as
// they are: their interfaces live on, so that the focus just reported on one is not reported dead.
// Where the rows change under the focused entry (Enter moves the list to another folder), that
// entry outlives its row until the next change: a screen reader that finds the focus it heard last
// gone reads the whole window again (its dialog, then the list) before the new focus.
class DirectoryListAccessible : public QAccessibleWidget {
public:
    explicit DirectoryListAccessible(TDirectoryListBox* list) : QAccessibleWidget(list, QAccessible::List) {
        const auto keepFocused = [this] { keepFocusedEntry(); };
        const auto drop = [this] { dropEntries(); };
        QAbstractItemModel* model = list->model();
        m_connections = {
            QObject::connect(model, &QAbstractItemModel::modelAboutToBeReset, list, keepFocused),
            QObject::connect(model, &QAbstractItemModel::modelReset, list, drop),
            QObject::connect(model, &QAbstractItemModel::rowsAboutToBeInserted, list,
                             [this, list](const QModelIndex&, int first, int) {
                                 if (first != list->count())
                                     keepFocusedEntry();
                             }),
            QObject::connect(model, &QAbstractItemModel::rowsInserted, list,
                             [this, list](const QModelIndex&, int, int last) {
                                 if (last != list->count() - 1)
                                     dropEntries();
                             }),
            QObject::connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, list, keepFocused),
            QObject::connect(model, &QAbstractItemModel::rowsRemoved, list, drop)};
    }
    ~DirectoryListAccessible() override {
        for (const QMetaObject::Connection& connection : m_connections)
            QObject::disconnect(connection);
        dropEntries();
        dropLeftEntry();
    }

    int childCount() const override { return list()->count(); }

    QAccessibleInterface* child(int row) const override {
        if (row < 0 || row >= childCount())
            return nullptr;
        // A row asked for again gets the same interface, so that clients can compare pointers and
        // indexOfChild can find it.
        if (const auto found = m_entries.constFind(row); found != m_entries.cend())
            return QAccessible::accessibleInterface(*found);
        auto* entry = new DirectoryEntryAccessible(list(), row);
        // Registration hands the interface to Qt's cache; from here on it is freed through its id,
        // as dropEntries does.
        m_entries.insert(row, QAccessible::registerAccessibleInterface(entry));
        return entry;
    }

    int indexOfChild(const QAccessibleInterface* child) const override {
        // The map holds just the rows already asked for, so an interface that child() did not make
        // gives -1.
        for (auto entry = m_entries.cbegin(); entry != m_entries.cend(); ++entry)
            if (QAccessible::accessibleInterface(entry.value()) == child)
                return entry.key();
        return -1;
    }

    QAccessibleInterface* childAt(int x, int y) const override {
        const QPoint local = list()->viewport()->mapFromGlobal(QPoint(x, y));
        const QModelIndex index = list()->indexAt(local);
        return index.isValid() ? child(index.row()) : nullptr;
    }

    QAccessibleInterface* focusChild() const override {
        // Without a current row the index is -1, for which child() answers null.
        return list()->hasFocus() ? child(list()->currentIndex().row()) : nullptr;
    }

private:
    TDirectoryListBox* list() const { return static_cast<TDirectoryListBox*>(widget()); }

    void dropEntries() {
        for (const QAccessible::Id id : std::as_const(m_entries))
            QAccessible::deleteAccessibleInterface(id);
        m_entries.clear();
    }

    void dropLeftEntry() {
        if (m_leftEntry)
            QAccessible::deleteAccessibleInterface(std::exchange(m_leftEntry, 0));
    }

    // Before the rows change: the focused entry leaves the list, and the one that left before goes.
    void keepFocusedEntry() {
        dropLeftEntry();
        if (!list()->hasFocus())
            return;
        const auto focused = m_entries.constFind(list()->currentIndex().row());
        if (focused == m_entries.cend())
            return;
        m_leftEntry = *focused;
        m_entries.erase(focused);
        static_cast<DirectoryEntryAccessible*>(QAccessible::accessibleInterface(m_leftEntry))->leaveList();
    }

    mutable QHash<int, QAccessible::Id> m_entries;
    QAccessible::Id m_leftEntry = 0;
    QList<QMetaObject::Connection> m_connections;
};

} // namespace

QAccessibleInterface* directoryListAccessible(const QString&, QObject* object) {
    if (auto* list = qobject_cast<TDirectoryListBox*>(object))
        return new DirectoryListAccessible(list);
    // Null lets Qt go on to its other factories.
    return nullptr;
}
