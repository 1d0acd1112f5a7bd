#include "config/configur.h"

#include "config/appcfg.h"
#include "config/filetype.h"
#include "config/groupboxframe.h"
#include "config/listboxentries.h"
#include "desktop/openwith.h"
#include "store/assocfile.h"
#include "store/bytes.h"
#include "store/configactions.h"
#include "store/typelist.h"
#include "ui_configur.h"
#include "widgets/accessibleroles.h"
#include "widgets/firstshow.h"
#include "widgets/formscale.h"
#include "widgets/formsettings.h"
#include "widgets/keyorigin.h"
#include "widgets/listselection.h"
#include "widgets/messages.h"
#include "widgets/shownname.h"
#include "widgets/storewait.h"

#include <QCoreApplication>
#include <QDropEvent>
#include <QFile>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>

#include <functional>

namespace {

constexpr qsizetype ExtensionLength = 3;
constexpr qsizetype TextLimit = 255;

QByteArray extensionText(const TFileTypeForm& dialog) {
    return dialog.extension().toLatin1().left(ExtensionLength);
}

// The name as the file will hold it, so that the lists show what the file holds.
QByteArray appNameText(const TAppSelectForm& dialog) {
    return AssocFile::storedName(bytes::cut(dialog.appName().toUtf8(), TextLimit));
}

QByteArray appPathText(const TAppSelectForm& dialog) {
    return QFile::encodeName(dialog.fileName());
}

QString decoded(const QByteArray& text) {
    return shownName(QString::fromUtf8(text));
}

// Why a program cannot be stored under `name` with `path`, or nothing when it can. A name with
// "=" would read back cut at it, one beginning with ";", "#" or "[" as a comment or a section; a longer line
// would read back cut short; a path would read back without blanks at its ends, naming another file.
QString storageRefusal(const QByteArray& name, const QByteArray& path) {
    if (name.contains('='))
        return QCoreApplication::translate("TConfigureForm", "An application name cannot contain \"=\".");
    // The line would read back as a comment or a section.
    if (name.startsWith(';') || name.startsWith('#') || name.startsWith('['))
        return QCoreApplication::translate("TConfigureForm",
                                           "An application name cannot begin with \";\", \"#\" or \"[\".");
    if (bytes::trimBlanks(path).size() != path.size())
        return QCoreApplication::translate(
            "TConfigureForm", "A program path that begins or ends with a blank cannot be stored.");
    if (name.size() + 1 + path.size() > TextLimit)
        return QCoreApplication::translate(
            "TConfigureForm", "The application name and path together may not be longer than %n characters.",
            nullptr, int(TextLimit));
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

QString nameTakenRefusal(const QByteArray& extension, const QByteArray& name) {
    return QCoreApplication::translate("TConfigureForm", "File type %1 already has an application named %2.")
        .arg(decoded(extension), decoded(name));
}

// While no type is shown the programs list's label reads "Applications", as the window description
// has it, and the list is named for what it lacks; while a type is shown both name the type.
constexpr const char* NoTypeAppsForCaption = QT_TRANSLATE_NOOP("ConfigureForm", "Applications");
constexpr const char* NoTypeAppsListName =
    QT_TRANSLATE_NOOP("ConfigureForm", "Applications, no file type chosen");

} // namespace

TConfigureForm::TConfigureForm(QByteArrayList& currentPairs, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      m_ui(std::make_unique<Ui::ConfigureForm>()), m_currentPairs(currentPairs) {
    installAccessibleRoles();
    keepKeysInTheirWindow();
    repaintWhileTheStoreWaits();
    m_ui->setupUi(this);
    cacheGroupBoxFrame();
    applyFormSettings(this);
    setFixedSize(size());
    move(formscale::keptOnScreen(*this, screen()->availableGeometry().center() - rect().center()));
    m_ui->L01->adjustSize();
    m_ui->LAppsFor->adjustSize();
    m_ui->LHelp->adjustSize();
    m_ui->LFileList->setFocus();
    ListSelection::apply(m_ui->LFileList);
    ListSelection::apply(m_ui->LAppsList);
    // Ctrl+Up and Ctrl+Down would move only the list's frame; a drop would move only the item.
    m_ui->LAppsList->installEventFilter(this);
    m_ui->LAppsList->viewport()->installEventFilter(this);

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

// Enter presses the focused button, as Space does; no button of this window is a default one.
void TConfigureForm::keyPressEvent(QKeyEvent* event) {
    auto* button = qobject_cast<QPushButton*>(focusWidget());
    if (button && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        button->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool TConfigureForm::eventFilter(QObject* watched, QEvent* event) {
    QListWidget* apps = m_ui->LAppsList;
    if (watched == apps && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() == Qt::ControlModifier &&
            (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)) {
            const int row = listbox::selectedRow(apps);
            moveSelectedProgram(row, key->key() == Qt::Key_Up ? row - 1 : row + 1);
            return true;
        }
    }
    if (watched == apps->viewport() && event->type() == QEvent::Drop) {
        auto* drop = static_cast<QDropEvent*>(event);
        // Only an item of this list is moved, and never as the list itself would: the order is
        // written first and the list then shows what was written.
        drop->setDropAction(Qt::IgnoreAction);
        drop->accept();
        const int row = listbox::selectedRow(apps);
        if (drop->source() == apps && row >= 0) {
            const int to = dropTargetRow(row, drop->position().toPoint());
            // After the drag has ended, so that a message about the file does not open inside it.
            QMetaObject::invokeMethod(
                this, [this, row, to] { moveSelectedProgram(row, to); }, Qt::QueuedConnection);
        }
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// The row that the program at `from` takes when dropped at `position` in the list's viewport: the
// row it is dropped on, or next to it where it lands on the lower half of an item; the last row
// below the items.
int TConfigureForm::dropTargetRow(int from, QPoint position) const {
    const QListWidget* apps = m_ui->LAppsList;
    const QModelIndex index = apps->indexAt(position);
    if (!index.isValid())
        return apps->count() - 1;
    const int before = index.row() + (position.y() > apps->visualRect(index).center().y() ? 1 : 0);
    return before > from ? before - 1 : before;
}

// Moves the selected program at `from` to the row `to`, which is the place in which the launch
// window offers it; the program stays selected. A move beyond either end does nothing.
void TConfigureForm::moveSelectedProgram(int from, int to) {
    handled([&] {
        QListWidget* apps = m_ui->LAppsList;
        if (from < 0 || from != listbox::selectedRow(apps) || to < 0 || to >= apps->count() || to == from)
            return;
        if (configactions::moveProgram(*m_assocFile, m_shown, std::size_t(from), std::size_t(to)) !=
            configactions::Outcome::Done) {
            reportChangedElsewhere(selectedExtension());
            return;
        }
        showShownPrograms();
        listbox::selectQuietly(apps, to);
        setAppButtonsEnabled(true);
    });
}

void TConfigureForm::Initialise() {
    m_assocFile = std::make_unique<AssocFile>();
    m_lastTypeIndex = -1;
    showTypesAsStored();
}

// After the user's change of the configured types only: opening the window changes nothing on the
// desktop. A failed registration is reported on its own: the action on the association file stands.
void TConfigureForm::updateOpenWithRegistration() {
    handled([this] { openwith::updateRegistration(*m_assocFile); });
}

void TConfigureForm::LFileListClick() {
    handled([this] {
        const int row = listbox::selectedRow(m_ui->LFileList);
        if (row < 0 || row == m_lastTypeIndex)
            return;
        readSelectedType();
    });
}

void TConfigureForm::BTypeAddClick() {
    handled([this] {
        if (refusedForMissingRoom())
            return;
        TFileTypeForm typeDialog(this);
        if (typeDialog.exec() != mrOK)
            return;
        const QByteArray extension = extensionText(typeDialog);
        TAppSelectForm appDialog(this);
        // A listed extension may be added again, but a program of its section is never replaced.
        const auto refusal = [&](const QByteArray& name, const QByteArray& path) {
            if (configactions::hasProgramNamed(*m_assocFile, extension, name))
                return nameTakenRefusal(extension, name);
            return storageRefusal(name, path);
        };
        if (!showAppDialog(appDialog, refusal))
            return;
        const QByteArray name = appNameText(appDialog);
        const QByteArray path = appPathText(appDialog);

        if (configactions::addType(*m_assocFile, m_shown, extension, name, path) !=
            configactions::Outcome::Done) {
            reportChangedElsewhere(extension);
            return;
        }
        // A listed extension got the program: its row stays the one row of the type.
        if (listbox::find(m_ui->LFileList, extension) < 0)
            listbox::addEntry(m_ui->LFileList, extension);
        listbox::selectQuietly(m_ui->LFileList, listbox::find(m_ui->LFileList, extension));
        showShownPrograms();
        updateOpenWithRegistration();
        setTypeButtonsEnabled(true);
    });
}

void TConfigureForm::BTypeCopyClick() {
    handled([this] {
        if (refusedForMissingRoom())
            return;
        TFileTypeForm dialog(this);
        //: The title of the dialog that asks for the extension a file type is copied to.
        dialog.setWindowTitle(QCoreApplication::translate("TConfigureForm", "Copy file type"));
        dialog.setPrompt(
            QCoreApplication::translate("TConfigureForm", "Enter extension of duplicate file type:"));
        QByteArray extension;
        for (;;) {
            const int result = dialog.exec();
            extension = extensionText(dialog);
            if (result != mrOK)
                return;
            if (listbox::find(m_ui->LFileList, extension) < 0)
                break;
            messages::refuse(QCoreApplication::translate(
                "TConfigureForm", "You cannot copy a file type to a new file type with an extension "
                                  "already taken by another file type."));
        }
        const QByteArray source = selectedExtension();
        if (configactions::copyType(*m_assocFile, m_shown, extension) != configactions::Outcome::Done) {
            reportChangedElsewhere(source);
            return;
        }
        listbox::addEntry(m_ui->LFileList, extension);
        listbox::selectQuietly(m_ui->LFileList, listbox::find(m_ui->LFileList, extension));
        setAppsForCaption(extension);
        m_lastTypeIndex = listbox::selectedRow(m_ui->LFileList);
        // A section that the new extension had already, listed as no type, was written into.
        if (m_shown.pairs != m_currentPairs)
            showShownPrograms();
        updateOpenWithRegistration();
    });
}

void TConfigureForm::BTypeRemoveClick() {
    handled([this] {
        const QByteArray extension = selectedExtension();
        if (!messages::confirm(
                QCoreApplication::translate("TConfigureForm", "Do you really want to remove file type %1?")
                    .arg(decoded(extension))))
            return;
        if (configactions::removeType(*m_assocFile, m_shown) != configactions::Outcome::Done) {
            reportChangedElsewhere(extension);
            return;
        }
        updateOpenWithRegistration();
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
            showNoType();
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
                return nameTakenRefusal(selectedExtension(), name);
            return storageRefusal(name, path);
        };
        if (!showAppDialog(dialog, refusal))
            return;
        const QByteArray name = appNameText(dialog);
        const QByteArray path = appPathText(dialog);
        if (configactions::addProgram(*m_assocFile, m_shown, name, path) != configactions::Outcome::Done) {
            reportChangedElsewhere(selectedExtension());
            return;
        }

        const bool hadSelection = listbox::selectedRow(m_ui->LAppsList) >= 0;
        {
            const QSignalBlocker blocker(m_ui->LAppsList);
            listbox::addEntry(m_ui->LAppsList, name);
        }
        if (hadSelection)
            listbox::selectQuietly(m_ui->LAppsList, listbox::find(m_ui->LAppsList, name));
        m_currentPairs = m_shown.pairs;
    });
}

void TConfigureForm::BAppEditClick() {
    handled([this] {
        TAppSelectForm dialog(this);
        const QByteArray extension = selectedExtension();
        const int editedRow = listbox::selectedRow(m_ui->LAppsList);
        const QByteArray oldName = listbox::entry(m_ui->LAppsList, editedRow);
        // The name and the path of the row's own line, as the window read it; an empty path, which
        // the launch window does not offer, leaves the pickers where they are. (A row the window no
        // longer has is refused by the edit as changed elsewhere.)
        const std::size_t row = std::size_t(editedRow);
        const QByteArray oldPath = row < m_shown.entries.size() ? m_shown.entries[row].value : QByteArray();
        // As stored, not as shown: an edit that changes nothing keeps the name.
        dialog.setAppName(QString::fromUtf8(oldName));
        dialog.setFileName(QFile::decodeName(oldPath));
        // A name of another row is refused; the row keeps its own, also where the file has it twice.
        const auto refusal = [&](const QByteArray& name, const QByteArray& path) {
            if (!bytes::equalsIgnoringCase(name, oldName) && listbox::find(m_ui->LAppsList, name) >= 0)
                return nameTakenRefusal(extension, name);
            return storageRefusal(name, path);
        };
        if (!showAppDialog(dialog, refusal))
            return;
        const QByteArray newName = appNameText(dialog);
        const QByteArray newPath = appPathText(dialog);
        if (configactions::editProgram(*m_assocFile, m_shown, row, newName, newPath) !=
            configactions::Outcome::Done) {
            reportChangedElsewhere(extension);
            return;
        }

        {
            const QSignalBlocker blocker(m_ui->LAppsList);
            listbox::replaceEntry(m_ui->LAppsList, editedRow, newName);
            m_currentPairs = m_shown.pairs;
        }
        listbox::selectQuietly(m_ui->LAppsList, editedRow);
    });
}

void TConfigureForm::BAppRemoveClick() {
    handled([this] {
        const QByteArray extension = selectedExtension();
        const int oldRow = listbox::selectedRow(m_ui->LAppsList);
        const QByteArray name = listbox::entry(m_ui->LAppsList, oldRow);
        QByteArray question =
            QCoreApplication::translate("TConfigureForm",
                                        "Do you really want to remove the application %1 from the list?")
                .toUtf8();
        question = bytes::cut(question.replace("%1", name), TextLimit);
        if (!messages::confirm(decoded(question)))
            return;
        if (configactions::removeProgram(*m_assocFile, m_shown, std::size_t(oldRow)) !=
            configactions::Outcome::Done) {
            reportChangedElsewhere(extension);
            return;
        }
        m_currentPairs = m_shown.pairs;
        {
            const QSignalBlocker blocker(m_ui->LAppsList);
            delete m_ui->LAppsList->takeItem(oldRow);
        }
        const int count = m_ui->LAppsList->count();
        if (count == 0)
            setAppButtonsEnabled(false);
        else
            listbox::selectQuietly(m_ui->LAppsList, oldRow == count ? oldRow - 1 : oldRow);
    });
}

void TConfigureForm::BFinishClick() {
    m_assocFile.reset();
    close();
}

// Shows the type selected in the file type list on the right, read anew from the file.
void TConfigureForm::readSelectedType() {
    // Emptied first: should the read fail, the window shows and acts on no stale programs.
    m_shown.extension = selectedExtension();
    m_shown.entries.clear();
    m_shown.pairs.clear();
    showShownPrograms();
    configactions::readType(*m_assocFile, m_shown, m_shown.extension);
    showShownPrograms();
}

// Shows the programs of the type that m_shown holds, which is the selected one, unselected, in the
// order of its section: the order in which the launch window offers them.
void TConfigureForm::showShownPrograms() {
    {
        const QSignalBlocker blocker(m_ui->LAppsList);
        m_ui->LAppsList->clear();
        listbox::KeyListTarget target(m_ui->LAppsList);
        for (const IniDocument::Entry& entry : m_shown.entries)
            target.addKey(entry.key);
    }
    m_currentPairs = m_shown.pairs;
    setAppsForCaption(m_shown.extension);
    m_lastTypeIndex = listbox::selectedRow(m_ui->LFileList);
    setAppButtonsEnabled(false);
}

// Lists the types as the file holds them now and shows the selected one, which stays selected
// while it is listed (else the first type is). One read of the file gives both, and only the
// selected type's section is made anything of.
void TConfigureForm::showTypesAsStored() {
    const int selectedRow = listbox::selectedRow(m_ui->LFileList);
    const QByteArray selected = selectedRow >= 0 ? selectedExtension() : QByteArray();
    configactions::readTypes(*m_assocFile, m_shown,
                             [&](const QByteArray& typeList) { return listTypes(typeList, selected); });
    const bool listed = m_ui->LFileList->count() > 0;
    setTypeButtonsEnabled(listed);
    if (!listed) {
        showNoType();
        return;
    }
    showShownPrograms();
}

// The window with no file type listed: the programs' label and list name no type.
void TConfigureForm::showNoType() {
    m_ui->LAppsFor->setText(QCoreApplication::translate("ConfigureForm", NoTypeAppsForCaption));
    m_ui->LAppsFor->adjustSize();
    m_ui->LAppsList->setAccessibleName(QCoreApplication::translate("ConfigureForm", NoTypeAppsListName));
    m_lastTypeIndex = -1;
}

// Lists the types of `typeList`, with no programs shown, and selects `selected` while it is listed,
// else the first type. Returns the selected type; an empty name when no type is listed.
QByteArray TConfigureForm::listTypes(const QByteArray& typeList, const QByteArray& selected) {
    {
        const QSignalBlocker blocker(m_ui->LFileList);
        m_ui->LFileList->clear();
    }
    {
        const QSignalBlocker blocker(m_ui->LAppsList);
        m_ui->LAppsList->clear();
    }
    m_currentPairs.clear();
    setAppButtonsEnabled(false);
    const QByteArrayList names = typelist::typeNames(typeList);
    for (const QByteArray& name : names)
        listbox::addEntry(m_ui->LFileList, name);
    if (names.isEmpty())
        return {};
    const int row = selected.isNull() ? -1 : listbox::find(m_ui->LFileList, selected);
    listbox::selectQuietly(m_ui->LFileList, row < 0 ? 0 : row);
    return selectedExtension();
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
    //: The label over the list of the selected file type's applications: %1 is its extension, such as TXT.
    m_ui->LAppsFor->setText(
        QCoreApplication::translate("TConfigureForm", "Applications for .%1").arg(decoded(extension)));
    m_ui->LAppsFor->adjustSize();
    m_ui->LAppsList->setAccessibleName(m_ui->LAppsFor->text());
}

QByteArray TConfigureForm::selectedExtension() const {
    return listbox::entry(m_ui->LFileList, listbox::selectedRow(m_ui->LFileList)).left(ExtensionLength);
}

// The list of types holds 85 codes at most; one more would be lost from it unseen.
bool TConfigureForm::refusedForMissingRoom() const {
    if (typelist::hasRoom(m_shown.typeList))
        return false;
    messages::refuse(
        QCoreApplication::translate("TConfigureForm", "No more than 85 file types can be configured."));
    return true;
}

void TConfigureForm::reportChangedElsewhere(const QByteArray& extension) {
    messages::refuse(
        QCoreApplication::translate("TConfigureForm",
                                    "The applications of file type %1 were changed elsewhere. They are shown "
                                    "again as they are stored now.")
            .arg(decoded(extension)));
    showTypesAsStored();
}
