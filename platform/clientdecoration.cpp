/*
 * Gives windows and dialogs a title bar and frame drawn by the program itself. A filter on the
 * application sees each widget's Show event, adds a bar to a window that qualifies and enlarges
 * the window around its content. The bar, as a direct child, also marks the window as done, so
 * showing it again adds nothing. The QApplication must exist before the filter is installed.
 */
#include "platform/clientdecoration.h"

#include "platform/titlebar.h"

#include <QApplication>
#include <QEvent>
#include <QLayout>
#include <QWidget>

namespace {

bool wantsDecoration(const QWidget& widget) {
    const Qt::WindowType type = widget.windowType();
    return (type == Qt::Window || type == Qt::Dialog) && !(widget.windowFlags() & Qt::FramelessWindowHint) &&
           !widget.findChild<TitleBar*>(QString(), Qt::FindDirectChildrenOnly);
}

// Makes room for the bar and the frame around the window's content. A layout keeps to the
// contents margins by itself; controls placed at fixed positions move by the margins.
void makeRoom(QWidget& window, const TitleBar& bar) {
    const QMargins room(TitleBar::FrameWidth, TitleBar::FrameWidth + TitleBar::barHeight(),
                        TitleBar::FrameWidth, TitleBar::FrameWidth);
    window.setContentsMargins(window.contentsMargins() + room);
    if (!window.layout()) {
        const QList<QWidget*> controls = window.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
        // The bar keeps its own place, and child windows are skipped because their positions are
        // not relative to this one. With a frame of 4 and a bar of 30, a control at (10, 10) moves
        // to (14, 44).
        for (QWidget* control : controls)
            if (control != &bar && !control->isWindow())
                control->move(control->pos() + QPoint(room.left(), room.top()));
    }
    QSize size = window.size() + QSize(room.left() + room.right(), room.top() + room.bottom());
    size.setWidth(std::max(size.width(), bar.widthForWholeTitle() + 2 * TitleBar::FrameWidth));
    // Equal limits mean a fixed size, which would hold back a plain resize, so the limits are
    // replaced too.
    if (window.minimumSize() == window.maximumSize())
        window.setFixedSize(size);
    else
        window.resize(size);
}

class Decorator : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto& widget = *static_cast<QWidget*>(watched);
            if (widget.isWindow() && wantsDecoration(widget)) {
                const auto* bar = new TitleBar(&widget);
                makeRoom(widget, *bar);
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void decorateWindowsOnClientSide() {
    qApp->installEventFilter(new Decorator(qApp));
}
