#pragma once

#include <QObject>
#include <QPersistentModelIndex>

class QAbstractItemView;
class QItemSelection;

// The selection rule of every list in the windows, so that mouse, keyboard and the accessibility
// bus all act on what is highlighted:
// - while the list has the focus, the current (framed) item is the selected one; without the focus
//   no item is framed, as Qt would otherwise report that item as focused to screen readers. A
//   selection made another way (the accessibility bus, the selection model) moves the frame too;
// - once a list has a selection it keeps one while it holds items: a click on its blank part,
//   Ctrl+click, Ctrl+Space or a deselection through the bus only leave it where it is;
// - a list entered with no selection shows no frame; the first arrow key, Home, End or Space
//   selects an item (the first one, or the last for End), so no keystroke is lost on an item
//   that only looked chosen;
// - the list shows a focus frame while it has the keyboard focus (`showFocusFrame`);
// - a double click anywhere in the list is reported once, by doubleClicked(), so that the window
//   acts on the selected item whether the pointer was on an item or on the blank part.
// The view must have its model before the rule is applied; the rule lives as long as the view.
class ListSelection : public QObject {
    Q_OBJECT
public:
    static ListSelection* apply(QAbstractItemView* view);

signals:
    void doubleClicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit ListSelection(QAbstractItemView* view);

    bool viewEvent(QEvent* event);
    bool viewportEvent(QEvent* event);
    void selectionChanged(const QItemSelection& selected);
    void scheduleReconcile();
    void reconcile();
    void announceCurrent();
    void frameSelected();
    void select(const QModelIndex& index);
    int rowCount() const;

    QAbstractItemView* m_view;
    // The same view and its viewport, as the objects that events are sent to.
    QObject* m_viewObject;
    QObject* m_viewport;
    // The item selected last, kept to tell which one of two selections is the newer.
    QPersistentModelIndex m_lastSelected;
    bool m_reconcilePending = false;
};
