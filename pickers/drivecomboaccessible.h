#pragma once

class QAccessibleInterface;
class QObject;
class QString;
class TDriveComboBox;

// What screen readers see of a drive list: a combo box named by its accessible name ("Drive"),
// its choice as its value and as its text, its list of choices as its one child, and the actions
// that open and close that list. Qt names a combo box on Linux by its value, whatever its
// accessible name, and gives it no text, where screen readers read a combo box's choice.
// Installed as an accessibility factory; it answers for drive lists only.
QAccessibleInterface* driveComboAccessible(const QString& className, QObject* object);

// Reports the choice of `combo` as the object a screen reader moves to, as it moves to the new
// selected item of a combo box whose choice changed: Qt 6.4 gives a combo box no selection for a
// screen reader to find it by.
void reportChoice(TDriveComboBox& combo);
