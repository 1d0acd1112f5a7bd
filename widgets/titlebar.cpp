#include "widgets/titlebar.h"

#include "widgets/accessibleroles.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

namespace {

// Room between the bar's edges, its buttons and its title.
constexpr int Padding = 8;
constexpr int ButtonMargin = 3;
constexpr int ButtonSpacing = 2;

// Shared by barHeight() and the constructor, so that the height is computed for the font the title
// is drawn in.
QFont titleFont() {
    QFont font = QApplication::font();
    font.setBold(true);
    return font;
}

QColor blend(const QColor& from, const QColor& to, qreal share) {
    return QColor::fromRgbF(from.redF() + (to.redF() - from.redF()) * share,
                            from.greenF() + (to.greenF() - from.greenF()) * share,
                            from.blueF() + (to.blueF() - from.blueF()) * share);
}

// An active window's bar in the selection colours, as the desktop's active title bars are; an
// inactive one in the window's own colours, its title subdued.
struct BarColours {
    QColor ground;
    QColor text;
    QColor frame;
};

// Names the palette group in each lookup, so that the colours follow `active` and not the
// palette's current group.
BarColours barColours(const QPalette& palette, bool active) {
    if (active) {
        const QColor ground = palette.color(QPalette::Active, QPalette::Highlight);
        return {ground, palette.color(QPalette::Active, QPalette::HighlightedText), ground.darker(130)};
    }
    const QColor ground = palette.color(QPalette::Inactive, QPalette::Window).darker(108);
    return {ground, blend(ground, palette.color(QPalette::Inactive, QPalette::WindowText), 0.6),
            palette.color(QPalette::Inactive, QPalette::Mid)};
}

// A flat button drawing its sign in the title's colour, shaded while the pointer is over it or it
// is pressed.
class TitleButton : public QAbstractButton {
public:
    enum class Sign { Minimize, Close };

    TitleButton(Sign sign, QWidget* bar) : QAbstractButton(bar), m_sign(sign) {
        // A click on the button leaves the keyboard focus where it was in the window.
        setFocusPolicy(Qt::NoFocus);
        // Makes Qt send the hover events that event() waits for.
        setAttribute(Qt::WA_Hover);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const BarColours colours = barColours(palette(), window()->isActiveWindow());
        if (isDown() || underMouse()) {
            QColor shade = colours.text;
            // The stronger shade wins when the button is both pressed and under the pointer.
            shade.setAlphaF(isDown() ? 0.35 : 0.18);
            painter.setPen(Qt::NoPen);
            painter.setBrush(shade);
            painter.drawRoundedRect(QRectF(rect()), 3, 3);
        }
        QPen pen(colours.text, 1.5);
        pen.setCapStyle(Qt::RoundCap);
        painter.setPen(pen);
        // The sign is a centred square: a button of 20 by 20 gives a side of 7.2, from 6.4 to
        // 13.6. The cross uses its diagonals and the minimize sign its bottom edge, so both stand
        // on the same line.
        const qreal side = std::min(width(), height()) * 0.36;
        const QRectF sign(QPointF(width() - side, height() - side) / 2, QSizeF(side, side));
        if (m_sign == Sign::Close) {
            painter.drawLine(sign.topLeft(), sign.bottomRight());
            painter.drawLine(sign.topRight(), sign.bottomLeft());
        } else {
            painter.drawLine(sign.bottomLeft(), sign.bottomRight());
        }
    }

    bool event(QEvent* event) override {
        if (event->type() == QEvent::HoverEnter || event->type() == QEvent::HoverLeave)
            update();
        return QAbstractButton::event(event);
    }

private:
    Sign m_sign;
};

// `untitled` describes the button of a window without a title, `titled` (with %1) one with a title.
QString describedFor(const QString& untitled, const QString& titled, const QString& title) {
    return title.isEmpty() ? untitled : titled.arg(title);
}

} // namespace

// A font height of 17 gives a bar of 33.
int TitleBar::barHeight() {
    return QFontMetrics(titleFont()).height() + 2 * Padding;
}

TitleBar::TitleBar(QWidget* window) : QWidget(window), m_window(window) {
    setFont(titleFont());
    // paintEvent() fills the whole bar, so Qt need not clear it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
    installAccessibleRoles();
    setProperty("accessibleRole", QStringLiteral("titlebar"));
    const Qt::WindowFlags flags = window->windowFlags();
    // A button whose flag is missing is not created; the methods below test the pointers before
    // using them.
    if (flags & Qt::WindowMinimizeButtonHint) {
        m_minimize = new TitleButton(TitleButton::Sign::Minimize, this);
        //: The minimize button of the title bar Forkwise draws where the compositor draws none, as screen
        //: readers name it.
        m_minimize->setAccessibleName(QCoreApplication::translate("TitleBar", "Minimize"));
        connect(m_minimize, &QAbstractButton::clicked, window, &QWidget::showMinimized);
    }
    if (flags & Qt::WindowCloseButtonHint) {
        m_close = new TitleButton(TitleButton::Sign::Close, this);
        //: The close button of the title bar Forkwise draws where the compositor draws none, as screen
        //: readers name it.
        m_close->setAccessibleName(QCoreApplication::translate("TitleBar", "Close"));
        connect(m_close, &QAbstractButton::clicked, window, &QWidget::close);
    }
    describe();
    window->installEventFilter(this);
    // Comes after the buttons are created, since it places them too.
    placeOnWindow();
    raise();
    // A child added to a window that is already visible stays hidden until it is shown.
    show();
}

