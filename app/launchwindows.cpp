#include "app/launchwindows.h"

#include "desktop/fileuri.h"
#include "launch/launchform.h"
#include "store/assocfile.h"
#include "store/error.h"
#include "widgets/messages.h"

// A window with the program paths it offers, which must outlive it.
struct LaunchWindows::Window {
    QByteArrayList appPaths;
    std::unique_ptr<TLaunchForm> form;
};

LaunchWindows::LaunchWindows() = default;

LaunchWindows::~LaunchWindows() = default;

LocalFiles localFilesOf(const QByteArrayList& files) {
    LocalFiles local;
    local.paths.reserve(files.size());
    for (const QByteArray& file : files) {
        try {
            local.paths.append(localPathOf(file));
        } catch (const ForkwiseError& error) {
            if (!local.refusal)
                local.refusal = error.message();
        }
    }
    return local;
}

void LaunchWindows::open(const LaunchRequest& request) {
    if (request.files.isEmpty())
        return;
    if (request.files.size() == 1) {
        openWindow(request);
        return;
    }
    try {
        for (LaunchRequest& ofOneType : splitByType(request, AssocFile()))
            openWindow(std::move(ofOneType));
    } catch (const ForkwiseError&) {
        // The file cannot be read: a window for the request says so, as for a single file.
        openWindow(request);
    }
}

void LaunchWindows::openWindow(LaunchRequest request) {
    Window& window = m_windows.emplace_back();
    window.form = std::make_unique<TLaunchForm>(std::move(request), window.appPaths);
    TLaunchForm* form = window.form.get();
    connect(form, &QDialog::finished, this, [this, form] {
        // Freed from the event loop, once the window's own handler has returned, and once no
        // message box is open, whose loop that handler may be waiting under.
        messages::whenNoBoxIsOpen(this, [this, form] {
            m_windows.remove_if([form](const Window& each) { return each.form.get() == form; });
            emit closed();
        });
    });
    form->show();
}
