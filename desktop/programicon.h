#pragma once

#include <QByteArray>
#include <QIcon>

// The icon of a program that is a desktop entry: an image file or a name in the icon theme.
// Plain executables, and entries without an icon, have none (a null icon), and cost no lookup.
QIcon programIcon(const QByteArray& path);
