#pragma once

#include "launch/launchrequest.h"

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
// Asked for several files of one type, it starts the chosen program with all of them.
class TLaunchForm : public QDialog {
    Q_OBJECT
public:
    // `argument1` is the file as the command line gave it; the program starts in this process's
    // world. `appPaths` receives the program paths, parallel by index to the list's items; it must
    // be empty and outlive the window.
    TLaunchForm(QByteArray argument1, QByteArrayList& appPaths, QWidget* parent = nullptr);
    // The programs of the type of the request's first file, started with all of its files in the
    // requester's world (splitByType makes a request of one type).
    TLaunchForm(LaunchRequest request, QByteArrayList& appPaths, QWidget* parent = nullptr);
    ~TLaunchForm() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void FormInitialise();
    void showCaption(const QString& name);
    void showCaptionForFiles(qsizetype count);
    void nameList(const QString& caption);
    void BCancelClick();
    void AvailableAppsDblClick();
    void BOKLaunch();
    void LaunchApp();
    bool startByNumberKey(const QKeyEvent& event);

    std::unique_ptr<Ui::LaunchForm> m_ui;
    LaunchRequest m_request;
    QByteArrayList& m_appPaths;
    // The programs of the file's type, read on a worker while the window is made and shown.
    std::future<QByteArrayList> m_programs;
};
