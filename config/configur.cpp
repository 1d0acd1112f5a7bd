#include "config/configur.h"

#include "config/appcfg.h"
#include "config/filetype.h"
#include "config/listboxentries.h"
#include "platform/firstshow.h"
#include "platform/formsettings.h"
#include "platform/messages.h"
#include "platform/openwith.h"
#include "store/assocfile.h"
#include "store/bytes.h"
#include "store/typelist.h"
#include "ui_configur.h"

#include <QFile>

#include <functional>

namespace {

constexpr qsizetype ExtensionLength = 3;
constexpr qsizetype TextLimit = 255;

QByteArray extensionText(const TFileTypeForm& dialog) {
    return dialog.extension().toLatin1().left(ExtensionLength);
}

QByteArray appNameText(const TAppSelectForm& dialog) {
    return bytes::cut(dialog.appName().toUtf8(), TextLimit);
}

QByteArray appPathText(const TAppSelectForm& dialog) {
    return QFile::encodeName(dialog.fileName());
}

QString decoded(const QByteArray& text) {
    return QString::fromUtf8(text);
}

// Why a program cannot be stored under `name` with `path`, or nothing when it can. A name with
// "=" would read back cut at it; a longer line would read back cut short.
QString storageRefusal(const QByteArray& name, const QByteArray& path) {
    if (name.contains('='))
        return QStringLiteral("An application name cannot contain \"=\".");
    if (name.size() + 1 + path.size() > TextLimit)
        return QStringLiteral("The application name and path together may not be longer than %1 characters.")
            .arg(TextLimit);
    return {};
}

// Shows the application dialog until OK brings input that `refusal` accepts; false on Cancel.
// A refused input stays in the dialog.
bool showAppDialog(TAppSelectForm& dialog,
                   const std::function<QString(const QByteArray& name, const QByteArray& path)>& refusal) {
    for (;;) {
        if (dialog.exec() != mrOK)
            return false;
        const QString why = refusal(appNameText(dialog), appPathText(dialog));
        if (why.isEmpty())
            return true;
        messages::refuse(why);
    }
}

QByteArray pairLine(const QByteArray& name, const QByteArray& path) {
    return name + '=' + path;
}

} // namespace

