#include "widgets/clientdecoration.h"

#include "widgets/titlebar.h"

#include <QApplication>
#include <QEvent>
#include <QLayout>
#include <QWidget>

namespace {

bool wantsDecoration(const QWidget& widget) {
    const Qt::WindowType type = widget.windowType();
    return (type == Qt::Window || type == Qt::Dialog) && !(widget.windowFlags() & Qt::FramelessWindowHint);
}

// Makes room for the bar and the frame around the window's content. A layout keeps to the
// contents margins by itself; controls placed at fixed positions move by the margins.
void makeRoom(QWidget& window, const TitleBar& bar) {
    const QMargins room(TitleBar::FrameWidth, TitleBar::FrameWidth + TitleBar::barHeight(),
                        TitleBar::FrameWidth, TitleBar::FrameWidth);
    window.setContentsMargins(window.contentsMargins() + room);
    if (!window.layout()) {
        const QList<QWidget*> controls = window.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
        for (QWidget* control : controls)
            if (control != &bar && !control->isWindow())
                control->move(control->pos() + QPoint(room.left(), room.top()));
    }
    const QSize size = window.size() + QSize(room.left() + room.right(), room.top() + room.bottom());
    if (window.minimumSize() == window.maximumSize())
        window.setFixedSize(size);
    else
        window.resize(size);
}

// A window too narrow for its whole title beside the bar's buttons grows to fit it, whenever it is
// sized (a message box sizes itself to its text as it is shown) or retitled: fixed-size windows stay
// fixed, the controls keep their places, a layout spreads across.
void fitWholeTitle(QWidget& window, const TitleBar& bar) {
    const int needed = bar.widthForWholeTitle() + 2 * TitleBar::FrameWidth;
    if (window.width() >= needed)
        return;
    if (window.minimumWidth() == window.maximumWidth())
        window.setFixedWidth(needed);
    else
        window.setMinimumWidth(needed);
}

class Decorator : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if ((type != QEvent::Show && type != QEvent::Resize && type != QEvent::WindowTitleChange) ||
            !watched->isWidgetType())
            return false;
        auto& widget = *static_cast<QWidget*>(watched);
        if (!widget.isWindow())
            return false;
        if (const TitleBar* bar = widget.findChild<TitleBar*>(QString(), Qt::FindDirectChildrenOnly)) {
            fitWholeTitle(widget, *bar);
        } else if (type == QEvent::Show && wantsDecoration(widget)) {
            const auto* newBar = new TitleBar(&widget);
            makeRoom(widget, *newBar);
            fitWholeTitle(widget, *newBar);
        }
        return false;
    }
};

} // namespace

void decorateWindowsOnClientSide() {
    qApp->installEventFilter(new Decorator(qApp));
}
