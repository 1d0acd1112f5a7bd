#pragma once

#include "store/assocfile.h"

#include <QByteArray>

class QListWidget;

// The configuration window's list boxes hold names as the file stores them (bytes) and show them
// decoded. A sorted list box orders its entries without regard to letter case.
namespace listbox {

void addEntry(QListWidget* list, const QByteArray& name);
QByteArray entry(const QListWidget* list, int row);
void replaceEntry(QListWidget* list, int row, const QByteArray& name);
// The first entry equal to `name`, the letters A to Z compared without regard to case; -1 if none.
int find(const QListWidget* list, QByteArrayView name);
// The selected row, or -1 when nothing is selected.
int selectedRow(const QListWidget* list);
// Selects `row` without telling the window: a selection made by a handler is no user's click.
void selectQuietly(QListWidget* list, int row);

// Receives ListKeys into a list box: at its sorted place in a sorted one, else at its end.
class KeyListTarget : public KeyTarget {
public:
    explicit KeyListTarget(QListWidget* list) : m_list(list) {}
    void addKey(const QByteArray& key) override { addEntry(m_list, key); }

private:
    QListWidget* m_list;
};

} // namespace listbox