// Used both for measuring in titleRect() and for drawing, so that a shortened title is centred by
// its shortened width.
QString TitleBar::shownTitle() const {
    const QString title = m_window->windowTitle();
    const int room = titleRoom() - 2 * Padding;
    if (fontMetrics().horizontalAdvance(title) <= room)
        return title;
    return fontMetrics().elidedText(title, Qt::ElideRight, room);
}

// Centred on the bar where the buttons leave room for that; otherwise centred left of them.
QRect TitleBar::titleRect() const {
    const int textWidth = fontMetrics().horizontalAdvance(shownTitle());
    const int room = titleRoom();
    const int centredLeft = (width() - textWidth) / 2;
    // Example: in a bar 300 wide whose buttons take 59, the room is 241. A title of 100 starts at
    // 100, as 208 fits. A title of 200 would start at 50 and need 258, so it starts at 20, centred
    // in the room.
    const int left = centredLeft + textWidth + Padding <= room ? centredLeft : (room - textWidth) / 2;
    return QRect(std::max(left, Padding), 0, textWidth, height());
}

int TitleBar::widthForWholeTitle() const {
    return widthForTitle(m_window->windowTitle()) + buttonsWidth();
}

int TitleBar::widthForTitle(const QString& title) {
    return QFontMetrics(titleFont()).horizontalAdvance(title) + 2 * Padding;
}

int TitleBar::titleRoom() const {
    return width() - buttonsWidth();
}

int TitleBar::buttonsWidth() const {
    const int buttons = (m_minimize ? 1 : 0) + (m_close ? 1 : 0);
    if (buttons == 0)
        return 0;
    // The buttons are squares as high as the bar allows: a height of 33 gives 27, so two buttons
    // take 54 + 2 + 3 = 59 and one takes 30. This must agree with placeButtons().
    const int side = height() - 2 * ButtonMargin;
    return buttons * side + (buttons - 1) * ButtonSpacing + ButtonMargin;
}

void TitleBar::describe() {
    const QString title = m_window->windowTitle();
    setAccessibleName(title);
    if (m_minimize)
        m_minimize->setAccessibleDescription(
            //: What the minimize button does, as screen readers say it, for a window without a title.
            describedFor(
                QCoreApplication::translate("TitleBar", "Minimizes the window"),
                //: What the minimize button does, as screen readers say it: %1 is the window's title.
                QCoreApplication::translate("TitleBar", "Minimizes %1"), title));
    if (m_close)
        m_close->setAccessibleDescription(
            //: What the close button does, as screen readers say it, for a window without a title.
            describedFor(QCoreApplication::translate("TitleBar", "Closes the window"),
                         //: What the close button does, as screen readers say it: %1 is the window's title.
                         QCoreApplication::translate("TitleBar", "Closes %1"), title));
}

void TitleBar::placeOnWindow() {
    setGeometry(FrameWidth, FrameWidth, m_window->width() - 2 * FrameWidth, barHeight());
    // Qt holds back the resize event of a hidden widget and sends none for an unchanged size, so
    // the buttons are placed here without waiting for it.
    placeButtons();
}

void TitleBar::placeButtons() {
    const int side = height() - 2 * ButtonMargin;
    int right = width() - ButtonMargin;
    // Runs from the right edge leftwards, so a missing close button leaves its place to the
    // minimize button. In a bar of 300 by 33, close starts at 270 and minimize at 241, where the
    // title's room ends.
    for (QAbstractButton* button : {m_close, m_minimize}) {
        if (!button)
            continue;
        button->setGeometry(right - side, ButtonMargin, side, side);
        right -= side + ButtonSpacing;
    }
}

bool TitleBar::event(QEvent* event) {
    switch (event->type()) {
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate:
        // The colours depend on whether the window is active; the buttons lying on the bar are
        // repainted with it.
        update();
        break;
    case QEvent::Resize:
        placeButtons();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

bool TitleBar::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_window) {
        switch (event->type()) {
        case QEvent::Resize:
            placeOnWindow();
            break;
        case QEvent::WindowTitleChange:
            describe();
            update();
            break;
        case QEvent::WindowActivate:
        case QEvent::WindowDeactivate:
            // The frame belongs to the window and not to the bar, so the bar's own update() does
            // not reach it.
            m_window->update(frameRegion());
            break;
        // Painted before the window's own painting, which leaves its frame alone: the window's
        // content lies within the frame.
        case QEvent::Paint:
            // Qt lets a widget be painted only while it handles its paint event, so the frame is
            // drawn from within the window's.
            paintFrame();
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TitleBar::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    // The handle is null until the native window exists. The window system carries out the move,
    // which also works where a program may not position its own windows, as on Wayland.
    if (QWindow* handle = m_window->windowHandle())
        handle->startSystemMove();
    event->accept();
}

void TitleBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const BarColours colours = barColours(palette(), m_window->isActiveWindow());
    painter.fillRect(rect(), colours.ground);
    painter.setPen(colours.text);
    // Left alignment is enough, since titleRect() is already centred and as wide as the text.
    painter.drawText(titleRect(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shownTitle());
}

// The window's outline less its inside: four strips, each FrameWidth thick, which the bar's
// geometry leaves uncovered.
QRegion TitleBar::frameRegion() const {
    const QRect edge = m_window->rect();
    return QRegion(edge).subtracted(edge.adjusted(FrameWidth, FrameWidth, -FrameWidth, -FrameWidth));
}

void TitleBar::paintFrame() {
    QPainter painter(m_window);
    const BarColours colours = barColours(palette(), m_window->isActiveWindow());
    for (const QRect& strip : frameRegion())
        painter.fillRect(strip, colours.frame);
}
