#include "widgets/listselection.h"

#include "widgets/focusframe.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSignalBlocker>

namespace {

// One index per item, whatever the number of columns the view shows.
QModelIndex itemOf(const QModelIndex& index) {
    return index.isValid() ? index.siblingAtColumn(0) : index;
}

QModelIndexList selectedItems(const QItemSelectionModel* selection) {
    QModelIndexList items;
    for (const QModelIndex& index : selection->selectedIndexes())
        if (!items.contains(itemOf(index)))
            items.append(itemOf(index));
    return items;
}

bool isNavigationKey(int key) {
    switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Space:
    case Qt::Key_Select:
        return true;
    default:
        return false;
    }
}

} // namespace

ListSelection* ListSelection::apply(QAbstractItemView* view) {
    return new ListSelection(view);
}

ListSelection::ListSelection(QAbstractItemView* view)
    : QObject(view), m_view(view), m_viewObject(view), m_viewport(view->viewport()) {
    QItemSelectionModel* selection = view->selectionModel();
    connect(selection, &QItemSelectionModel::selectionChanged, this,
            [this](const QItemSelection& selected) { selectionChanged(selected); });
    connect(selection, &QItemSelectionModel::currentChanged, this, &ListSelection::scheduleReconcile);
    view->installEventFilter(this);
    view->viewport()->installEventFilter(this);
    showFocusFrame(view);
    // An item framed before the rule applied (a picker opens on its directory) is framed no more.
    if (!view->hasFocus())
        selection->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
}

bool ListSelection::eventFilter(QObject* watched, QEvent* event) {
    // A view being destroyed still sends events, when it is no item view any more.
    if (!qobject_cast<QAbstractItemView*>(m_viewObject))
        return false;
    if (watched == m_viewObject)
        return viewEvent(event);
    if (watched == m_viewport)
        return viewportEvent(event);
    return false;
}

bool ListSelection::viewEvent(QEvent* event) {
    QItemSelectionModel* selection = m_view->selectionModel();
    if (event->type() == QEvent::FocusIn) {
        // Entering a list with no selection frames no item: Qt would frame the first one, and the
        // first Down would then select the second.
        const QModelIndexList items = selectedItems(selection);
        if (items.isEmpty()) {
            m_view->setCurrentIndex(QModelIndex());
            return false;
        }
        if (items.size() == 1)
            m_view->setCurrentIndex(items.constFirst());
        if (QAccessible::isActive())
            QMetaObject::invokeMethod(this, &ListSelection::announceCurrent, Qt::QueuedConnection);
        return false;
    }
    if (event->type() == QEvent::FocusOut) {
        // Qt reports the current item as focused whether or not its list has the focus.
        if (selection->hasSelection())
            selection->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (!isNavigationKey(key->key()))
        return false;
    // Ctrl moves or toggles without selecting; here every key that moves also selects.
    key->setModifiers(key->modifiers() & ~(Qt::ControlModifier | Qt::ShiftModifier));
    if (selection->currentIndex().isValid() || rowCount() == 0)
        return false;
    switch (key->key()) {
    case Qt::Key_End:
        select(m_view->model()->index(rowCount() - 1, 0, m_view->rootIndex()));
        return true;
    case Qt::Key_Space:
    case Qt::Key_Select:
        select(m_view->model()->index(0, 0, m_view->rootIndex()));
        return true;
    default:
        return false; // Qt's move from no current item goes to the first one
    }
}

bool ListSelection::viewportEvent(QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
        break;
    default:
        return false;
    }
    auto* mouse = static_cast<QMouseEvent*>(event);
    // Ctrl+click would take the selection away, Shift+click extend it.
    mouse->setModifiers(mouse->modifiers() & ~(Qt::ControlModifier | Qt::ShiftModifier));
    const QModelIndex item = itemOf(m_view->indexAt(mouse->position().toPoint()));
    if (event->type() == QEvent::MouseButtonDblClick) {
        // A double click that comes without its first press still selects the item it is on.
        if (item.isValid() && !m_view->selectionModel()->isSelected(item))
            select(item);
        emit doubleClicked();
        // On the blank part Qt would treat the second click as a press that clears the selection.
        return !item.isValid();
    }
    return event->type() == QEvent::MouseButtonPress && !item.isValid();
}

void ListSelection::selectionChanged(const QItemSelection& selected) {
    if (!selected.isEmpty())
        m_lastSelected = itemOf(selected.indexes().constFirst());
    QItemSelectionModel* selection = m_view->selectionModel();
    if (selectedItems(selection).size() == 1)
        frameSelected();
    else
        scheduleReconcile();
}

// The framed item is the selected one while the list has the focus, and none without it.
void ListSelection::frameSelected() {
    QItemSelectionModel* selection = m_view->selectionModel();
    const QModelIndex item = selectedItems(selection).constFirst();
    const QModelIndex current = itemOf(selection->currentIndex());
    if (m_view->hasFocus() && current != item)
        selection->setCurrentIndex(item, QItemSelectionModel::NoUpdate);
    else if (!m_view->hasFocus() && current.isValid())
        selection->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
}

// Put right after the change that caused it is complete: a deselection followed at once by a new
// selection (how the accessibility bus selects in a single-selection list) needs no repair, and
// the selection model is never changed from inside its own handling of a model change.
void ListSelection::scheduleReconcile() {
    if (m_reconcilePending)
        return;
    m_reconcilePending = true;
    QMetaObject::invokeMethod(this, &ListSelection::reconcile, Qt::QueuedConnection);
}

void ListSelection::reconcile() {
    m_reconcilePending = false;
    QItemSelectionModel* selection = m_view->selectionModel();
    const QModelIndexList items = selectedItems(selection);
    const QModelIndex current = itemOf(selection->currentIndex());
    if (items.size() > 1) {
        select(items.contains(m_lastSelected) ? QModelIndex(m_lastSelected)
                                              : (items.contains(current) ? current : items.constFirst()));
    } else if (items.size() == 1) {
        frameSelected();
    } else if (current.isValid()) {
        select(current);
    } else if (m_lastSelected.isValid()) {
        select(m_lastSelected);
    }
}

// Qt reports the list itself as focused after its item, and only names the item again when the
// current item changes; a screen reader would announce an unnamed list instead of the choice.
void ListSelection::announceCurrent() {
    QItemSelectionModel* selection = m_view->selectionModel();
    const QModelIndex current = selection->currentIndex();
    if (!m_view->hasFocus() || !current.isValid())
        return;
    QSignalBlocker blocker(selection);
    selection->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    blocker.unblock();
    selection->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
}

void ListSelection::select(const QModelIndex& index) {
    constexpr QItemSelectionModel::SelectionFlags only =
        QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows;
    if (m_view->hasFocus())
        m_view->selectionModel()->setCurrentIndex(index, only);
    else
        m_view->selectionModel()->select(index, only);
}

int ListSelection::rowCount() const {
    return m_view->model()->rowCount(m_view->rootIndex());
}
