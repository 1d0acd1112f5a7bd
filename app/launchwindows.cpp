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

std::optional<QString> LaunchWindows::open(LaunchRequest request,
                                           const std::function<void(TLaunchForm&)>& beforeShow) {
    std::optional<QString> refusal;
    QByteArrayList paths;
    paths.reserve(request.files.size());
    for (const QByteArray& file : std::as_const(request.files)) {
        try {
            paths.append(localPathOf(file));
        } catch (const ForkwiseError& error) {
            if (!refusal)
                refusal = error.message();
        }
    }
    request.files = std::move(paths);
    if (request.files.size() == 1) {
        openWindow(std::move(request), beforeShow);
        return refusal;
    }
    try {
        for (LaunchRequest& ofOneType : splitByType(request, AssocFile()))
            openWindow(std::move(ofOneType), beforeShow);
    } catch (const ForkwiseError&) {
        // The file cannot be read: a window for the request says so, as for a single file.
        openWindow(std::move(request), beforeShow);
    }
    return refusal;
}

void LaunchWindows::openWindow(LaunchRequest request, const std::function<void(TLaunchForm&)>& beforeShow) {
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
    if (beforeShow)
        beforeShow(*form);
    form->show();
}
