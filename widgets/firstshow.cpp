#include "widgets/firstshow.h"

#include "widgets/keyboardfocus.h"
#include "widgets/messages.h"

#include <QEvent>
#include <QWidget>

namespace {

// Watches its parent widget for the first show, then queues the handler and goes away.
class FirstShowWatcher : public QObject {
public:
    FirstShowWatcher(QWidget* widget, std::function<void()> handler)
        : QObject(widget), m_handler(std::move(handler)) {
        widget->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            // Without this, hiding and showing the widget again before the queued call runs would
            // queue a second one.
            watched->removeEventFilter(this);
            QMetaObject::invokeMethod(this, &FirstShowWatcher::run, Qt::QueuedConnection);
        }
        return false;
    }

private:
    void run() {
        const std::function<void()> handler = std::move(m_handler);
        deleteLater();
        auto* widget = static_cast<QWidget*>(parent());
        // The first key pressed acts, also where nothing would give the window the keyboard.
        takeKeyboardIfNoWindowHasIt(widget);
        const messages::OwnerScope boxesBelongToTheWidget(widget);
        handler();
    }

    std::function<void()> m_handler;
};

} // namespace

void runAfterFirstShow(QWidget* widget, std::function<void()> handler) {
    new FirstShowWatcher(widget, std::move(handler));
}
