#pragma once

#include "widgets/modalform.h"

#include <memory>

namespace Ui {
class FileTypeForm;
}

// Asks for the extension of a file type: one to three characters, upper case. The caller may
// change the window title and the prompt (the copy command does).
class TFileTypeForm : public ModalForm {
    Q_OBJECT
public:
    explicit TFileTypeForm(QWidget* parent = nullptr);
    ~TFileTypeForm() override;

    void setPrompt(const QString& prompt);
    QString extension() const;

private:
    void BOKClick();

    std::unique_ptr<Ui::FileTypeForm> m_ui;
};
