#pragma once

#include <QRect>
#include <QRegion>
#include <QString>
#include <QWidget>

class QAbstractButton;

// The title bar and thin frame Forkwise draws inside one of its windows where the compositor draws
// none. It lies across the top of the window, above the window's content, and shows the window's
// whole title and the buttons the window's flags ask for: minimize, close. It never offers
// maximize: Forkwise's windows have a fixed size. Dragging the bar moves the window. It looks
// active while its window is, follows the palette, and its buttons take no keyboard focus (the
// window's keys stay as they are). The frame is painted around the window's edge.
class TitleBar : public QWidget {
    Q_OBJECT
public:
    // The frame's width and the bar's height, in device-independent pixels.
    static constexpr int FrameWidth = 1;
    static int barHeight();

    // Makes the bar a child of `window`; the window's content area is left to the caller.
    explicit TitleBar(QWidget* window);

    // The title as drawn (elided only when even the window's whole width is too narrow) and where.
    QString shownTitle() const;
    QRect titleRect() const;
    // The bar's width that shows the whole title beside the buttons.
    int widthForWholeTitle() const;
    // The width that shows `title` whole in the bar's font, without buttons, also where a window
    // manager draws the bar.
    static int widthForTitle(const QString& title);
    QAbstractButton* minimizeButton() const { return m_minimize; }
    QAbstractButton* closeButton() const { return m_close; }

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // For a screen reader: the bar named by the window's title, and descriptions of its buttons
    // that name the window.
    void describe();
    void placeOnWindow();
    void placeButtons();
    // The window's edge, as wide as the frame.
    QRegion frameRegion() const;
    void paintFrame();
    // The part of the bar left of the buttons.
    int titleRoom() const;
    int buttonsWidth() const;

    QWidget* m_window;
    QAbstractButton* m_minimize = nullptr;
    QAbstractButton* m_close = nullptr;
};
