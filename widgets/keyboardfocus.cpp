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
        load(library, setInputFocus, "xcb_set_input_focus_checked");
        load(library, requestCheck, "xcb_request_check");
    }

    bool loaded() const {
        return getInputFocus && getInputFocusReply && getSetup && setupRootsIterator && setInputFocus &&
               requestCheck;
    }

    // Whether the keyboard focus is on no client's window: none, the pointer's window (PointerRoot,
    // where a server starts) or the root window (where it goes when its window unmaps).
    bool noWindowHasTheKeyboard(xcb_connection_t* connection) const {
        xcb_get_input_focus_reply_t* reply =
            getInputFocusReply(connection, getInputFocus(connection), nullptr);
        if (!reply)
            return false;
        const xcb_window_t focus = reply->focus;
        std::free(reply);
        return focus == XCB_NONE || focus == XCB_INPUT_FOCUS_POINTER_ROOT ||
               focus == setupRootsIterator(getSetup(connection)).data->root;
    }

    // Gives `window` the keyboard, as a window manager would. Qt then hears of it as of any focus
    // the window gets; a window not yet viewable is refused by the server, and nothing comes of it.
    void giveKeyboard(xcb_connection_t* connection, xcb_window_t window) const {
        std::free(requestCheck(connection,
                               setInputFocus(connection, XCB_INPUT_FOCUS_PARENT, window, XCB_CURRENT_TIME)));
    }

private:
    template <typename Function> static void load(void* library, Function& function, const char* name) {
        function = reinterpret_cast<Function>(dlsym(library, name));
    }

    decltype(&xcb_get_input_focus) getInputFocus = nullptr;
    decltype(&xcb_get_input_focus_reply) getInputFocusReply = nullptr;
    decltype(&xcb_get_setup) getSetup = nullptr;
    decltype(&xcb_setup_roots_iterator) setupRootsIterator = nullptr;
    decltype(&xcb_set_input_focus_checked) setInputFocus = nullptr;
    decltype(&xcb_request_check) requestCheck = nullptr;
};

const XcbCalls& xcbCalls() {
    static const XcbCalls xcb;
    return xcb;
}

xcb_connection_t* xcbConnection() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

} // namespace

void askForKeyboard(QWidget* window) {
    if (window && window->isVisible() && onX())
        window->activateWindow();
}

// Not through QWidget::activateWindow(): Qt would give the window a user time of its own, in place
// of the one of the user's action that a start-up id gave it.
void takeKeyboardIfNoWindowHasIt(QWidget* window) {
    if (!window || !window->isVisible() || !onX() || !xcbCalls().loaded())
        return;
    xcb_connection_t* connection = xcbConnection();
    if (connection && xcbCalls().noWindowHasTheKeyboard(connection))
        xcbCalls().giveKeyboard(connection, xcb_window_t(window->winId()));
}
