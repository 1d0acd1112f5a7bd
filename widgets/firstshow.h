#pragma once

#include <functional>

class QWidget;

// Runs `handler` once, from the event loop, right after `widget` is first shown, whether or not
// the window manager activates it. Being queued behind the show, it finds the window already on
// screen, so a message box it opens stands in front of the window. Call before the first show.
void runAfterFirstShow(QWidget* widget, std::function<void()> handler);
