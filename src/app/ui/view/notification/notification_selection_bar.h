#pragma once

// The app bar's selection controls while entries are selected: "Select All"
// with its check box, and the delete button counting the selection.

#include <QWidget>

class NotificationDeleteBadge;
class QCheckBox;
class QLabel;

class NotificationSelectionBar : public QWidget {
    Q_OBJECT
public:
    explicit NotificationSelectionBar(const QString &selectAllText, QWidget *parent = nullptr);

    QCheckBox *selectAllBox() const { return _selectAll; }
    NotificationDeleteBadge *deleteBadge() const { return _deleteBadge; }

    void setSelectAllText(const QString &text);
    // The check box's state and the count of selected entries.
    void showSelection(bool isSelectAll, int selected);

signals:
    // The user clicked the check box (its new state).
    void selectAllClicked(bool checked);
    void deleteClicked();

private:
    QLabel *_selectAllText;
    QCheckBox *_selectAll;
    NotificationDeleteBadge *_deleteBadge;
};