TConfigureForm::TConfigureForm(QByteArrayList& currentPairs, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      m_ui(std::make_unique<Ui::ConfigureForm>()), m_currentPairs(currentPairs) {
    m_ui->setupUi(this);
    applyFormSettings(this);
    setFixedSize(size());
    m_ui->L01->adjustSize();
    m_ui->LAppsFor->adjustSize();
    m_ui->LHelp->adjustSize();
    m_ui->LFileList->setFocus();
    listbox::keepSelection(m_ui->LFileList);
    listbox::keepSelection(m_ui->LAppsList);

    connect(m_ui->LFileList, &QListWidget::itemSelectionChanged, this, &TConfigureForm::LFileListClick);
    connect(m_ui->BTypeAdd, &QPushButton::clicked, this, &TConfigureForm::BTypeAddClick);
    connect(m_ui->BTypeCopy, &QPushButton::clicked, this, &TConfigureForm::BTypeCopyClick);
    connect(m_ui->BTypeRemove, &QPushButton::clicked, this, &TConfigureForm::BTypeRemoveClick);
    connect(m_ui->LAppsList, &QListWidget::itemSelectionChanged, this, &TConfigureForm::LAppsListClick);
    connect(m_ui->BAppAdd, &QPushButton::clicked, this, &TConfigureForm::BAppAddClick);
    connect(m_ui->BAppEdit, &QPushButton::clicked, this, &TConfigureForm::BAppEditClick);
    connect(m_ui->BAppRemove, &QPushButton::clicked, this, &TConfigureForm::BAppRemoveClick);
    connect(m_ui->BFinish, &QPushButton::clicked, this, &TConfigureForm::BFinishClick);
    runAfterFirstShow(this, [this] { handled([this] { Initialise(); }); });
}

TConfigureForm::~TConfigureForm() = default;

void TConfigureForm::Initialise() {
    m_assocFile = std::make_unique<AssocFile>();
    m_lastTypeIndex = -1;
    m_typeList = typelist::load(*m_assocFile);
    handled([this] { openwith::updateRegistration(*m_assocFile); });
    const QByteArrayList names = typelist::typeNames(m_typeList);
    if (names.isEmpty())
        return;
    for (const QByteArray& name : names)
        listbox::addEntry(m_ui->LFileList, name);
    listbox::selectQuietly(m_ui->LFileList, 0);
    readSelectedType();
    setTypeButtonsEnabled(true);
}

void TConfigureForm::LFileListClick() {
    handled([this] {
        const int row = listbox::selectedRow(m_ui->LFileList);
        if (row < 0 || row == m_lastTypeIndex)
            return;
        showSelectedType();
    });
}

void TConfigureForm::BTypeAddClick() {
    handled([this] {
        if (refusedForMissingRoom())
            return;
        TFileTypeForm typeDialog(this);
        if (typeDialog.exec() != mrOK)
            return;
        TAppSelectForm appDialog(this);
        if (!showAppDialog(appDialog, storageRefusal))
            return;
        const QByteArray extension = extensionText(typeDialog);
        const QByteArray name = appNameText(appDialog);
        const QByteArray path = appPathText(appDialog);

        m_assocFile->WriteValue(extension, name, path);
        listbox::addEntry(m_ui->LFileList, extension);
        listbox::selectQuietly(m_ui->LFileList, listbox::find(m_ui->LFileList, extension));
        showSelectedType();
        typelist::appendCode(m_typeList, extension, *m_assocFile);
        handled([this] { openwith::updateRegistration(*m_assocFile); });
        setTypeButtonsEnabled(true);
    });
}

void TConfigureForm::BTypeCopyClick() {
    handled([this] {
        if (refusedForMissingRoom())
            return;
        TFileTypeForm dialog(this);
        dialog.setWindowTitle(QStringLiteral("Copy file type"));
        dialog.setPrompt(QStringLiteral("Enter extension of duplicate file type:"));
        QByteArray extension;
        for (;;) {
            const int result = dialog.exec();
            extension = extensionText(dialog);
            if (result != mrOK)
                return;
            if (listbox::find(m_ui->LFileList, extension) < 0)
                break;
            messages::refuse(
                QStringLiteral("You cannot copy a file type to a new file type with an extension "
                               "already taken by another file type."));
        }
        listbox::addEntry(m_ui->LFileList, extension);
        typelist::appendCode(m_typeList, extension, *m_assocFile);
        listbox::selectQuietly(m_ui->LFileList, listbox::find(m_ui->LFileList, extension));
        setAppsForCaption(extension);
        m_lastTypeIndex = listbox::selectedRow(m_ui->LFileList);
        RewriteSection(*m_assocFile, extension, m_currentPairs);
        handled([this] { openwith::updateRegistration(*m_assocFile); });
    });
}

void TConfigureForm::BTypeRemoveClick() {
    handled([this] {
        const QByteArray extension = selectedExtension();
        if (!messages::confirm(
                QStringLiteral("Do you really want to remove file type %1?").arg(decoded(extension))))
            return;
        m_assocFile->DropSection(extension);
        typelist::removeCode(m_typeList, extension, *m_assocFile);
        handled([this] { openwith::updateRegistration(*m_assocFile); });
        const int oldRow = listbox::selectedRow(m_ui->LFileList);
        {
            const QSignalBlocker blocker(m_ui->LAppsList);
            m_ui->LAppsList->clear();
        }
        m_currentPairs.clear();
        setAppButtonsEnabled(false);
        {
            const QSignalBlocker blocker(m_ui->LFileList);
            delete m_ui->LFileList->takeItem(listbox::find(m_ui->LFileList, extension));
        }
        const int count = m_ui->LFileList->count();
        if (count == 0) {
            setTypeButtonsEnabled(false);
            return;
        }
        listbox::selectQuietly(m_ui->LFileList, oldRow == count ? oldRow - 1 : oldRow);
        readSelectedType();
    });
}

void TConfigureForm::LAppsListClick() {
    if (m_ui->LAppsList->count() > 0 && listbox::selectedRow(m_ui->LAppsList) >= 0)
        setAppButtonsEnabled(true);
}

void TConfigureForm::BAppAddClick() {
    handled([this] {
        TAppSelectForm dialog(this);
        const auto refusal = [this](const QByteArray& name, const QByteArray& path) {
            if (listbox::find(m_ui->LAppsList, name) >= 0)
                return QStringLiteral("File type %1 already has an application named %2.")
                    .arg(decoded(selectedExtension()), decoded(name));
            return storageRefusal(name, path);
        };
        if (!showAppDialog(dialog, refusal))
            return;
        const QByteArray name = appNameText(dialog);
        const QByteArray path = appPathText(dialog);

        const bool hadSelection = listbox::selectedRow(m_ui->LAppsList) >= 0;
        {
            const QSignalBlocker blocker(m_ui->LAppsList);
            listbox::addEntry(m_ui->LAppsList, name);
        }
        if (hadSelection)
            listbox::selectQuietly(m_ui->LAppsList, listbox::find(m_ui->LAppsList, name));
        m_currentPairs.append(pairLine(name, path));
        m_assocFile->WriteValue(selectedExtension(), name, path);
    });
}

void TConfigureForm::BAppEditClick() {
    handled([this] {
        TAppSelectForm dialog(this);
        const QByteArray extension = selectedExtension();
        const int editedRow = listbox::selectedRow(m_ui->LAppsList);
        const QByteArray oldName = listbox::entry(m_ui->LAppsList, editedRow);
        const QByteArray oldPath = m_assocFile->ReadValue(extension, oldName, {});
        dialog.setAppName(decoded(oldName));
        dialog.setFileName(QFile::decodeName(oldPath));
        const auto refusal = [&](const QByteArray& name, const QByteArray& path) {
            const int sameName = listbox::find(m_ui->LAppsList, name);
            if (sameName >= 0 && sameName != editedRow)
                return QStringLiteral("File type %1 already has an application named %2.")
                    .arg(decoded(extension), decoded(name));
            return storageRefusal(name, path);
        };
        if (!showAppDialog(dialog, refusal))
            return;
        const qsizetype line = bytes::indexOf(m_currentPairs, pairLine(oldName, oldPath));
        if (oldPath.isEmpty() || line < 0) {
            reportChangedElsewhere(extension);
            return;
        }
        const QByteArray newName = appNameText(dialog);
        const QByteArray newPath = appPathText(dialog);

        {
            const QSignalBlocker blocker(m_ui->LAppsList);
            m_ui->LAppsList->setSortingEnabled(false);
            listbox::replaceEntry(m_ui->LAppsList, editedRow, newName);
            m_currentPairs[line] = pairLine(newName, newPath);
            m_ui->LAppsList->setSortingEnabled(true);
            m_ui->LAppsList->sortItems();
        }
        listbox::selectQuietly(m_ui->LAppsList, listbox::find(m_ui->LAppsList, newName));
        m_assocFile->DropSection(extension);
        RewriteSection(*m_assocFile, extension, m_currentPairs);
    });
}

void TConfigureForm::BAppRemoveClick() {
    handled([this] {
        const QByteArray extension = selectedExtension();
        const int oldRow = listbox::selectedRow(m_ui->LAppsList);
        const QByteArray name = listbox::entry(m_ui->LAppsList, oldRow);
        const QByteArray question =
            bytes::cut("Do you really want to remove the application " + name + " from the list?", TextLimit);
        if (!messages::confirm(decoded(question)))
            return;
        const QByteArray path = m_assocFile->ReadValue(extension, name, {});
        const qsizetype line = bytes::indexOf(m_currentPairs, pairLine(name, path));
        if (path.isEmpty() || line < 0) {
            reportChangedElsewhere(extension);
            return;
        }
        m_currentPairs.removeAt(line);
        {
            const QSignalBlocker blocker(m_ui->LAppsList);
            delete m_ui->LAppsList->takeItem(oldRow);
        }
        const int count = m_ui->LAppsList->count();
        if (count == 0)
            setAppButtonsEnabled(false);
        else
            listbox::selectQuietly(m_ui->LAppsList, oldRow == count ? oldRow - 1 : oldRow);
        m_assocFile->DropSection(extension);
        if (!m_currentPairs.isEmpty())
            RewriteSection(*m_assocFile, extension, m_currentPairs);
    });
}

void TConfigureForm::BFinishClick() {
    m_assocFile.reset();
    close();
}

// Shows the type selected in the file type list on the right, read anew from the file.
void TConfigureForm::showSelectedType() {
    {
        const QSignalBlocker blocker(m_ui->LAppsList);
        m_ui->LAppsList->clear();
    }
    m_currentPairs.clear();
    readSelectedType();
    setAppButtonsEnabled(false);
}

void TConfigureForm::readSelectedType() {
    const QByteArray extension = selectedExtension();
    {
        const QSignalBlocker blocker(m_ui->LAppsList);
        listbox::KeyListTarget target(m_ui->LAppsList);
        m_assocFile->ListKeys(extension, target);
    }
    m_assocFile->ListPairs(extension, m_currentPairs);
    setAppsForCaption(extension);
    m_lastTypeIndex = listbox::selectedRow(m_ui->LFileList);
}

void TConfigureForm::setTypeButtonsEnabled(bool enabled) {
    m_ui->BTypeCopy->setEnabled(enabled);
    m_ui->BTypeRemove->setEnabled(enabled);
    m_ui->BAppAdd->setEnabled(enabled);
}

void TConfigureForm::setAppButtonsEnabled(bool enabled) {
    m_ui->BAppEdit->setEnabled(enabled);
    m_ui->BAppRemove->setEnabled(enabled);
}

void TConfigureForm::setAppsForCaption(const QByteArray& extension) {
    m_ui->LAppsFor->setText(QStringLiteral("Applications for .") + decoded(extension));
    m_ui->LAppsFor->adjustSize();
}

QByteArray TConfigureForm::selectedExtension() const {
    return listbox::entry(m_ui->LFileList, listbox::selectedRow(m_ui->LFileList)).left(ExtensionLength);
}

// The list of types holds 85 codes at most; one more would be lost from it unseen.
bool TConfigureForm::refusedForMissingRoom() const {
    if (typelist::hasRoom(m_typeList))
        return false;
    messages::refuse(QStringLiteral("No more than 85 file types can be configured."));
    return true;
}

void TConfigureForm::reportChangedElsewhere(const QByteArray& extension) {
    messages::refuse(QStringLiteral("The applications of file type %1 were changed elsewhere. They are shown "
                                    "again as they are stored now.")
                         .arg(decoded(extension)));
    showSelectedType();
}
