#pragma once

// Gives back what the service holds for windows that have closed, once the last of them has:
// Qt's pixmap cache, whose style pictures are keyed by each window's own palette and so serve no
// later window, and the heap pages that freeing them leaves unused.
void releaseIdleMemory();
