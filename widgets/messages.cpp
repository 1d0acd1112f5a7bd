#include "widgets/messages.h"

#include "widgets/keyboardfocus.h"
#include "widgets/shownname.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <QPointer>

#include <utility>
#include <vector>

namespace {

// The window that the innermost OwnerScope names, if any.
QPointer<QWidget> scopedOwner;

// The boxes whose loop runs, and what waits for them all to end.
int openBoxes = 0;
std::vector<std::pair<QPointer<QObject>, std::function<void()>>> afterTheBoxes;

void runWhatWaitedForTheBoxes() {
    for (auto& [context, action] : std::exchange(afterTheBoxes, {}))
        if (context)
            QMetaObject::invokeMethod(context, std::move(action), Qt::QueuedConnection);
}

// The window a box belongs to: the one an OwnerScope names; else a dialog or box in front, which
// is where the user acts once it is active, and which blocks every other window before that; else
// the active window; else the program's visible window, for a box opened before the window manager
// activated any.
QWidget* ownerWindow() {
    if (scopedOwner)
        return scopedOwner->window();
    QWidget* active = QApplication::activeWindow();
    if (active && active->isModal())
        return active;
    if (QWidget* modal = QApplication::activeModalWidget();
        modal && modal->windowModality() == Qt::ApplicationModal)
        return modal;
    if (active)
        return active;
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows)
        if (window->isVisible() && window->windowType() != Qt::Popup && window->windowType() != Qt::ToolTip)
            return window;
    return nullptr;
}

} // namespace

namespace messages {

OwnerScope::OwnerScope(QWidget* window) : m_previous(scopedOwner) {
    scopedOwner = window;
}

OwnerScope::~OwnerScope() {
    scopedOwner = m_previous;
}

QString severity(QMessageBox::Icon icon) {
    switch (icon) {
    case QMessageBox::Critical:
        //: What a message box's icon shows, read by screen readers with the box: it reports an error.
        return QCoreApplication::translate("messages", "Error");
    case QMessageBox::Warning:
        //: What a message box's icon shows, read by screen readers with the box: it reports a warning, such
        //: as a refused input.
        return QCoreApplication::translate("messages", "Warning");
    case QMessageBox::Question:
        //: What a message box's icon shows, read by screen readers with the box: it reports a question.
        return QCoreApplication::translate("messages", "Question");
    case QMessageBox::Information:
        //: What a message box's icon shows, read by screen readers with the box: it reports a piece of
        //: information.
        return QCoreApplication::translate("messages", "Information");
    case QMessageBox::NoIcon:
        break;
    }
    return {};
}

QString applicationTitle(const QString& executablePath) {
    const QString name = QFileInfo(executablePath).fileName().section(QLatin1Char('.'), 0, 0);
    if (name.isEmpty())
        return name;
    return name.left(1).toUpper() + name.mid(1).toLower();
}

QMessageBox::StandardButton show(const QString& text, const QString& caption, QMessageBox::Icon icon,
                                 QMessageBox::StandardButtons buttons) {
    const QPointer<QWidget> owner = ownerWindow();
    // Names and paths in the text show the letters they are made of, as in the lists.
    QMessageBox box(icon, caption, shownText(text), buttons, owner);
    box.setWindowModality(owner ? Qt::WindowModal : Qt::ApplicationModal);
    box.setAccessibleDescription(severity(icon));
    const OwnerScope insideTheBox(nullptr);
    ++openBoxes;
    const auto answer = static_cast<QMessageBox::StandardButton>(box.exec());
    if (--openBoxes == 0)
        runWhatWaitedForTheBoxes();
    askForKeyboard(owner);
    return answer;
}

void whenNoBoxIsOpen(QObject* context, std::function<void()> action) {
    afterTheBoxes.emplace_back(context, std::move(action));
    if (openBoxes == 0)
        runWhatWaitedForTheBoxes();
}

void refuse(const QString& text) {
    show(text, QCoreApplication::translate("messages", ConfigurationCaption), QMessageBox::Warning);
}

bool confirm(const QString& text) {
    return show(text, QCoreApplication::translate("messages", ConfirmationCaption), QMessageBox::Question,
                QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

void showError(const QString& message) {
    show(message + QLatin1Char('.'), QCoreApplication::applicationName(), QMessageBox::Critical);
}

} // namespace messages
