#pragma once

// While a window's action waits for another program to let go of the association file, the
// windows go on repainting: the wait runs in short steps with the event loop turning in between.
// No input is taken meanwhile, so no second action starts inside the first.
void repaintWhileTheStoreWaits();
