#pragma once

// Pieces of the card-reader report's screens: the app-bar title, the table
// cells and cards of the summary pop-up, and its close button. Texts are
// shown as plain text (labels of rows come from the server).

#include "app/ui/widget/reading_label.h"

#include <QFrame>
#include <QLabel>
#include <QList>
#include <QToolButton>

#include <functional>

class QScrollArea;
class QVBoxLayout;

// One row of a summary table: a day or an hour with its swipes.
struct SummaryRow {
    QString label;
    QString totalIn;
    QString totalOut;
    QString difference;
};
using BuildReport = std::function<QList<SummaryRow>()>;

// The report's name as an app-bar title (size 16).
class ReportTitle : public QLabel {
    Q_OBJECT
public:
    explicit ReportTitle(const QString &name, QWidget *parent = nullptr);
};

// A table cell 30 high, size 12, at the start side of the interface's
// direction whatever its text: a number under an Arabic heading stands on
// the right as the heading does.
class TableCell : public ReadingLabel {
    Q_OBJECT
public:
    TableCell(const QString &text, bool bold, QWidget *parent = nullptr);
};

// Bold, for a header.
class TableCellHeaderWidget : public TableCell {
    Q_OBJECT
public:
    explicit TableCellHeaderWidget(const QString &name, QWidget *parent = nullptr);
};

// A value of the table (a day, an hour, a count, a difference): it reads
// left to right inside the line in either direction, so a negative
// difference keeps its sign in front ("-1"); right to left the minus of a
// bare "-1" would stand after it.
class TableCellDataWidget : public TableCell {
    Q_OBJECT
public:
    explicit TableCellDataWidget(const QString &text, QWidget *parent = nullptr);
};

// A card of four cells of equal width: one row of the table.
class TableRowCard : public QFrame {
    Q_OBJECT
public:
    TableRowCard(const QList<QLabel *> &cells, QWidget *parent = nullptr);
    // The cells' texts as read, without their direction marks.
    QStringList texts() const;

private:
    QList<QLabel *> _cells;
};

// The header row: name, "Total In", "Total Out", "Difference".
class TableHeaderCard : public TableRowCard {
    Q_OBJECT
public:
    explicit TableHeaderCard(const QString &name, QWidget *parent = nullptr);
};

// The rows that buildReport returns, in a box half the window's height high
// and half its width less 40 wide, with a scroll bar that always shows.
// rebuild() asks buildReport again.
class TableDataCard : public QFrame {
    Q_OBJECT
public:
    TableDataCard(BuildReport buildReport, const QSize &windowSize, QWidget *parent = nullptr);

    void rebuild();
    QScrollArea *scrollArea() const { return _scroll; }
    QList<TableRowCard *> rows() const;

private:
    BuildReport _buildReport;
    QScrollArea *_scroll;
    QWidget *_rowsHolder;
    QVBoxLayout *_rows;
};

// Closes the dialog it stands in.
class IconCloseButton : public QToolButton {
    Q_OBJECT
public:
    explicit IconCloseButton(QWidget *parent = nullptr);

protected:
    void changeEvent(QEvent *event) override;
};
