#pragma once

#include "launch/launchrequest.h"

#include <QByteArrayList>
#include <QObject>
#include <QString>

#include <functional>
#include <list>
#include <memory>
#include <optional>

class TLaunchForm;

// The launch windows of this process: for each request one window a type among its files, each
// with the program paths it offers, freed once it has closed.
class LaunchWindows : public QObject {
    Q_OBJECT
public:
    LaunchWindows();
    ~LaunchWindows() override;

    // Opens the windows for the request, whose files are paths or file:// URIs (localPathOf):
    // one window for a single file, as it is; for several, one a type (splitByType). `beforeShow`
    // gets each window, first to last, before it is shown. Gives the reason the first refused file
    // was refused, if any was: it has no window.
    std::optional<QString> open(LaunchRequest request, const std::function<void(TLaunchForm&)>& beforeShow = {});
    bool isEmpty() const { return m_windows.empty(); }

signals:
    // A window has closed and is freed.
    void closed();

private:
    struct Window;
    void openWindow(LaunchRequest request, const std::function<void(TLaunchForm&)>& beforeShow);

    std::list<Window> m_windows;
};
