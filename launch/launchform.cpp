#include "launch/launchform.h"

#include "desktop/programicon.h"
#include "launch/filetext.h"
#include "store/assocfile.h"
#include "store/error.h"
#include "widgets/firstshow.h"
#include "widgets/formscale.h"
#include "widgets/formsettings.h"
#include "widgets/icons.h"
#include "widgets/keyorigin.h"
#include "widgets/listselection.h"
#include "widgets/messages.h"
#include "widgets/shownname.h"

#include "ui_launch.h"

#include <QCoreApplication>
#include <QFile>
#include <QKeyEvent>
#include <QScreen>

#include <algorithm>

namespace {

constexpr const char* LaunchCaption = "Forkwise";
constexpr const char* NoAssociationsText =
    QT_TRANSLATE_NOOP("TLaunchForm", "No Forkwise associations currently exist for the given file type.");

// The window's ground is black under the gradient and its caption white, whatever the desktop's
// colours; the list and the buttons follow the desktop's palette as a whole. The ground takes the
// Shadow role so that the children keep the desktop's Window colour; the caption names its own
// foreground role, which would otherwise follow the ground's role to the palette's Light colour.
void applyLaunchColours(QWidget& form, QWidget& caption) {
    QPalette ground = form.palette();
    ground.setColor(QPalette::Shadow, Qt::black);
    form.setPalette(ground);
    form.setBackgroundRole(QPalette::Shadow);

    QPalette captionColours = caption.palette();
    captionColours.setColor(QPalette::WindowText, Qt::white);
    caption.setPalette(captionColours);
    caption.setForegroundRole(QPalette::WindowText);
}

// The keys 1 to 9, on the main keys or the keypad, start the first to the ninth program.
constexpr int NumberKeys = 9;

// The row that a number key starts, from 0 for the key 1; -1 for any other key.
int rowOfNumberKey(const QKeyEvent& event) {
    if (event.modifiers() & ~Qt::KeyboardModifiers(Qt::KeypadModifier))
        return -1;
    const int row = event.key() - Qt::Key_1;
    return row >= 0 && row < NumberKeys ? row : -1;
}

} // namespace

TLaunchForm::TLaunchForm(QByteArray argument1, QByteArrayList& appPaths, QWidget* parent)
    : TLaunchForm(LaunchRequest{{std::move(argument1)}, {}, {}}, appPaths, parent) {}

TLaunchForm::TLaunchForm(LaunchRequest request, QByteArrayList& appPaths, QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::LaunchForm>()), m_request(std::move(request)),
      m_appPaths(appPaths) {
    keepKeysInTheirWindow();
    m_ui->setupUi(this);
    applyFormSettings(this);
    applyLaunchColours(*this, *m_ui->LInfo);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowIcon(mainIcon());
    move(formscale::keptOnScreen(*this, screen()->availableGeometry().center() - rect().center()));
    connect(m_ui->BOK, &QPushButton::clicked, this, &TLaunchForm::BOKLaunch);
    connect(m_ui->BCancel, &QPushButton::clicked, this, &TLaunchForm::BCancelClick);
    connect(ListSelection::apply(m_ui->AvailableApps), &ListSelection::doubleClicked, this,
            &TLaunchForm::AvailableAppsDblClick);
    // The list would take a digit for its type-ahead; the number keys reach the window first.
    m_ui->AvailableApps->installEventFilter(this);
    // Every row is one line of text with an icon of one size: a list of thousands is laid out
    // from the first row's size alone.
    m_ui->AvailableApps->setUniformItemSizes(true);
    // A large file takes a while to read: the worker reads it while Qt makes the window.
    m_programs = std::async(std::launch::async, [name = displayedName(m_request.files.value(0))] {
        // The programs of the first candidate type that has any, all types in one read.
        for (QByteArrayList& pairs : AssocFile(associationFilePath()).pairsOfSections(candidateTypes(name)))
            if (!pairs.isEmpty())
                return std::move(pairs);
        return QByteArrayList();
    });
    runAfterFirstShow(this, [this] { FormInitialise(); });
}

TLaunchForm::~TLaunchForm() = default;

