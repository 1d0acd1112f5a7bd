/*
 * Paints a gradient behind its siblings over the parent's contents rectangle. An event filter on
 * the parent and the widget's own events both lead to fitToParent, while the setters store a value
 * and repaint at once if the widget is visible. paintEvent has gradient::paint work out the bands
 * and fills each one.
 */
#include "launch/backdrop.h"

#include "launch/gradient.h"

#include <QEvent>
#include <QPainter>

// paintEvent indexes the table with m_Direction, so the last direction must be its last entry.
static_assert(TBackDrop::bdVertOut + 1 == int(gradient::directionShapes.size()));

TBackDrop::TBackDrop(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
    // During the base constructor the event override is not yet in force, so the first parent is
    // watched here.
    watchParent();
}

void TBackDrop::setDirection(TDirection direction) {
    m_Direction = direction;
    repaintNow();
}

void TBackDrop::setColor(TBackClrs color) {
    m_Color = color;
    m_PaintColor = color;
    repaintNow();
}

void TBackDrop::repaintNow() {
    if (isVisible())
        repaint();
}

bool TBackDrop::event(QEvent* event) {
    switch (event->type()) {
    case QEvent::ParentChange:
        watchParent();
        break;
    // Bounds set from outside (a window description stores some) give way to the parent's area.
    case QEvent::Move:
    case QEvent::Resize:
        // setGeometry brings further such events; the comparison in fitToParent ends the chain.
        fitToParent();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

bool TBackDrop::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_watchedParent &&
        (event->type() == QEvent::Resize || event->type() == QEvent::ContentsRectChange))
        fitToParent();
    return QWidget::eventFilter(watched, event);
}

void TBackDrop::watchParent() {
    if (m_watchedParent)
        m_watchedParent->removeEventFilter(this);
    m_watchedParent = parentWidget();
    if (!m_watchedParent)
        return;
    m_watchedParent->installEventFilter(this);
    lower();
    fitToParent();
}

void TBackDrop::fitToParent() {
    if (m_watchedParent && geometry() != m_watchedParent->contentsRect())
        setGeometry(m_watchedParent->contentsRect());
}

void TBackDrop::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    gradient::paint(gradient::directionShapes[m_Direction], gradient::backColour(m_PaintColor), size(),
                    [&painter](const gradient::BandFill& band) { painter.fillRect(band.rect, band.colour); });
}
