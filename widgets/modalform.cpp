#include "widgets/modalform.h"

#include "widgets/formscale.h"
#include "widgets/formsettings.h"
#include "widgets/keyboardfocus.h"
#include "widgets/keyorigin.h"
#include "widgets/lineeditaccessible.h"
#include "widgets/titlebar.h"

#include <QApplication>
#include <QEventLoop>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPointer>
#include <QWindow>

#include <utility>

ModalForm::ModalForm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    installLineEditAccessible();
    keepKeysInTheirWindow();
    // Modal to the window it belongs to alone, so that a process's other windows stay usable.
    setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
}

ModalForm::~ModalForm() {
    if (m_loop)
        m_loop->exit();
    if (isVisible()) {
        hide();
        returnKeyboardToParent();
    }
}

int ModalForm::exec() {
    setResult(0);
    m_answered = false;
    // Shown again after a refusal: the box that refused is gone.
    if (isVisible()) {
        focusInitialControl();
        askForKeyboard(this);
    } else {
        show();
    }
    QEventLoop loop;
    m_loop = &loop;
    const QPointer<ModalForm> guard(this);
    loop.exec(QEventLoop::DialogExec);
    if (!guard)
        return mrCancel;
    m_loop = nullptr;
    m_answered = true;
    return result() == mrOK ? mrOK : mrCancel;
}

void ModalForm::done(int result) {
    // Shown without exec(), a form is answered as any dialog is: it closes.
    if (!m_loop) {
        QDialog::done(result);
        return;
    }
    const QPointer<ModalForm> guard(this);
    setResult(result);
    if (m_loop)
        m_loop->exit();
    if (result == Accepted)
        emit accepted();
    else if (result == Rejected)
        emit rejected();
    if (guard)
        emit finished(result);
}

void ModalForm::reject() {
    done(mrCancel);
}

void ModalForm::setVisible(bool visible) {
    QDialog::setVisible(visible);
    if (!visible && m_loop)
        m_loop->exit();
}

void ModalForm::settle(QPoint screenPosition, QWidget* initialFocus) {
    applyFormSettings(this);
    setFixedSize(size());
    m_settled = true;
    keepTitleWhole();
    move(formscale::keptOnScreen(*this, screenPosition));
    m_initialFocus = initialFocus;
    if (m_initialFocus)
        m_initialFocus->installEventFilter(this);
    for (QLineEdit* field : findChildren<QLineEdit*>())
        if (field != m_initialFocus)
            field->installEventFilter(this);
}

// A window manager draws the title on a bar as wide as the window, beside the window's icon and its
// buttons (a dialog asks for none, and openbox draws three anyway), in sizes of its own that do not
// follow the program's font: room for four of about 26 pixels each.
int ModalForm::widthForWholeTitle(const QString& title) {
    constexpr int IconAndButtons = 4 * 26 + 3 * 2;
    return TitleBar::widthForTitle(title) + IconAndButtons;
}

// A translated title longer than the designed window allows would be cut on the window manager's
// bar: the window grows to fit it, its controls in place.
void ModalForm::keepTitleWhole() {
    const int needed = widthForWholeTitle(windowTitle());
    if (width() < needed)
        setFixedWidth(needed);
}

bool ModalForm::event(QEvent* event) {
    if (event->type() == QEvent::WindowTitleChange && m_settled)
        keepTitleWhole();
    return QDialog::event(event);
}

void ModalForm::focusInitialControl() {
    if (m_initialFocus)
        m_initialFocus->setFocus();
}

void ModalForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    m_opening = true;
    focusInitialControl();
    windowHandle()->installEventFilter(this);
}

// The frame of an expose is on its way to the screen once the expose has been handled: the
// answered forms are hidden after it.
bool ModalForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (watched == m_initialFocus && initialControlFocusIn(reason))
            return true;
        if (auto* field = qobject_cast<QLineEdit*>(watched))
            return fieldFocusIn(*field, reason);
    }
    if (watched == windowHandle() && event->type() == QEvent::Expose && windowHandle()->isExposed())
        QMetaObject::invokeMethod(this, &ModalForm::hideAnsweredForms, Qt::QueuedConnection);
    return QDialog::eventFilter(watched, event);
}

// Qt gives the initial control a focus event of its own as the dialog shows, while the window is
// not yet active, and a field then selects its text; screen readers announce that selection before
// the dialog and its field. The control takes the focus once the dialog is active instead, and a
// field's text is selected after the field is reported as focused, as the dialog opened with it.
bool ModalForm::initialControlFocusIn(Qt::FocusReason reason) {
    if (!isActiveWindow())
        return true;
    if (std::exchange(m_opening, false) && reason == Qt::ActiveWindowFocusReason)
        if (auto* field = qobject_cast<QLineEdit*>(m_initialFocus))
            QMetaObject::invokeMethod(field, &QLineEdit::selectAll, Qt::QueuedConnection);
    return false;
}

// A field entered with Tab, Shift+Tab or its access key selects its text as it takes the focus,
// before the focus is reported, and a screen reader then reads the text twice, once as a selection
// before the field. The field takes the focus as for any other reason, and its text is selected
// once the focus has been reported.
bool ModalForm::fieldFocusIn(QLineEdit& field, Qt::FocusReason reason) {
    if (reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason && reason != Qt::ShortcutFocusReason)
        return false;
    QFocusEvent plain(QEvent::FocusIn, Qt::OtherFocusReason);
    QCoreApplication::sendEvent(&field, &plain);
    if (!field.hasSelectedText() && field.inputMask().isEmpty())
        QMetaObject::invokeMethod(&field, &QLineEdit::selectAll, Qt::QueuedConnection);
    return true;
}

// The last form of a sequence is gone: the window below gets the keyboard.
void ModalForm::returnKeyboardToParent() {
    QWidget* below = parentWidget() ? parentWidget()->window() : nullptr;
    if (!below || !below->isVisible())
        return;
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows)
        if (window != this && qobject_cast<ModalForm*>(window) && window->isVisible())
            return;
    askForKeyboard(below);
}

void ModalForm::hideAnsweredForms() {
    bool hidden = false;
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows) {
        auto* form = qobject_cast<ModalForm*>(window);
        if (form && form != this && form->m_answered && form->isVisible()) {
            form->hide();
            hidden = true;
        }
    }
    // On X without a window manager, the keyboard leaves with the form that had it.
    if (hidden && isVisible())
        askForKeyboard(this);
}
