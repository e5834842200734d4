#pragma once

// An expandable card of label-value cells: a title, an optional subtitle row
// of cells that always shows, and detail cells that show while expanded. A
// click on the header (or its chevron, read as "Details of <title>", expanded
// or collapsed) expands and collapses it; cards start collapsed. Values are server text and shown as plain
// text.
//
// \code
//   ReportRow cells = {{QStringLiteral("Meter"), row.meter}};
//   auto *card = new LabelValueCard(row.clientName, cells, detailCells);
// \endcode

#include "app/data/model/report_rows.h"

#include <QFrame>

class QGridLayout;
class QLabel;
class QToolButton;

class LabelValueCard : public QFrame {
    Q_OBJECT
public:
    // Cells: key = the label shown, text = the value; cellColumns cells per
    // line. An empty title leaves the header with the expand button only.
    LabelValueCard(const QString &title, const ReportRow &subtitleCells, const ReportRow &detailCells,
                   QWidget *parent = nullptr, int cellColumns = 2);

    // What the expand button names ("Details of <subject>"): the title, or
    // for a card without one, what the card stands under (a device's name).
    void setSubject(const QString &subject);

    bool isExpanded() const { return _expanded; }
    void setExpanded(bool expanded);

    QLabel *titleLabel() const { return _title; }
    QToolButton *expandButton() const { return _toggle; }
    QWidget *details() const { return _details; }
    // Labels of the cells shown now, in order.
    QStringList shownLabels() const;

signals:
    void expandedChanged(bool expanded);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    static QWidget *cellGrid(const ReportRow &cells, int columns, QWidget *parent);
    void updateIcon();
    void nameToggle();

    bool _expanded = false;
    QLabel *_title;
    QString _subject;
    QToolButton *_toggle;
    QWidget *_subtitle;
    QWidget *_details;
};
