#pragma once

// Qt's Fusion style draws every group box's frame from a PNG among Qt's own resources, which it
// reads by file name with the format left to be found out. Qt's image reader then loads each image
// format plugin (with Qt SVG and libjpeg behind them) to ask it whether it reads PNG, before it
// takes its own PNG reader: about 420 KiB and 4 million instructions before a window's first frame.
// Read once here as PNG and put into Qt's pixmap cache under the key of the style's own read, the
// picture is drawn from the cache instead. Under any other style this does nothing.
void cacheGroupBoxFrame();
