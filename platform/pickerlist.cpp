/*
 * Draws list rows shifted right by the indent level stored in each item, gives rows one fixed
 * height, and trims the widget to whole rows when Qt polishes it.
 */
#include "platform/pickerlist.h"

#include <QEvent>
#include <QStyledItemDelegate>

#include <algorithm>

namespace {

class PickerItemDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem indented(option);
        // An item that has no indent level yields 0 and is drawn flush left; level 2 moves the
        // left edge by 24 pixels.
        indented.rect.adjust(index.data(PickerList::IndentRole).toInt() * PickerList::IndentStep, 0, 0, 0);
        QStyledItemDelegate::paint(painter, indented, index);
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const QSize natural = QStyledItemDelegate::sizeHint(option, index);
        return {natural.width() + index.data(PickerList::IndentRole).toInt() * PickerList::IndentStep,
                PickerList::ItemHeight};
    }
};

} // namespace

PickerList::PickerList(QWidget* parent) : QListWidget(parent) {
    setItemDelegate(new PickerItemDelegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
}

bool PickerList::event(QEvent* event) {
    if (event->type() == QEvent::Polish) {
        const int frame = 2 * frameWidth();
        // With height 100 and frame width 1, (100 - 2) / 16 gives 6 rows, and the height becomes
        // 98.
        const int rows = std::max(1, (height() - frame) / ItemHeight);
        resize(width(), rows * ItemHeight + frame);
    }
    return QListWidget::event(event);
}

QString joinPath(const QString& directory, const QString& name) {
    return directory.endsWith(QLatin1Char('/')) ? directory + name : directory + QLatin1Char('/') + name;
}
