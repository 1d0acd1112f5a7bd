#pragma once

#include <QAbstractListModel>
#include <QHash>
#include <QIcon>
#include <QList>
#include <QListView>
#include <QString>

#include <functional>

// One entry of a picker list.
struct PickerEntry {
    QString text;
    int level = 0; // indentation steps
    int kind = 0;  // index into the model's kinds
};

// What the entries of one kind share: their picture, and what they are for screen readers
// (empty where the text says it all; "%1" stands for the entry's level, 1 at the top).
struct PickerEntryKind {
    QIcon icon;
    QString description;
    // Where set, gives an entry of this kind a picture of its own from its text, asked for when the
    // entry is first shown; `icon` stands in where it gives a null icon.
    std::function<QIcon(const QString& text)> ownIcon = {};
    // Where set, gives an entry of this kind the text it shows in place of its own text (which
    // stays what the list reports and acts on), asked for when the entry is first shown; the
    // entry's text stands in where it gives an empty one.
    std::function<QString(const QString& text)> ownText = {};
};

// The entries of a picker list, held as plain values so that a list of 100,000 names costs little.
class PickerModel : public QAbstractListModel {
    Q_OBJECT
public:
    PickerModel(QList<PickerEntryKind> kinds, QObject* parent);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    const PickerEntry& entry(int row) const { return m_entries[row]; }
    // The entry that needs the widest item: the longest text at the deepest level, or -1.
    int widestRow() const { return m_widestRow; }

    void setEntries(QList<PickerEntry> entries);
    void append(QList<PickerEntry> entries);

private:
    QIcon icon(int row) const;
    QString shownText(int row) const;
    void measure(qsizetype from);

    QList<PickerEntryKind> m_kinds;
    QList<PickerEntry> m_entries;
    // The pictures that kinds with `ownIcon` gave, by row, for the entries shown so far.
    mutable QHash<int, QIcon> m_ownIcons;
    // The texts that kinds with `ownText` gave, by row, for the entries shown so far.
    mutable QHash<int, QString> m_ownTexts;
    int m_widestRow = -1;
};

// What the directory and file lists share: items 16 pixels high (as designed; larger in a window
// drawn larger for the desktop's font), entries that can be indented,
// a height trimmed to whole items when the list is first shown, and a listing that may still be
// under way (`isListing`, then `listed`).
class PickerList : public QListView {
    Q_OBJECT
public:
    static constexpr int ItemHeight = 16;
    static constexpr int IndentStep = 12;
    // The item height and indentation step at the scale of the list's window.
    int itemHeight() const;
    int indentStep() const;

    int count() const { return m_model->rowCount(); }
    QString text(int row) const { return m_model->entry(row).text; }
    int level(int row) const { return m_model->entry(row).level; }
    // The row of the entry whose text is `text` exactly, or -1.
    int row(const QString& text) const;
    // The selected row, or -1.
    int selectedRow() const;
    // Selects `row` and makes it the current row (-1: none).
    void setCurrentRow(int row);

    virtual bool isListing() const = 0;

signals:
    void listed();

protected:
    PickerList(QList<PickerEntryKind> kinds, QWidget* parent);

    PickerModel* entries() const { return m_model; }
    bool event(QEvent* event) override;
    // A list without the keyboard focus does not report its new current entry as focused.
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    PickerModel* m_model;
};

// `directory` and `name` joined by one "/", none added after a directory ending in one.
QString joinPath(const QString& directory, const QString& name);
