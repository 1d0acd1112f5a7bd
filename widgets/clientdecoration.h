#pragma once

// Where the compositor draws no title bars and Qt is told to draw none, Forkwise draws its own
// (widgets/titlebar.h). From this call on, each window and dialog gets a title bar and a frame
// the first time it is shown, and grows by them: its content keeps its size, its layout and its
// place relative to the area within the frame and below the bar. Call once, before the first
// window is shown.
void decorateWindowsOnClientSide();
