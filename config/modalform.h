#pragma once

#include <QDialog>
#include <QPoint>

// The results a dialog's modal showing returns.
enum ModalResult { mrOK = 1, mrCancel = 2 };

// What the configuration window's dialogs share: a fixed dialog frame with a title and no
// title-bar buttons, a fixed client size and screen position, and modal results 1 for OK
// and 2 for every other way of closing (Cancel, Escape, the window manager).
class ModalForm : public QDialog {
    Q_OBJECT
public:
    int exec() override;
    void reject() override;

protected:
    explicit ModalForm(QWidget* parent);
    // Completes the window description once its controls are set up: fixes the client size,
    // places the window, applies the settings Qt Designer cannot hold (platform/formsettings.h)
    // and names the control that has the focus whenever the dialog opens.
    void settle(QPoint screenPosition, QWidget* initialFocus);
    void closeWithOK() { done(mrOK); }
    void showEvent(QShowEvent* event) override;

private:
    QWidget* m_initialFocus = nullptr;
};
