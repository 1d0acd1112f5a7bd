#include "config/appcfg.h"

#include "desktop/desktopentry.h"
#include "store/assocfile.h"
#include "store/bytes.h"
#include "ui_appselect.h"
#include "widgets/listselection.h"
#include "widgets/messages.h"
#include "widgets/shownname.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QFile>

namespace {
// Counts UTF-8 bytes, not characters: 200 two-byte letters make 400 bytes and are cut to 127
// letters, 254 bytes.
constexpr qsizetype MaxNameLength = 255;
}

TAppSelectForm::TAppSelectForm(QWidget* parent)
    : ModalForm(parent), m_ui(std::make_unique<Ui::AppSelectForm>()) {
    m_ui->setupUi(this);
    m_ui->CBDrive->setDirList(m_ui->LBDirectory);
    m_ui->LBDirectory->setFileList(m_ui->LBFilename);
    connect(m_ui->BOK, &QPushButton::clicked, this, &TAppSelectForm::BOKClick);
    // A double click runs the same checks as the OK button.
    connect(ListSelection::apply(m_ui->LBFilename), &ListSelection::doubleClicked, this,
            &TAppSelectForm::BOKClick);
    ListSelection::apply(m_ui->LBDirectory);
    // A view gets a new selection model whenever its model is replaced, which would drop this
    // connection.
    connect(m_ui->LBFilename->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TAppSelectForm::LBFilenameChange);
    // Qt names a combo box on Linux by its value; its list of choices carries the name.
    m_ui->CBDrive->view()->setAccessibleName(m_ui->CBDrive->accessibleName());
    connect(m_ui->BCancel, &QPushButton::clicked, this, &TAppSelectForm::reject);
    settle({373, 315}, m_ui->EAppName);
}

TAppSelectForm::~TAppSelectForm() = default;

QString TAppSelectForm::appName() const {
    const QString text = m_ui->EAppName->text();
    const QString& name = !m_givenName.isEmpty() && text == m_givenShown ? m_givenName : text;
    return QString::fromUtf8(bytes::cut(name.toUtf8(), MaxNameLength));
}

void TAppSelectForm::setAppName(const QString& name) {
    m_givenName = name;
    m_givenShown = shownName(name);
    m_ui->EAppName->setText(m_givenShown);
}

QString TAppSelectForm::fileName() const {
    return m_ui->LBFilename->FileName();
}

// Call setAppName first when setting both: a name already in the field is kept when the selection
// lands on a desktop entry.
void TAppSelectForm::setFileName(const QString& path) {
    m_ui->LBFilename->setFileName(path);
}

// A desktop entry picked while the name field is empty gives the field the entry's Name. A name
// taken so, and not typed over since, follows the entry picked next.
void TAppSelectForm::LBFilenameChange() {
    handled([this] {
        const QByteArray path = QFile::encodeName(fileName());
        const QString typed = m_ui->EAppName->text();
        // After "Editor" was taken, picking another entry may replace it; once changed to "My
        // Editor" it stays.
        if (!isDesktopEntryPath(path) || (!typed.isEmpty() && typed != m_takenName))
            return;
        // A Name made only of whitespace becomes empty here and leaves the field alone.
        const QString name = QString::fromUtf8(desktopEntryName(path)).simplified();
        if (name.isEmpty())
            return;
        m_ui->EAppName->setText(name);
        m_takenName = name;
    });
}

void TAppSelectForm::BOKClick() {
    // Blanks around a name are no part of it: a name of blanks alone would be stored as none.
    if (AssocFile::storedName(m_ui->EAppName->text().toUtf8()).isEmpty()) {
        messages::refuse(
            QCoreApplication::translate("TAppSelectForm", "You must give the name of the application."));
        m_ui->EAppName->setFocus();
        return;
    }
    if (m_ui->LBFilename->FileName().isEmpty()) {
        messages::refuse(QCoreApplication::translate("TAppSelectForm",
                                                     "You must choose an application path and filename."));
        return;
    }
    closeWithOK();
}
