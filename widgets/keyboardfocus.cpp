#include "widgets/keyboardfocus.h"

#include <QGuiApplication>
#include <QWidget>

#include <dlfcn.h>
#include <xcb/xcb.h>

#include <cstdlib>

namespace {

bool onX() {
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

// The few calls of libxcb that read who has the keyboard, from the libxcb that Qt's X platform has
// loaded: Forkwise links no X library of its own, so that a start on Wayland loads none.
class XcbCalls {
public:
    XcbCalls() {
        void* library = dlopen("libxcb.so.1", RTLD_LAZY | RTLD_NOLOAD);
        if (!library)
            return;
        load(library, getInputFocus, "xcb_get_input_focus");
        load(library, getInputFocusReply, "xcb_get_input_focus_reply");
        load(library, getSetup, "xcb_get_setup");
        load(library, setupRootsIterator, "xcb_setup_roots_iterator");
    }

    // Whether the keyboard focus is on no client's window: none, the pointer's window (PointerRoot,
    // where a server starts) or the root window (where it goes when its window unmaps).
    bool noWindowHasTheKeyboard(xcb_connection_t* connection) const {
        if (!getInputFocus || !getInputFocusReply || !getSetup || !setupRootsIterator)
            return false;
        xcb_get_input_focus_reply_t* reply =
            getInputFocusReply(connection, getInputFocus(connection), nullptr);
        if (!reply)
            return false;
        const xcb_window_t focus = reply->focus;
        std::free(reply);
        return focus == XCB_NONE || focus == XCB_INPUT_FOCUS_POINTER_ROOT ||
               focus == setupRootsIterator(getSetup(connection)).data->root;
    }

private:
    template <typename Function> static void load(void* library, Function& function, const char* name) {
        function = reinterpret_cast<Function>(dlsym(library, name));
    }

    decltype(&xcb_get_input_focus) getInputFocus = nullptr;
    decltype(&xcb_get_input_focus_reply) getInputFocusReply = nullptr;
    decltype(&xcb_get_setup) getSetup = nullptr;
    decltype(&xcb_setup_roots_iterator) setupRootsIterator = nullptr;
};

bool noWindowHasTheKeyboard() {
    static const XcbCalls xcb;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 && x11->connection() && xcb.noWindowHasTheKeyboard(x11->connection());
}

} // namespace

void askForKeyboard(QWidget* window) {
    if (window && window->isVisible() && onX())
        window->activateWindow();
}

void takeKeyboardIfNoWindowHasIt(QWidget* window) {
    if (window && window->isVisible() && onX() && noWindowHasTheKeyboard())
        window->activateWindow();
}
