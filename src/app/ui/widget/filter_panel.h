#pragma once

// A collapsible panel of filters: a header line with the panel's title and an
// expand arrow, over a body that shows while the panel is open. Clicking the
// header asks for the other state through toggleRequested; the owner keeps
// the open state (so it survives a rebuild) and calls setExpanded.
//
// \code
//   auto *panel = new FilterPanel(texts.filterOptions(), dropdowns);
//   panel->setExpanded(controller.screen.isFilterExpanded);
//   connect(panel, &FilterPanel::toggleRequested, this, [&] { ... setExpanded(!open) ... });
// \endcode

#include <QFrame>

class QLabel;
class QToolButton;

class FilterPanel : public QFrame {
    Q_OBJECT
public:
    FilterPanel(const QString &title, QWidget *body, QWidget *parent = nullptr);

    bool isExpanded() const { return _expanded; }
    void setExpanded(bool expanded);
    // The expand arrow; clicking it or anywhere on the header line toggles.
    QToolButton *arrow() const { return _arrow; }
    QWidget *header() const { return _header; }
    QString title() const;
    // A new title (the same text in another interface language).
    void setTitle(const QString &title);
    QWidget *body() const { return _body; }

signals:
    void toggleRequested();

protected:
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void paintArrow();

    bool _expanded = false;
    QWidget *_header;
    QLabel *_title;
    QToolButton *_arrow;
    QWidget *_body;
};
