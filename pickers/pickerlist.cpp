#include "pickers/pickerlist.h"

#include "widgets/formscale.h"
#include "widgets/shownname.h"

#include <QEvent>
#include <QStyledItemDelegate>

#include <algorithm>
#include <cmath>

namespace {

constexpr int IndentRole = Qt::UserRole + 1;

// Draws an entry indented by its level. Every item has the size of the widest one, so that the
// list lays out 100,000 entries without measuring each.
class PickerItemDelegate : public QStyledItemDelegate {
public:
    PickerItemDelegate(PickerModel* model, PickerList* list)
        : QStyledItemDelegate(list), m_model(model), m_list(list) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem indented(option);
        indented.rect.adjust(index.data(IndentRole).toInt() * m_list->indentStep(), 0, 0, 0);
        QStyledItemDelegate::paint(painter, indented, index);
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const int widest = m_model->widestRow();
        const QModelIndex measured = widest < 0 ? index : m_model->index(widest);
        const QSize natural = QStyledItemDelegate::sizeHint(option, measured);
        return {natural.width() + measured.data(IndentRole).toInt() * m_list->indentStep(),
                m_list->itemHeight()};
    }

private:
    PickerModel* m_model;
    PickerList* m_list;
};

} // namespace

PickerModel::PickerModel(QList<PickerEntryKind> kinds, QObject* parent)
    : QAbstractListModel(parent), m_kinds(std::move(kinds)) {}

int PickerModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_entries.size());
}

QVariant PickerModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= m_entries.size())
        return {};
    const PickerEntry& entry = m_entries[index.row()];
    switch (role) {
    case Qt::DisplayRole:
        // A file or directory name shows the letters it is made of, as every name does.
        return shownName(shownText(index.row()));
    case Qt::DecorationRole:
        return icon(index.row());
    case Qt::AccessibleDescriptionRole: {
        const QString& description = m_kinds[entry.kind].description;
        return description.isEmpty() ? QVariant() : QVariant(description.arg(entry.level + 1));
    }
    case IndentRole:
        return entry.level;
    default:
        return {};
    }
}

QIcon PickerModel::icon(int row) const {
    const PickerEntryKind& kind = m_kinds[m_entries[row].kind];
    if (!kind.ownIcon)
        return kind.icon;
    auto found = m_ownIcons.constFind(row);
    if (found == m_ownIcons.cend())
        found = m_ownIcons.insert(row, kind.ownIcon(m_entries[row].text));
    return found->isNull() ? kind.icon : *found;
}

QString PickerModel::shownText(int row) const {
    const PickerEntry& entry = m_entries[row];
    const PickerEntryKind& kind = m_kinds[entry.kind];
    if (!kind.ownText)
        return entry.text;
    auto found = m_ownTexts.constFind(row);
    if (found == m_ownTexts.cend())
        found = m_ownTexts.insert(row, kind.ownText(entry.text));
    return found->isEmpty() ? entry.text : *found;
}

void PickerModel::setEntries(QList<PickerEntry> entries) {
    beginResetModel();
    m_entries = std::move(entries);
    m_ownIcons.clear();
    m_ownTexts.clear();
    m_widestRow = -1;
    measure(0);
    endResetModel();
}

void PickerModel::append(QList<PickerEntry> entries) {
    if (entries.isEmpty())
        return;
    const qsizetype first = m_entries.size();
    beginInsertRows({}, int(first), int(first + entries.size() - 1));
    m_entries.append(std::move(entries));
    measure(first);
    endInsertRows();
}

void PickerModel::measure(qsizetype from) {
    const auto width = [this](qsizetype row) {
        return m_entries[row].text.size() + 2 * m_entries[row].level;
    };
    for (qsizetype row = from; row < m_entries.size(); ++row)
        if (m_widestRow < 0 || width(row) > width(m_widestRow))
            m_widestRow = int(row);
}

PickerList::PickerList(QList<PickerEntryKind> kinds, QWidget* parent)
    : QListView(parent), m_model(new PickerModel(std::move(kinds), this)) {
    setModel(m_model);
    setItemDelegate(new PickerItemDelegate(m_model, this));
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // The style's icon size for lists (24 pixels in Fusion) would overlap the rows; a desktop
    // entry's icon of any size is drawn at the row's height, and grows with it in a window drawn
    // larger.
    setIconSize(QSize(ItemHeight, ItemHeight));
}

int PickerList::itemHeight() const {
    return formscale::scaled(ItemHeight, formscale::scaleOf(*this));
}

int PickerList::indentStep() const {
    return formscale::scaled(IndentStep, formscale::scaleOf(*this));
}

int PickerList::row(const QString& text) const {
    for (int row = 0; row < count(); ++row)
        if (m_model->entry(row).text == text)
            return row;
    return -1;
}

int PickerList::selectedRow() const {
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    return selected.isEmpty() ? -1 : selected.first().row();
}

void PickerList::setCurrentRow(int row) {
    const QModelIndex index = m_model->index(row);
    if (!index.isValid()) {
        selectionModel()->clear();
        return;
    }
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
}

bool PickerList::event(QEvent* event) {
    if (event->type() == QEvent::Polish) {
        const int frame = 2 * frameWidth();
        // As many rows as the designed height holds: in a window drawn larger the frame keeps its
        // width and the rows are rounded to whole pixels, so the list may grow by a pixel or two.
        const int designed = int(std::lround((height() - frame) / formscale::scaleOf(*this)));
        const int rows = std::max(1, designed / ItemHeight);
        resize(width(), rows * itemHeight() + frame);
    }
    return QListView::event(event);
}

// Qt 6.4 reports a list's new current entry as the focused object whether or not the list has the
// focus: a program picked in the file list while the name field has the keyboard would be heard
// in its place.
void PickerList::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    if (hasFocus())
        QListView::currentChanged(current, previous);
    else
        QAbstractItemView::currentChanged(current, previous);
}

QString joinPath(const QString& directory, const QString& name) {
    return directory.endsWith(QLatin1Char('/')) ? directory + name : directory + QLatin1Char('/') + name;
}
