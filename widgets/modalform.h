#pragma once

#include <QDialog>
#include <QPoint>

class QEventLoop;
class QLineEdit;

// The results a dialog's modal showing returns.
enum ModalResult { mrOK = 1, mrCancel = 2 };

// What the configuration window's dialogs share: a fixed dialog frame with a title and no
// title-bar buttons, a fixed client size and screen position, and modal results 1 for OK
// and 2 for every other way of closing (Cancel, Escape, the window manager).
//
// An answered form is not hidden at once: it stays shown, and modal, until the next form of the
// sequence has its first frame on the screen, or until it is destroyed. The compositor then
// moves the keyboard from dialog to dialog and never to the window below in between. Were it
// to give that window the keyboard, Qt's Wayland plugin (6.4) would ask for the window's
// activation, and a compositor that receives the request after the next dialog took the focus
// (sway) marks the window urgent. A message box shown between two forms opens over the answered
// one, and a form shown again after a refusal is still there.
class ModalForm : public QDialog {
    Q_OBJECT
public:
    ~ModalForm() override;
    // Shows the form modal to the window it belongs to (without one, to the application), with
    // the focus on its initial control, until it is answered; the form then still shows.
    int exec() override;
    // Takes the answer and ends exec(), without hiding the form; outside exec() it hides the form.
    void done(int result) override;
    void reject() override;
    // Hidden while it waits for its answer (by other means than being answered), the form is
    // answered with Cancel, as any dialog is.
    void setVisible(bool visible) override;
    // The width a form needs for the whole of `title` on a window manager's bar; a form is never
    // narrower.
    static int widthForWholeTitle(const QString& title);

protected:
    explicit ModalForm(QWidget* parent);
    // Completes the window description once its controls are set up: fixes the client size,
    // places the window, applies the settings Qt Designer cannot hold (widgets/formsettings.h)
    // and names the control that has the focus whenever the dialog opens.
    void settle(QPoint screenPosition, QWidget* initialFocus);
    void closeWithOK() { done(mrOK); }
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void focusInitialControl();
    // Whether a focus event of the initial control is held back.
    bool initialControlFocusIn(Qt::FocusReason reason);
    // Whether a field's focus event was handled here.
    bool fieldFocusIn(QLineEdit& field, Qt::FocusReason reason);
    void returnKeyboardToParent();
    void keepTitleWhole();
    // Hides the answered forms other than this one.
    void hideAnsweredForms();

    QWidget* m_initialFocus = nullptr;
    QEventLoop* m_loop = nullptr;
    bool m_answered = false;
    bool m_settled = false;
    // Shown and not yet active since: the initial control's first focus selects a field's text.
    bool m_opening = false;
};
