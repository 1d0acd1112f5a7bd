/*
 * Enlarges controls whose texts do not fit and pushes their neighbours aside. The work is
 * recursive: fitContainer() measures its direct children with neededSize(), which fits a group
 * box's own children first, so growth travels from the innermost container out to the form.
 * spread() settles widths, then heights, on rectangles in memory before the widgets are moved.
 * Designed positions decide what lies beyond what, while current ones gather the moves made so
 * far.
 */
#include "widgets/textfit.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>

#include <algorithm>
#include <vector>

namespace {

// Room a push button keeps around its text: its frame and a little air on each side.
constexpr int ButtonPadding = 6;
// Room a group box's title keeps: its indent and the frame's corner.
constexpr int TitlePadding = 16;

// `original` stays as designed throughout, `current` takes the moves and growth, and `needed` is
// measured before either axis is spread.
struct Placed {
    QWidget* widget;
    QRect original;
    QRect current;
    QSize needed;
};

QSize fitContainer(QWidget& container);

// The text as it is drawn: without the accelerator's "&" ("&&" is a drawn "&").
QString drawnText(const QString& text) {
    // "&Open" gives "Open" and "A&&B" gives "A&B": the character after an "&" is taken without a
    // look, so a doubled one is drawn once. A lone "&" at the very end stays.
    QString drawn;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('&') && i + 1 < text.size())
            ++i;
        drawn += text.at(i);
    }
    return drawn;
}

// Starts from the present size, so no control is asked to shrink. For a group box the call also
// lays out its children.
QSize neededSize(QWidget& widget) {
    QSize needed = widget.size();
    if (auto* label = qobject_cast<QLabel*>(&widget); label && !label->text().isEmpty()) {
        const QRect room = label->contentsRect();
        if (label->wordWrap()) {
            const int margin = label->height() - room.height();
            needed.setHeight(std::max(needed.height(), label->heightForWidth(room.width()) + margin));
        } else {
            const int margin = label->width() - room.width();
            const int text = label->fontMetrics().horizontalAdvance(drawnText(label->text()));
            needed.setWidth(std::max(needed.width(), text + margin));
        }
    } else if (auto* button = qobject_cast<QAbstractButton*>(&widget); button && !button->text().isEmpty()) {
        const int text = button->fontMetrics().horizontalAdvance(drawnText(button->text()));
        needed.setWidth(std::max(needed.width(), text + ButtonPadding));
    } else if (auto* group = qobject_cast<QGroupBox*>(&widget)) {
        needed = fitContainer(*group);
        const int title = group->fontMetrics().horizontalAdvance(drawnText(group->title()));
        needed.setWidth(std::max(needed.width(), title + TitlePadding));
    }
    return needed;
}

int start(const QRect& rect, Qt::Orientation along) {
    return along == Qt::Horizontal ? rect.x() : rect.y();
}
int extent(const QRect& rect, Qt::Orientation along) {
    return along == Qt::Horizontal ? rect.width() : rect.height();
}
// One past the last pixel: x 10 and width 20 end at 30, where QRect::right() says 29.
int end(const QRect& rect, Qt::Orientation along) {
    return start(rect, along) + extent(rect, along);
}
void moveBy(QRect& rect, int distance, Qt::Orientation along) {
    rect.translate(along == Qt::Horizontal ? QPoint(distance, 0) : QPoint(0, distance));
}
void growBy(QRect& rect, int distance, Qt::Orientation along) {
    if (along == Qt::Horizontal)
        rect.setWidth(rect.width() + distance);
    else
        rect.setHeight(rect.height() + distance);
}

