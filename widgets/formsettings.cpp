/*
 * Finishes a form built from a description: the whole form is scaled first, then the font and item
 * height properties are applied at the same scale, and texts are fitted last, when fonts and sizes
 * are settled.
 */
#include "widgets/formsettings.h"

#include "widgets/formscale.h"
#include "widgets/textfit.h"

#include <QListView>
#include <QStyledItemDelegate>
#include <QVariant>

namespace {

class FixedHeightDelegate : public QStyledItemDelegate {
public:
    FixedHeightDelegate(int height, QObject* parent) : QStyledItemDelegate(parent), m_height(height) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        // Only the height is forced; the width still follows the item's content.
        return {QStyledItemDelegate::sizeHint(option, index).width(), m_height};
    }

private:
    int m_height;
};

} // namespace

void applyFormSettings(QWidget* form) {
    // Taken before scaling, because it depends on the form's unscaled size.
    const double scale = formscale::formScaleFor(*form);
    formscale::scaleForm(*form, scale);
    // Parents come before their children, so that a control's own size is not overridden.
    QList<QWidget*> widgets{form};
    widgets += form->findChildren<QWidget*>();
    for (QWidget* widget : widgets) {
        const QVariant pixelSize = widget->property("fontPixelSize");
        if (pixelSize.isValid()) {
            QFont font = widget->font();
            // At scale 1.5 a size of 13 gives 19.5, rounded to 20.
            font.setPixelSize(formscale::scaled(pixelSize.toInt(), scale));
            widget->setFont(font);
        }
        const QVariant itemHeight = widget->property("itemHeight");
        // A view does not own its delegate, so the list is made its parent.
        if (auto* list = qobject_cast<QListView*>(widget); list && itemHeight.isValid())
            list->setItemDelegate(
                new FixedHeightDelegate(formscale::scaled(itemHeight.toInt(), scale), list));
    }
    fitTexts(form);
}