void TLaunchForm::FormInitialise() {
    handled([&] {
        if (m_request.files.size() == 1)
            showCaption(shownName(QFile::decodeName(displayedName(m_request.files.constFirst()))));
        else
            showCaptionForFiles(m_request.files.size());

        QByteArrayList pairs;
        bool read = false;
        // A file that cannot be read is reported as such, not as a type without programs.
        handled([&] {
            pairs = m_programs.get();
            read = true;
        });
        if (pairs.isEmpty()) {
            if (read)
                messages::show(QCoreApplication::translate("TLaunchForm", NoAssociationsText),
                               QString::fromLatin1(LaunchCaption), QMessageBox::Warning);
            // The window stays as it is until the event loop closes it: that ends the program, or
            // leaves the service's other windows as they are.
            QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
            return;
        }
        // All rows in one insertion: a list of thousands is filled as fast as one of three.
        QStringList names;
        names.reserve(pairs.size());
        for (const QByteArray& line : pairs) {
            const qsizetype equals = line.indexOf('=');
            names.append(shownName(QString::fromUtf8(line.left(equals))));
            m_appPaths.append(line.mid(equals + 1));
        }
        QListWidget& list = *m_ui->AvailableApps;
        list.addItems(names);
        for (int row = 0; row < list.count(); ++row) {
            QListWidgetItem& item = *list.item(row);
            if (const QIcon icon = programIcon(m_appPaths.at(row)); !icon.isNull())
                item.setIcon(icon);
            if (row < NumberKeys)
                item.setData(Qt::AccessibleDescriptionRole,
                             //: Read by screen readers with a program of the launch window: the number key
                             //: (%1, from 1 to 9) that starts it.
                             QCoreApplication::translate("TLaunchForm", "Key %1 starts it").arg(row + 1));
        }
        m_ui->AvailableApps->setCurrentRow(0);
    });
}

// The caption is one sentence with the file's name in it, centred in a label wider than the window
// (4 pixels right of the window's centre line, as designed) while it fits there with the list's
// distance to each edge. A longer one is centred on the window itself, and a name too long for the
// room is elided in the middle, so that its start and its extension stay readable; the whole name is
// then the caption's tooltip and description. The caption labels the list, and both are named by
// the whole caption, so that a screen reader says it once and whole.
void TLaunchForm::showCaption(const QString& name) {
    QLabel& caption = *m_ui->LInfo;
    //: The launch window's caption, over the list of programs; %1 is the name of the file opened.
    const QString sentence = QCoreApplication::translate("TLaunchForm", "Choose an application for %1");
    const QString whole = sentence.arg(name);
    const QFontMetrics metrics = caption.fontMetrics();
    const int margin = m_ui->AvailableApps->x();
    const QRect area = contentsRect();
    const int designedCentre = caption.geometry().center().x() - area.left();
    if (metrics.horizontalAdvance(whole) >
        2 * (std::min(designedCentre, area.width() - designedCentre) - margin))
        caption.setGeometry(area.left(), caption.y(), area.width(), caption.height());
    const int room = area.width() - 2 * margin;
    QString shown = whole;
    if (metrics.horizontalAdvance(whole) > room) {
        // What the name may take is what the rest of the sentence leaves, down to nothing.
        for (int nameRoom = room - metrics.horizontalAdvance(sentence.arg(QString())); nameRoom >= 0;
             --nameRoom) {
            shown = sentence.arg(metrics.elidedText(name, Qt::ElideMiddle, nameRoom));
            if (metrics.horizontalAdvance(shown) <= room)
                break;
        }
        if (metrics.horizontalAdvance(shown) > room)
            shown = metrics.elidedText(whole, Qt::ElideMiddle, room);
        caption.setToolTip(name);
        caption.setAccessibleDescription(name);
    }
    caption.setText(shown);
    nameList(whole);
}

// Several files are named by their number.
void TLaunchForm::showCaptionForFiles(qsizetype count) {
    const QString caption =
        //: The launch window's caption for several files of one type; %n is their number.
        QCoreApplication::translate("TLaunchForm", "Choose an application for %n files", nullptr, int(count));
    m_ui->LInfo->setText(caption);
    nameList(caption);
}

void TLaunchForm::nameList(const QString& caption) {
    m_ui->LInfo->setAccessibleName(caption);
    m_ui->AvailableApps->setAccessibleName(caption);
}

bool TLaunchForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && startByNumberKey(*static_cast<QKeyEvent*>(event)))
        return true;
    return QDialog::eventFilter(watched, event);
}

void TLaunchForm::keyPressEvent(QKeyEvent* event) {
    if (!startByNumberKey(*event))
        QDialog::keyPressEvent(event);
}

// A number key selects its program, so that what starts is what is shown selected, and starts it
// as OK would. A key beyond the list's end does nothing.
bool TLaunchForm::startByNumberKey(const QKeyEvent& event) {
    const int row = rowOfNumberKey(event);
    if (row < 0)
        return false;
    if (row < m_ui->AvailableApps->count()) {
        m_ui->AvailableApps->setCurrentRow(row);
        LaunchApp();
    }
    return true;
}

void TLaunchForm::BCancelClick() {
    close();
}

void TLaunchForm::AvailableAppsDblClick() {
    LaunchApp();
}

void TLaunchForm::BOKLaunch() {
    LaunchApp();
}

void TLaunchForm::LaunchApp() {
    handled([&] {
        const QModelIndexList selected = m_ui->AvailableApps->selectionModel()->selectedIndexes();
        const qsizetype index = selected.isEmpty() ? -1 : selected.constFirst().row();
        if (index < 0 || index >= m_appPaths.size())
            throw ForkwiseError(QCoreApplication::translate("TLaunchForm", "List index out of bounds"));
        startProgramFor(m_request, m_appPaths.at(index));
        close();
    });
}
