// The smallest Qt Widgets dialog of the launch window's kind and size: a label, a list of three
// entries and two buttons, 398 x 158. The start-up benchmark measures it beside Forkwise.

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("Minimal dialog"));
    dialog.setFixedSize(398, 158);

    QLabel label(QStringLiteral("Open with:"), &dialog);
    label.setGeometry(8, 8, 382, 16);
    QListWidget list(&dialog);
    list.setGeometry(8, 28, 292, 122);
    list.addItems({QStringLiteral("First"), QStringLiteral("Second"), QStringLiteral("Third")});
    QPushButton ok(QStringLiteral("OK"), &dialog);
    ok.setGeometry(308, 28, 82, 26);
    ok.setDefault(true);
    QPushButton cancel(QStringLiteral("Cancel"), &dialog);
    cancel.setGeometry(308, 60, 82, 26);
    QObject::connect(&ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    QObject::connect(&cancel, &QPushButton::clicked, &dialog, &QDialog::reject);

    dialog.show();
    return application.exec();
}
