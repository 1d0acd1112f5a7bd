#include "config/filetype.h"

#include "ui_filetype.h"
#include "widgets/messages.h"
#include "widgets/textfit.h"

#include <QCoreApplication>
#include <QValidator>

namespace {

constexpr qsizetype MaxExtensionLength = 3;

// A character a file extension and a section name of the association file can both hold. A "."
// is left out: users type ".DOC" out of habit, and a dotted extension would be stored under a
// section its type is never looked up by.
bool isExtensionCharacter(QChar c) {
    return c.unicode() > ' ' && c.unicode() < 0x7f && !QStringLiteral("[]=/\\.").contains(c);
}

// Keeps what is typed into the extension field in upper case and to the characters above. The
// length limit counts what is kept, so that a pasted ".DOC" keeps all three letters.
class ExtensionValidator : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& input, int& position) const override {
        QString kept;
        int keptBeforeCursor = 0;
        for (qsizetype i = 0; i < input.size(); ++i) {
            if (!isExtensionCharacter(input[i]))
                continue;
            kept += input[i].toUpper();
            if (i < position)
                ++keptBeforeCursor;
        }
        if (kept.size() > MaxExtensionLength)
            return Invalid;
        input = kept;
        position = keptBeforeCursor;
        return Acceptable;
    }
};

} // namespace

TFileTypeForm::TFileTypeForm(QWidget* parent)
    : ModalForm(parent), m_ui(std::make_unique<Ui::FileTypeForm>()) {
    m_ui->setupUi(this);
    m_ui->EExtension->setValidator(new ExtensionValidator(m_ui->EExtension));
    connect(m_ui->BOK, &QPushButton::clicked, this, &TFileTypeForm::BOKClick);
    connect(m_ui->BCancel, &QPushButton::clicked, this, &TFileTypeForm::reject);
    settle({338, 419}, m_ui->EExtension);
}

TFileTypeForm::~TFileTypeForm() = default;

void TFileTypeForm::setPrompt(const QString& prompt) {
    m_ui->LHelp->setText(prompt);
    fitTexts(this);
}

QString TFileTypeForm::extension() const {
    return m_ui->EExtension->text();
}

void TFileTypeForm::BOKClick() {
    if (m_ui->EExtension->text().isEmpty()) {
        messages::refuse(QCoreApplication::translate("TFileTypeForm", "You must specify a file extension."));
        m_ui->EExtension->setFocus();
        return;
    }
    closeWithOK();
}
