/*
 * Marks a focused scroll area with a highlight rectangle painted by a transparent child widget
 * laid over it. An event filter on the list drives it: changes of focus, size or children lead to
 * follow(), which realigns, shows or hides, and restacks the pane.
 */
#include "widgets/focusframe.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QPainter>
#include <QWidget>

namespace {

// A pane over the whole list that lets every mouse event through and paints only the frame.
class FocusFrame : public QWidget {
public:
    explicit FocusFrame(QAbstractScrollArea* list) : QWidget(list), m_list(list) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
        list->installEventFilter(this);
        follow();
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
        case QEvent::FocusIn:
        case QEvent::FocusOut:
        case QEvent::Resize:
        // A child added later is stacked above the pane, so follow() has to raise it again.
        case QEvent::ChildAdded:
            follow();
            break;
        default:
            break;
        }
        return false;
    }

    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        QPen pen(m_list->palette().color(QPalette::Active, QPalette::Highlight), Width);
        pen.setJoinStyle(Qt::MiterJoin);
        painter.setPen(pen);
        const int inset = m_list->frameWidth();
        const qreal half = Width / 2.0;
        // The pen is centred on its path, hence the extra half width: with a border of 1, the path
        // lies 2 pixels in and the stroke covers 1 to 3.
        painter.drawRect(QRectF(rect()).adjusted(inset + half, inset + half, -inset - half, -inset - half));
    }

private:
    static constexpr int Width = 2;

    void follow() {
        setGeometry(m_list->rect());
        setVisible(m_list->hasFocus());
        raise();
    }

    QAbstractScrollArea* m_list;
};

} // namespace

void showFocusFrame(QAbstractScrollArea* list) {
    new FocusFrame(list);
}
