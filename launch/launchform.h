#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QDialog>

#include <future>
#include <memory>

class QKeyEvent;
namespace Ui {
class LaunchForm;
}

// The main window of launch mode: lists the programs configured for one file's type and starts
// the one the user picks with the file; Cancel or Escape ends the program with nothing started.
class TLaunchForm : public QDialog {
    Q_OBJECT
public:
    // `argument1` is the file as the command line gave it. `appPaths` receives the program paths,
    // parallel by index to the list's items; it must be empty and outlive the window. The chosen
    // program starts in `workingDirectory`, or in this process's when it is empty.
    TLaunchForm(QByteArray argument1, QByteArrayList& appPaths, QWidget* parent = nullptr,
                QByteArray workingDirectory = {});
    ~TLaunchForm() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void FormInitialise();
    void showCaption(const QString& name);
    void BCancelClick();
    void AvailableAppsDblClick();
    void BOKLaunch();
    void LaunchApp();
    bool startByNumberKey(const QKeyEvent& event);

    std::unique_ptr<Ui::LaunchForm> m_ui;
    QByteArray m_argument1;
    QByteArray m_workingDirectory;
    QByteArrayList& m_appPaths;
    // The programs of the file's type, read on a worker while the window is made and shown.
    std::future<QByteArrayList> m_programs;
};
