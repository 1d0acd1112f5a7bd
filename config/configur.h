#pragma once

#include "store/configactions.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QPoint>
#include <QWidget>

#include <memory>

class AssocFile;
namespace Ui {
class ConfigureForm;
}

// The configuration window: file types on the left, the programs of the selected type on the
// right. Every change goes to the association file at once; there is no save step.
class TConfigureForm : public QWidget {
    Q_OBJECT

public:
    // `currentPairs` receives one line name=path for each program of the type shown on the right.
    explicit TConfigureForm(QByteArrayList& currentPairs, QWidget* parent = nullptr);
    ~TConfigureForm() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Initialise();
    void LFileListClick();
    void BTypeAddClick();
    void BTypeCopyClick();
    void BTypeRemoveClick();
    void LAppsListClick();
    void BAppAddClick();
    void BAppEditClick();
    void BAppRemoveClick();
    void BFinishClick();

    int dropTargetRow(int from, QPoint position) const;
    void moveSelectedProgram(int from, int to);
    void readSelectedType();
    void showShownPrograms();
    void showTypesAsStored();
    void showNoType();
    QByteArray listTypes(const QByteArray& typeList, const QByteArray& selected);
    void updateOpenWithRegistration();
    void setTypeButtonsEnabled(bool enabled);
    void setAppButtonsEnabled(bool enabled);
    void setAppsForCaption(const QByteArray& extension);
    QByteArray selectedExtension() const;
    bool refusedForMissingRoom() const;
    void reportChangedElsewhere(const QByteArray& extension);

    std::unique_ptr<Ui::ConfigureForm> m_ui;
    std::unique_ptr<AssocFile> m_assocFile;
    // The types and the shown type's section as the window last read or wrote them.
    configactions::Shown m_shown;
    QByteArrayList& m_currentPairs;
    int m_lastTypeIndex = -1;
};
