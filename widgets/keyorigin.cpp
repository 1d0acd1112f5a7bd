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
        // The X server repeats a held key as a release and a press of one time, which Qt takes for
        // a release and a new press when the press has not arrived yet as it reads the release (a
        // loaded machine): a press of its release's time is the key's repeat all the same. (A tool
        // that gives its keys no time, as Wayland's virtual keyboards may, gives them all time 0.)
        const bool repeatOfItsRelease = key->timestamp() != 0 && m_releasedAt.value(id) == key->timestamp();
        if (pressed && !key->isAutoRepeat() && !repeatOfItsRelease) {
            m_pressedIn.insert(id, window);
            return false;
        }
        if (type == QEvent::KeyRelease && !key->isAutoRepeat())
            m_releasedAt.insert(id, key->timestamp());
        if (m_pressedIn.value(id) == window)
            return false;
        // Taken, so that no shortcut acts on it, and dropped.
        event->accept();
        return true;
    }

private:
    QHash<quint32, QPointer<QWindow>> m_pressedIn;
    QHash<quint32, quint64> m_releasedAt;
};

} // namespace

void keepKeysInTheirWindow() {
    static QPointer<KeyOrigin> origin;
    if (!origin && qApp)
        qApp->installEventFilter(origin = new KeyOrigin(qApp));
}
