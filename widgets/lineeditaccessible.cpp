/*
 * Describes QLineEdit fields to assistive tools with an accessible object that serves as its own
 * text and editable text interface. A factory, registered once per process, creates it when Qt
 * asks about such a field. Whatever reads content goes through shown(), and the calls that change
 * content end in setText(), where the read-only state and the validator are checked.
 */
#include "widgets/lineeditaccessible.h"

#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QLineEdit>
#include <QValidator>

namespace {

class LineEditAccessible : public QAccessibleWidget,
                           public QAccessibleTextInterface,
                           public QAccessibleEditableTextInterface {
public:
    explicit LineEditAccessible(QLineEdit* edit) : QAccessibleWidget(edit, QAccessible::EditableText) {
        addControllingSignal(QStringLiteral("returnPressed()"));
    }

    // The caller turns the void pointer straight back into the interface type it asked for. With
    // several base classes these subobjects lie at different addresses, so each branch must cast
    // to the requested base first.
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        if (type == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Value)
            return shown();
        return QAccessibleWidget::text(kind);
    }

    void setText(QAccessible::Text kind, const QString& text) override {
        if (kind != QAccessible::Value) {
            QAccessibleWidget::setText(kind, text);
            return;
        }
        if (edit()->isReadOnly())
            return;
        QString accepted = text;
        int position = 0;
        // The validator may rewrite the text it is given, so the field receives `accepted` and not
        // `text`. An intermediate result is refused as well: with an integer range of 10 to 99,
        // "5" leaves the field unchanged.
        if (edit()->validator() &&
            edit()->validator()->validate(accepted, position) != QValidator::Acceptable)
            return;
        edit()->setText(accepted);
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = !edit()->isReadOnly();
        state.readOnly = edit()->isReadOnly();
        state.selectableText = true;
        // Every echo mode but the normal one counts as a password, including the one that shows
        // nothing at all.
        state.passwordEdit = edit()->echoMode() != QLineEdit::Normal;
        return state;
    }

    // The text interface.
    void selection(int index, int* start, int* end) const override {
        *start = *end = 0;
        // A field has at most one selection, numbered 0; with none, or for another index, both
        // ends stay 0.
        if (index == 0 && edit()->hasSelectedText()) {
            *start = edit()->selectionStart();
            *end = edit()->selectionEnd();
        }
    }
    int selectionCount() const override { return edit()->hasSelectedText() ? 1 : 0; }
    // Replaces an existing selection, since there is no second one to add.
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int index) override {
        if (index == 0)
            edit()->deselect();
    }
    void setSelection(int index, int start, int end) override {
        // The interface passes an end offset, the field wants a length: 2 to 5 becomes start 2,
        // length 3.
        if (index == 0)
            edit()->setSelection(start, end - start);
    }
    int cursorPosition() const override { return edit()->cursorPosition(); }
    void setCursorPosition(int position) override { edit()->setCursorPosition(position); }
    QString text(int start, int end) const override { return shown().mid(start, end - start); }
    int characterCount() const override { return int(shown().size()); }
    QRect characterRect(int offset) const override {
        const QString text = shown();
        // The offset just past the last character is allowed, as the caret can stand there. For
        // "abc", 0 to 2 give a character's rectangle, 3 gives one a single pixel wide, and 4 gives
        // an empty one.
        if (offset < 0 || offset > text.size())
            return {};
        const QFontMetrics metrics = edit()->fontMetrics();
        const QRect area = edit()->contentsRect().marginsRemoved(edit()->textMargins());
        const int x = metrics.horizontalAdvance(text.left(offset));
        const int width = offset < text.size() ? metrics.horizontalAdvance(text.at(offset)) : 1;
        const QRect local(area.left() + x, area.top() + (area.height() - metrics.height()) / 2, width,
                          metrics.height());
        // Screen readers work in screen coordinates, so the corner is mapped while the size is
        // kept.
        return {edit()->mapToGlobal(local.topLeft()), local.size()};
    }
    int offsetAtPoint(const QPoint& point) const override {
        return edit()->cursorPositionAt(edit()->mapFromGlobal(point));
    }
    void scrollToSubstring(int start, int end) override {
        // The field scrolls to keep its caret in view, so the end is visited first and the start
        // last; if both do not fit, the start is what remains visible. The caret stays at `start`,
        // and a selection is dropped.
        edit()->setCursorPosition(end);
        edit()->setCursorPosition(start);
    }
    // A field has no attributes of its own: its whole text is one run.
    QString attributes(int, int* start, int* end) const override {
        *start = 0;
        *end = characterCount();
        return {};
    }

    // The editable text interface.
    void deleteText(int start, int end) override {
        // The validator judges the whole resulting text, not just the part that changes, so a
        // deletion can be refused too.
        setText(QAccessible::Value, shown().remove(start, end - start));
    }
    void insertText(int offset, const QString& text) override {
        setText(QAccessible::Value, shown().insert(offset, text));
    }
    void replaceText(int start, int end, const QString& text) override {
        // For example, replacing 1 to 3 of "abcd" with "x" takes out two characters and gives
        // "axd".
        setText(QAccessible::Value, shown().replace(start, end - start, text));
    }

private:
    // The cast holds because the constructor accepts nothing but a QLineEdit.
    QLineEdit* edit() const { return static_cast<QLineEdit*>(widget()); }
    // What the field shows: its text, or the signs that stand for a hidden one.
    QString shown() const {
        return edit()->echoMode() == QLineEdit::Normal ? edit()->text() : edit()->displayText();
    }
};

QAccessibleInterface* lineEditAccessible(const QString& className, QObject* object) {
    // Qt asks again with each base class name until a factory answers, so a subclass without an
    // accessible object of its own also arrives here as "QLineEdit". Null passes the question on.
    if (className != QLatin1String("QLineEdit"))
        return nullptr;
    auto* edit = qobject_cast<QLineEdit*>(object);
    return edit ? new LineEditAccessible(edit) : nullptr;
}

} // namespace

void installLineEditAccessible() {
    // The static's initialiser runs once, so later calls register nothing; the comma expression
    // merely supplies a value to store.
    static const bool installed = (QAccessible::installFactory(lineEditAccessible), true);
    Q_UNUSED(installed);
}
