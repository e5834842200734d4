#include "app/ui/widget/filter_panel.h"

#include "app/ui/widget/material_icon.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QToolButton>
#include <QVBoxLayout>

FilterPanel::FilterPanel(const QString &title, QWidget *body, QWidget *parent)
    : QFrame(parent), _header(new QWidget), _title(new QLabel(title)), _arrow(new QToolButton), _body(body)
{
    setObjectName(QStringLiteral("filterPanel"));
    setFrameShape(QFrame::StyledPanel);
    _header->setObjectName(QStringLiteral("filterPanelHeader"));
    _header->setMinimumHeight(44);
    _header->setCursor(Qt::PointingHandCursor);
    _header->installEventFilter(this);
    _title->setTextFormat(Qt::PlainText);
    _arrow->setObjectName(QStringLiteral("filterPanelArrow"));
    _arrow->setAutoRaise(true);
    _arrow->setToolTip(title); // the arrow opens and closes what the title names
    connect(_arrow, &QToolButton::clicked, this, &FilterPanel::toggleRequested);
    auto *line = new QHBoxLayout(_header);
    line->setContentsMargins(8, 0, 0, 0);
    line->addWidget(_title, 1);
    line->addWidget(_arrow);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 0, 8, 8);
    layout->setSpacing(4);
    layout->addWidget(_header);
    layout->addWidget(_body);
    _body->setVisible(false);
    paintArrow();
}

QString FilterPanel::title() const
{
    return _title->text();
}

void FilterPanel::setTitle(const QString &title)
{
    _title->setText(title);
    _arrow->setToolTip(title);
}

void FilterPanel::setExpanded(bool expanded)
{
    // A filter that had the focus goes out of sight: the focus goes to the
    // arrow that opens it again, not on to whatever follows the panel.
    if (!expanded && _body->isVisible())
        if (const QWidget *focus = window()->focusWidget(); focus && _body->isAncestorOf(focus))
            _arrow->setFocus(Qt::OtherFocusReason);
    _expanded = expanded;
    _body->setVisible(expanded);
    paintArrow();
}

bool FilterPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == _header && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        // A click is let go on the header: a press that slips off it does nothing.
        if (_header->rect().contains(static_cast<QMouseEvent *>(event)->position().toPoint()))
            emit toggleRequested();
        return true;
    }
    return QFrame::eventFilter(watched, event);
}

void FilterPanel::changeEvent(QEvent *event)
{
    QFrame::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        paintArrow();
}

void FilterPanel::paintArrow()
{
    _arrow->setIcon(materialIcon(_expanded ? MaterialGlyph::expandLess : MaterialGlyph::expandMore,
                                 palette().color(QPalette::WindowText)));
}
