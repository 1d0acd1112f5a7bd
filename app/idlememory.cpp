/*
 * Clears the pixmap cache first, so that malloc_trim can return the pages this frees.
 */
#include "app/idlememory.h"

#include <QPixmapCache>

#include <malloc.h>

void releaseIdleMemory() {
    QPixmapCache::clear();
    malloc_trim(0);
}
