/*
 * Fixes a dialog's geometry once and gives the focus back to the remembered control at every show.
 */
#include "config/modalform.h"

#include "platform/formsettings.h"

ModalForm::ModalForm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {}

int ModalForm::exec() {
    // Anything but mrOK, such as the 0 left when the dialog is merely hidden, becomes mrCancel.
    return QDialog::exec() == mrOK ? mrOK : mrCancel;
}

void ModalForm::reject() {
    done(mrCancel);
}

void ModalForm::settle(QPoint screenPosition, QWidget* initialFocus) {
    applyFormSettings(this);
    setFixedSize(size());
    move(screenPosition);
    m_initialFocus = initialFocus;
}

void ModalForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (m_initialFocus)
        m_initialFocus->setFocus();
}
