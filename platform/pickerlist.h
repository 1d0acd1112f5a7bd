#pragma once

#include <QListWidget>
#include <QString>

// What the directory and file lists share: items 16 pixels high, entries that can be indented, and
// a height trimmed to whole items when the list is first shown.
class PickerList : public QListWidget {
    Q_OBJECT
public:
    static constexpr int ItemHeight = 16;
    // An item's indentation level (int), drawn as steps of IndentStep pixels.
    static constexpr int IndentRole = Qt::UserRole + 1;
    static constexpr int IndentStep = 12;

    explicit PickerList(QWidget* parent = nullptr);

protected:
    bool event(QEvent* event) override;
};

// `directory` and `name` joined by one "/", none added after a directory ending in one.
QString joinPath(const QString& directory, const QString& name);
