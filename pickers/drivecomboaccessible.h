#pragma once

class QAccessibleInterface;
class QObject;
class QString;

// What screen readers see of a drive list: a combo box named by its accessible name ("Drive"),
// its choice as its value, its list of choices as its one child, and the actions that open and
// close that list. Qt names a combo box on Linux by its value, whatever its accessible name.
// Installed as an accessibility factory; it answers for drive lists only.
QAccessibleInterface* driveComboAccessible(const QString& className, QObject* object);
