#include "config/listboxentries.h"

#include "store/bytes.h"
#include "widgets/shownname.h"

#include <QCoreApplication>
#include <QListWidget>
#include <QSignalBlocker>

namespace listbox {
namespace {

constexpr int NameRole = Qt::UserRole;

class NameItem : public QListWidgetItem {
public:
    explicit NameItem(const QByteArray& name) { setName(name); }

    void setName(const QByteArray& name) {
        setData(NameRole, name);
        setText(shownName(QString::fromUtf8(name)));
    }

    // In a list whose order means something (the applications, in the order the launch window
    // offers them) each entry tells a screen reader its place, which a move changes.
    QVariant data(int role) const override {
        const QListWidget* list = listWidget();
        if (role != Qt::AccessibleDescriptionRole || !list || list->isSortingEnabled())
            return QListWidgetItem::data(role);
        //: An application's place in the list of a file type's applications, read by screen
        //: readers: "2 of 3" (%1 the place, %n the number of applications).
        return QCoreApplication::translate("listbox", "%1 of %n", nullptr, list->count())
            .arg(list->row(this) + 1);
    }

    // Names that differ only in case, such as "abc" and "ABC", tie in the first comparison; the
    // case-sensitive second one then puts "ABC" first, so their order is fixed.
    bool operator<(const QListWidgetItem& other) const override {
        const int order = text().compare(other.text(), Qt::CaseInsensitive);
        return order != 0 ? order < 0 : text() < other.text();
    }
};

} // namespace

void addEntry(QListWidget* list, const QByteArray& name) {
    list->addItem(new NameItem(name));
}

QByteArray entry(const QListWidget* list, int row) {
    return list->item(row)->data(NameRole).toByteArray();
}

void replaceEntry(QListWidget* list, int row, const QByteArray& name) {
    // The cast relies on addEntry having created the item.
    static_cast<NameItem*>(list->item(row))->setName(name);
}

int find(const QListWidget* list, QByteArrayView name) {
    for (int row = 0; row < list->count(); ++row) {
        if (bytes::equalsIgnoringCase(entry(list, row), name))
            return row;
    }
    return -1;
}

int selectedRow(const QListWidget* list) {
    const QList<QListWidgetItem*> selected = list->selectedItems();
    return selected.isEmpty() ? -1 : list->row(selected.first());
}

void selectQuietly(QListWidget* list, int row) {
    const QSignalBlocker blocker(list);
    list->setCurrentRow(row);
}

} // namespace listbox
