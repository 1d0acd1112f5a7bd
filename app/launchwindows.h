#pragma once

#include "launch/launchrequest.h"

#include <QByteArrayList>
#include <QObject>
#include <QString>

#include <list>
#include <memory>
#include <optional>

class TLaunchForm;

// The local paths of a request's files, paths or URIs (localPathOf), and why the first file that
// names no local file was refused, if any did.
struct LocalFiles {
    QByteArrayList paths;
    std::optional<QString> refusal;
};
LocalFiles localFilesOf(const QByteArrayList& files);

// The launch windows of this process: for each request one window a type among its files, each
// with the program paths it offers, freed once it has closed.
class LaunchWindows : public QObject {
    Q_OBJECT
public:
    LaunchWindows();
    ~LaunchWindows() override;

    // Opens the windows for the request, whose files are local paths: one window for a single
    // file, as it is; for several, one a type (splitByType); none for none.
    void open(const LaunchRequest& request);
    bool isEmpty() const { return m_windows.empty(); }

signals:
    // A window has closed and is freed.
    void closed();

private:
    struct Window;
    void openWindow(LaunchRequest request);

    std::list<Window> m_windows;
};
