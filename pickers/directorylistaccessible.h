#pragma once

class QAccessibleInterface;
class QObject;
class QString;

// What screen readers and switch access see of a directory list: a list whose entries carry their
// place ("parent folder, level 1", ...) as their description and two actions, "Press", which
// enters the directory (as a double click or Enter does), and "Toggle", which selects the entry.
// Installed as an accessibility factory; it answers for directory lists only.
QAccessibleInterface* directoryListAccessible(const QString& className, QObject* object);
