#pragma once

#include <QWidget>

// A shaded background from black to one pure colour. It covers its parent's whole client area (all
// within the parent's contents margins), follows its size, lies beneath the parent's other controls
// and takes no input.
class TBackDrop : public QWidget {
    Q_OBJECT
    Q_PROPERTY(TDirection Direction READ Direction WRITE setDirection)
    Q_PROPERTY(TBackClrs Color READ Color WRITE setColor)

public:
    enum TDirection { bdUp, bdDown, bdLeft, bdRight, bdHorzIn, bdHorzOut, bdVertIn, bdVertOut };
    Q_ENUM(TDirection)
    enum TBackClrs { clRed, clLime, clYellow, clBlue, clFuchsia, clAqua, clWhite };
    Q_ENUM(TBackClrs)

    explicit TBackDrop(QWidget* parent = nullptr);

    TDirection Direction() const { return m_Direction; }
    // Both setters repaint at once while the backdrop is shown, even when the value is unchanged.
    void setDirection(TDirection direction);
    TBackClrs Color() const { return m_Color; }
    void setColor(TBackClrs color);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void watchParent();
    void fitToParent();
    void repaintNow();

    TBackClrs m_PaintColor = clBlue; // the colour painting reads; always equals m_Color
    TDirection m_Direction = bdUp;
    TBackClrs m_Color = clBlue;
    QWidget* m_watchedParent = nullptr;
};
