#pragma once

#include "widgets/modalform.h"

#include <QString>

#include <memory>

namespace Ui {
class AppSelectForm;
}

// Asks for a program's display name and, through the drive, directory and file pickers, for its
// program file. It opens where the previous one was left.
class TAppSelectForm : public ModalForm {
    Q_OBJECT
public:
    explicit TAppSelectForm(QWidget* parent = nullptr);
    ~TAppSelectForm() override;

    // At most the first 255 bytes of the name field (never a part of a character). A name given
    // by setAppName and not typed over is given back as it was given.
    QString appName() const;
    // The field shows the name as the lists show it (shownName).
    void setAppName(const QString& name);
    // The selected program file's full path; empty when none is selected.
    QString fileName() const;
    // Moves the pickers to `path` and selects it; raises "Invalid file name - <path>" for a file
    // that does not exist, the input/output error for a directory that cannot be entered.
    void setFileName(const QString& path);

private:
    void LBFilenameChange();
    void BOKClick();

    std::unique_ptr<Ui::AppSelectForm> m_ui;
    // The name the name field took from a desktop entry, while it may follow the next one.
    QString m_takenName;
    // The name setAppName gave, and the text the field shows for it.
    QString m_givenName;
    QString m_givenShown;
};
