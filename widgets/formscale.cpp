#include "widgets/formscale.h"

#include "widgets/titlebar.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QMargins>
#include <QScreen>
#include <QStyle>
#include <QVariant>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace formscale {

namespace {

constexpr const char* ScaleProperty = "forkwiseFormScale";
// The height in pixels of the windows' ordinary text (their buttons, fields and labels).
constexpr int DesignedTextPixels = 13;
constexpr double PointsPerInch = 72;
constexpr double DefaultDotsPerInch = 96;
// The widest border a window manager usually draws around a window, beside its title bar.
constexpr int BorderAllowance = 8;

QRect scaledRect(const QRect& rect, double scale) {
    // From the edges, so that two controls that meet at one edge still meet there.
    const int left = scaled(rect.left(), scale);
    const int top = scaled(rect.top(), scale);
    return {left, top, scaled(rect.left() + rect.width(), scale) - left,
            scaled(rect.top() + rect.height(), scale) - top};
}

QSize scaledSize(const QSize& size, double scale) {
    // The unbounded maximum stays unbounded.
    const auto length = [scale](int pixels) {
        return pixels >= QWIDGETSIZE_MAX ? QWIDGETSIZE_MAX : std::min(scaled(pixels, scale), QWIDGETSIZE_MAX);
    };
    return {length(size.width()), length(size.height())};
}

// The limits grow, the maximum first, so that the minimum never exceeds it.
void scaleSizeLimits(QWidget& widget, double scale) {
    if (widget.maximumSize() != QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX))
        widget.setMaximumSize(scaledSize(widget.maximumSize(), scale));
    if (widget.minimumSize() != QSize(0, 0))
        widget.setMinimumSize(scaledSize(widget.minimumSize(), scale));
}

// A view without an icon size of its own draws its icons at the style's small icon size.
QSize iconSizeOf(const QAbstractItemView& view) {
    if (view.iconSize().isValid())
        return view.iconSize();
    const int side = view.style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, &view);
    return {side, side};
}

void scaleIcons(QWidget& control, double scale) {
    if (auto* view = qobject_cast<QAbstractItemView*>(&control))
        view->setIconSize(scaledSize(iconSizeOf(*view), scale));
    else if (auto* combo = qobject_cast<QComboBox*>(&control))
        combo->setIconSize(scaledSize(combo->iconSize(), scale));
    else if (auto* button = qobject_cast<QAbstractButton*>(&control))
        button->setIconSize(scaledSize(button->iconSize(), scale));
}

// Room for the frame a window manager draws: it is not known before the window is shown, so room
// is kept for a title bar in the desktop's font, as high as the one Forkwise draws where the
// compositor draws none, and for borders.
QMargins frameAllowance() {
    return {BorderAllowance, TitleBar::barHeight(), BorderAllowance, BorderAllowance};
}

void scaleControls(QWidget& container, double scale) {
    for (QObject* object : container.children()) {
        auto* control = qobject_cast<QWidget*>(object);
        if (!control || control->isWindow())
            continue;
        scaleSizeLimits(*control, scale);
        control->setGeometry(scaledRect(control->geometry(), scale));
        scaleIcons(*control, scale);
        if (qobject_cast<QGroupBox*>(control))
            scaleControls(*control, scale);
    }
}

// How much larger than designed the windows are drawn for a desktop font `fontPixels` high.
double scaleForFont(double fontPixels) {
    // Qt draws a font at whole pixels; a font that rounds to the designed height reads as designed.
    return std::max(1.0, std::round(fontPixels) / DesignedTextPixels);
}

} // namespace

double desktopScale() {
    const QFont font = QApplication::font();
    if (font.pixelSize() > 0)
        return scaleForFont(font.pixelSize());
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double dotsPerInch = screen ? screen->logicalDotsPerInchY() : DefaultDotsPerInch;
    return scaleForFont(font.pointSizeF() * dotsPerInch / PointsPerInch);
}

double formScaleFor(const QWidget& form) {
    const double wanted = desktopScale();
    if (wanted <= 1)
        return 1;
    const QScreen* screen = form.screen();
    if (!screen || form.width() <= 0 || form.height() <= 0)
        return wanted;
    const QSize room = screen->availableGeometry().marginsRemoved(frameAllowance()).size();
    const double fitting =
        std::min(double(room.width()) / form.width(), double(room.height()) / form.height());
    return std::max(1.0, std::min(wanted, fitting));
}

int scaled(int pixels, double scale) {
    return int(std::lround(pixels * scale));
}

void scaleForm(QWidget& form, double scale) {
    if (scale == 1)
        return;
    form.setProperty(ScaleProperty, scale);
    scaleSizeLimits(form, scale);
    form.resize(scaledSize(form.size(), scale));
    scaleControls(form, scale);
}

QPoint keptOnScreen(const QWidget& window, QPoint position) {
    if (!window.screen())
        return position;
    const QRect area = window.screen()->availableGeometry();
    const QSize framed = window.size().grownBy(frameAllowance());
    return {std::max(area.left(), std::min(position.x(), area.right() + 1 - framed.width())),
            std::max(area.top(), std::min(position.y(), area.bottom() + 1 - framed.height()))};
}

double scaleOf(const QWidget& widget) {
    const QVariant scale = widget.window()->property(ScaleProperty);
    return scale.isValid() ? scale.toDouble() : 1;
}

} // namespace formscale
