#include "config/modalform.h"

#include <QVariant>

ModalForm::ModalForm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {}

int ModalForm::exec() {
    return QDialog::exec() == mrOK ? mrOK : mrCancel;
}

void ModalForm::reject() {
    done(mrCancel);
}

void ModalForm::settle(QPoint screenPosition, QWidget* initialFocus) {
    // Parents come before their children, so that a control's own size is not overridden.
    QList<QWidget*> widgets{this};
    widgets += findChildren<QWidget*>();
    for (QWidget* widget : widgets) {
        const QVariant pixelSize = widget->property("fontPixelSize");
        if (!pixelSize.isValid())
            continue;
        QFont font = widget->font();
        font.setPixelSize(pixelSize.toInt());
        widget->setFont(font);
    }
    setFixedSize(size());
    move(screenPosition);
    m_initialFocus = initialFocus;
}

void ModalForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (m_initialFocus)
        m_initialFocus->setFocus();
}
