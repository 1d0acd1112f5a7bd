#pragma once

#include "store/error.h"

#include <QMessageBox>
#include <QPointer>
#include <QString>

#include <functional>

// The application's message boxes, each over the window it belongs to and modal to that window
// alone, so that the service's other launch windows stay usable; a box that belongs to no window
// blocks them all.
namespace messages {

// While one lives, the boxes opened belong to `window`: a window's steps that run before the
// window manager may have activated it name it so, since another window may be the active one.
// Events handled while a box is open do not see it.
class OwnerScope {
public:
    explicit OwnerScope(QWidget* window);
    ~OwnerScope();
    OwnerScope(const OwnerScope&) = delete;
    OwnerScope& operator=(const OwnerScope&) = delete;

private:
    QPointer<QWidget> m_previous;
};

//: The title of the message boxes of the configuration window and its dialogs.
inline constexpr const char* ConfigurationCaption = QT_TRANSLATE_NOOP("messages", "Forkwise Configuration");
//: The title of the message box that asks before a file type or an application is removed.
inline constexpr const char* ConfirmationCaption = QT_TRANSLATE_NOOP("messages", "Confirmation");

// The application title, "Forkwise": the executable's name without directory and extension,
// first letter upper case, the rest lower case.
QString applicationTitle(const QString& executablePath);

// What a box's icon tells a sighted user, in words for a screen reader: "Error", "Warning"...
QString severity(QMessageBox::Icon icon);

QMessageBox::StandardButton show(const QString& text, const QString& caption, QMessageBox::Icon icon,
                                 QMessageBox::StandardButtons buttons = QMessageBox::Ok);
// Runs `action` from the event loop once no box is open, with `context` alive: at once when none
// is. A box's loop may run with the handler that opened it, and that handler's window, still
// below it, and such a window must outlive it: a box is window modal, so while one is open the
// user may answer another box first, or act in another window.
void whenNoBoxIsOpen(QObject* context, std::function<void()> action);
// A refusal of the configuration window or its dialogs: exclamation icon, OK.
void refuse(const QString& text);
// A question before a removal: only Yes goes on.
bool confirm(const QString& text);
// The error box: the error's message followed by ".", stop icon, OK, the application title.
void showError(const QString& message);

} // namespace messages

// Runs an event handler's body; an error it raises ends it and is shown in the error box.
template <class Body> void handled(Body&& body) {
    try {
        body();
    } catch (const ForkwiseError& error) {
        messages::showError(error.message());
    }
}
