#include "widgets/keyorigin.h"

#include <QApplication>
#include <QHash>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace {

class KeyOrigin : public QObject {
public:
    explicit KeyOrigin(QObject* parent) : QObject(parent) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride)
            return false;
        // Each key event reaches its window first, then the widget with the focus; shortcuts are
        // asked of the widget alone.
        QWindow* window = qobject_cast<QWindow*>(watched);
        if (!window && type == QEvent::ShortcutOverride)
            if (auto* widget = qobject_cast<QWidget*>(watched))
                window = widget->window()->windowHandle();
        if (!window)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        // The physical key, so that its repeats are known whatever its symbol means meanwhile.
        const quint32 id = key->nativeScanCode() ? key->nativeScanCode() : quint32(key->key());
        const bool pressed = type != QEvent::KeyRelease;
        if (pressed && !key->isAutoRepeat()) {
            m_pressedIn.insert(id, window);
            return false;
        }
        const bool here = m_pressedIn.value(id) == window;
        if (type == QEvent::KeyRelease && !key->isAutoRepeat())
            m_pressedIn.remove(id);
        if (here)
            return false;
        // Taken, so that no shortcut acts on it, and dropped.
        event->accept();
        return true;
    }

private:
    QHash<quint32, QPointer<QWindow>> m_pressedIn;
};

} // namespace

void keepKeysInTheirWindow() {
    static QPointer<KeyOrigin> origin;
    if (!origin && qApp)
        qApp->installEventFilter(origin = new KeyOrigin(qApp));
}
