/*
 * Builds a card from a header and two grids of cells, all created in the constructor, so that
 * expanding only shows a widget that is already there. Clicks on the button and on the header both
 * go through setExpanded, which keeps the flag, the visible details, the accessible state and the
 * icon in step and then emits the signal. The texts made here are set once and set again by
 * language followers.
 */
#include "app/ui/widget/label_value_card.h"

#include "app/l10n/language_follower.h"
#include "app/ui/widget/localized_texts.h"
#include "app/ui/widget/material_icon.h"
#include "app/ui/widget/reading_label.h"
#include "platform/accessible_role.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

LabelValueCard::LabelValueCard(const QString &title, const ReportRow &subtitleCells,
                               const ReportRow &detailCells, QWidget *parent, int cellColumns)
    : QFrame(parent), _title(new QLabel(title, this)), _toggle(new QToolButton(this))
{
    setObjectName(QStringLiteral("labelValueCard"));
    setFrameShape(QFrame::StyledPanel);
    // The width hint is ignored, so long server texts cannot widen the card's column; in height
    // the card never grows beyond its hint.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Maximum);
    _title->setTextFormat(Qt::PlainText);
    _title->setWordWrap(true);
    keepToReadingStart(_title);
    QFont bold = _title->font();
    bold.setBold(true);
    _title->setFont(bold);
    _toggle->setObjectName(QStringLiteral("expandButton"));
    _toggle->setAutoRaise(true);
    _subject = title;
    nameToggle();
    l10n::followLanguage(_toggle, [this] { nameToggle(); });
    // A card without details has no button, and setExpanded takes that as the sign that there is
    // nothing to open.
    _toggle->setVisible(!detailCells.isEmpty());
    connect(_toggle, &QToolButton::clicked, this, [this] { setExpanded(!_expanded); });
    accessible_role::setExpanded(_toggle, false);

    _title->setVisible(!title.isEmpty());
    _subtitle = cellGrid(subtitleCells, cellColumns, this);
    _subtitle->setVisible(!subtitleCells.isEmpty());
    _details = cellGrid(detailCells, cellColumns, this);
    _details->setObjectName(QStringLiteral("cardDetails"));
    // Hidden explicitly, so that showing the card does not show the details with it.
    _details->setVisible(false);

    auto *header = new QHBoxLayout;
    header->addWidget(_title, 1);
    // A hidden title takes no room in the layout, so the stretch stands in for it and keeps the
    // button at the far end.
    if (title.isEmpty())
        header->addStretch(1);
    header->addWidget(_toggle, 0, Qt::AlignTop);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 8, 8, 8);
    layout->addLayout(header);
    layout->addWidget(_subtitle);
    layout->addWidget(_details);
    updateIcon();
}

QWidget *LabelValueCard::cellGrid(const ReportRow &cells, int columns, QWidget *parent)
{
    auto *box = new QWidget(parent);
    auto *grid = new QGridLayout(box);
    grid->setContentsMargins(0, 4, 0, 0);
    grid->setHorizontalSpacing(16);
    grid->setVerticalSpacing(6);
    for (int i = 0; i < cells.size(); ++i) {
        auto *cell = new QWidget(box);
        auto *column = new QVBoxLayout(cell);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        auto *label = new QLabel(cell);
        // Labels made from the answer's keys read in the interface's language
        // where the tables know them.
        l10n::followLanguage(label, [label, key = cells.at(i).key] {
            label->setText(translatedKnownText(localizedTexts(label), key));
        });
        label->setText(translatedKnownText(localizedTexts(label), cells.at(i).key));
        label->setObjectName(QStringLiteral("cellLabel"));
        label->setTextFormat(Qt::PlainText);
        QFont small = label->font();
        small.setPointSizeF(small.pointSizeF() * 0.85);
        label->setFont(small);
        label->setForegroundRole(QPalette::PlaceholderText);
        keepToReadingStart(label);
        auto *value = new QLabel(cells.at(i).text, cell);
        value->setObjectName(QStringLiteral("cellValue"));
        value->setTextFormat(Qt::PlainText);
        value->setWordWrap(true);
        keepToReadingStart(value);
        column->addWidget(label);
        column->addWidget(value);
        grid->addWidget(cell, i / columns, i % columns);
    }
    // Equal stretch also goes to columns left empty, so a single cell in a grid of 2 columns does
    // not spread over the whole line.
    for (int c = 0; c < columns; ++c)
        grid->setColumnStretch(c, 1);
    return box;
}

void LabelValueCard::setSubject(const QString &subject)
{
    _subject = subject;
    nameToggle();
}

void LabelValueCard::nameToggle()
{
    // Named by the card it opens ("Details of Meter 12"): every card has one.
    const AppLocalizations &texts = localizedTexts(_toggle);
    _toggle->setToolTip(_subject.isEmpty() ? texts.details() : texts.detailsOf().arg(_subject));
}

void LabelValueCard::setExpanded(bool expanded)
{
    // Visibility is asked relative to the card, so a card can be expanded before it is on screen.
    // A header click on a card without details also ends here.
    if (expanded == _expanded || !_toggle->isVisibleTo(this))
        return;
    _expanded = expanded;
    _details->setVisible(expanded);
    accessible_role::setExpanded(_toggle, expanded);
    updateIcon();
    // Emitted last, so a slot that asks isExpanded or looks at the details finds the new state.
    emit expandedChanged(expanded);
}

QStringList LabelValueCard::shownLabels() const
{
    QStringList labels;
    for (QWidget *part : {_subtitle, _details}) {
        if (!part->isVisibleTo(this))
            continue;
        // Found by the object name that cellGrid gives each label; a new name there must be
        // changed here too.
        for (const QLabel *label : part->findChildren<QLabel *>(QStringLiteral("cellLabel")))
            labels << label->text();
    }
    return labels;
}

void LabelValueCard::mouseReleaseEvent(QMouseEvent *event)
{
    // The header reaches to the lower edge of the taller part plus 4 pixels: with bottoms at 28
    // and 31, a click down to y = 35 counts.
    const int headerBottom = std::max(_title->geometry().bottom(), _toggle->geometry().bottom()) + 4;
    if (event->button() == Qt::LeftButton && event->position().y() <= headerBottom)
        setExpanded(!_expanded);
    QFrame::mouseReleaseEvent(event);
}

void LabelValueCard::changeEvent(QEvent *event)
{
    // The icon is a picture already drawn in the text colour, so a new palette needs a new one.
    if (event->type() == QEvent::PaletteChange)
        updateIcon();
    QFrame::changeEvent(event);
}

void LabelValueCard::updateIcon()
{
    _toggle->setIcon(materialIcon(_expanded ? MaterialGlyph::expandLess : MaterialGlyph::expandMore,
                                  palette().color(QPalette::WindowText)));
}