// Gives each control of `placed` its needed extent along one axis, moving what lies beyond it.
void spread(std::vector<Placed>& placed, Qt::Orientation along) {
    std::vector<size_t> order(placed.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // Goes left to right or top to bottom by designed position, which earlier shifts do not alter.
    // Sorting indexes leaves `placed` itself in child order.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return start(placed[a].original, along) < start(placed[b].original, along);
    });
    for (size_t index : order) {
        Placed& grown = placed[index];
        const int wanted = along == Qt::Horizontal ? grown.needed.width() : grown.needed.height();
        const int extra = wanted - extent(grown.current, along);
        if (extra <= 0)
            continue;
        QRect widened = grown.current;
        growBy(widened, extra, along);
        // Only an overlap that the growth would create counts; controls that already overlap may
        // go on doing so. Without a new one the control grows into free space and nothing moves.
        const bool collides = std::any_of(placed.begin(), placed.end(), [&](const Placed& other) {
            return &other != &grown && widened.intersects(other.current) &&
                   !grown.current.intersects(other.current);
        });
        if (collides) {
            // What lies beyond the control's far edge moves as one, keeping the gap it had.
            const int originalEnd = end(grown.original, along);
            std::vector<Placed*> beyond;
            for (Placed& other : placed)
                if (start(other.original, along) >= originalEnd)
                    beyond.push_back(&other);
            if (!beyond.empty()) {
                int gap = start(beyond.front()->original, along) - originalEnd;
                int nearest = start(beyond.front()->current, along);
                for (const Placed* other : beyond) {
                    gap = std::min(gap, start(other->original, along) - originalEnd);
                    nearest = std::min(nearest, start(other->current, along));
                }
                // Example: a control at 10, 50 wide, needs 80 and so ends at 90 instead of 60. The
                // nearest one beyond stood at 70, a gap of 10, so all of them move by 90 + 10 - 70
                // = 30. Zero is the floor, so that room made by earlier shifts is not taken back.
                const int shift = std::max(0, end(widened, along) + gap - nearest);
                for (Placed* other : beyond)
                    moveBy(other->current, shift, along);
                // What reaches across the far edge (a list over a column, a group box) grows along.
                for (Placed& other : placed)
                    if (&other != &grown && start(other.original, along) < originalEnd &&
                        end(other.original, along) > originalEnd)
                        growBy(other.current, shift, along);
            }
        }
        grown.current = widened;
    }
}

// Fits the container's children and gives the size the container needs for them.
QSize fitContainer(QWidget& container) {
    std::vector<Placed> placed;
    for (QObject* object : container.children()) {
        auto* child = qobject_cast<QWidget*>(object);
        // A child that is a window has its own place on the screen and takes no room here.
        if (!child || child->isWindow())
            continue;
        placed.push_back({child, child->geometry(), child->geometry(), neededSize(*child)});
    }
    if (placed.empty())
        return container.size();
    // Widths come first: the collision test compares whole rectangles, so heights are spread among
    // controls already at their new widths.
    spread(placed, Qt::Horizontal);
    spread(placed, Qt::Vertical);
    int originalRight = 0, originalBottom = 0, right = 0, bottom = 0;
    for (const Placed& each : placed) {
        if (each.current != each.original)
            each.widget->setGeometry(each.current);
        originalRight = std::max(originalRight, end(each.original, Qt::Horizontal));
        originalBottom = std::max(originalBottom, end(each.original, Qt::Vertical));
        right = std::max(right, end(each.current, Qt::Horizontal));
        bottom = std::max(bottom, end(each.current, Qt::Vertical));
    }
    // Adding only the movement of the outermost edges keeps the designed margin: a container 200
    // wide with content to 180 becomes 230 when the content reaches 210.
    return {container.width() + std::max(0, right - originalRight),
            container.height() + std::max(0, bottom - originalBottom)};
}

} // namespace

void fitTexts(QWidget* form) {
    const QSize needed = fitContainer(*form);
    if (needed == form->size())
        return;
    // A fixed size has equal minimum and maximum, which resize() could not go past.
    if (form->minimumSize() == form->maximumSize())
        form->setFixedSize(needed);
    else
        form->resize(needed);
}
