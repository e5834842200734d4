/*
 * Builds the table of the summary pop-up from labels: header and data rows share one card class,
 * whose equal columns keep them in line. The data card holds a callback rather than rows. It calls
 * it once at the end of its constructor and again on each rebuild(), replacing every row card.
 * Cells and cards are made without a parent and belong to the layout's widget once added.
 */
#include "app/ui/view/access_reporting/widgets.h"

#include "app/helpers/string_functions.h"
#include "app/ui/widget/localized_texts.h"
#include "app/ui/widget/material_icon.h"

#include <QDialog>
#include <QEvent>
#include <QGridLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

void setPixelSize(QLabel *label, int size, bool bold)
{
    QFont font = label->font();
    font.setPixelSize(size);
    font.setBold(bold);
    label->setFont(font);
}

} // namespace

ReportTitle::ReportTitle(const QString &name, QWidget *parent) : QLabel(name, parent)
{
    setObjectName(QStringLiteral("reportTitle"));
    // Left to itself, QLabel guesses the format, and a name containing tags would be rendered as
    // markup.
    setTextFormat(Qt::PlainText);
    setPixelSize(this, 16, false);
}

TableCell::TableCell(const QString &text, bool bold, QWidget *parent) : ReadingLabel(text, false, parent)
{
    setFixedHeight(30);
    setPixelSize(this, 12, bold);
}

TableCellHeaderWidget::TableCellHeaderWidget(const QString &name, QWidget *parent)
    : TableCell(name, true, parent)
{
}

TableCellDataWidget::TableCellDataWidget(const QString &text, QWidget *parent)
    : TableCell(string_functions::leftToRight(text), false, parent)
{
}

// Adding the cells to the grid makes them children of this card, so _cells only points at them and
// they die with the card.
TableRowCard::TableRowCard(const QList<QLabel *> &cells, QWidget *parent) : QFrame(parent), _cells(cells)
{
    setFrameShape(QFrame::Box);
    setFrameShadow(QFrame::Plain);
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(8, 0, 8, 0);
    // Columns of equal width whatever their texts: the header row and the
    // rows under it share their columns only so (a column sized by its
    // texts' widths stood off the one above it).
    for (int i = 0; i < cells.size(); ++i) {
        // Ignored also drops the text's minimum width, which equal stretch alone would still
        // respect. In a card 416 wide the margins leave 400, so four cells get 100 each, less the
        // grid's spacing.
        cells[i]->setSizePolicy(QSizePolicy::Ignored, cells[i]->sizePolicy().verticalPolicy());
        grid->addWidget(cells[i], 0, i);
        grid->setColumnStretch(i, 1);
    }
}

QStringList TableRowCard::texts() const
{
    QStringList texts;
    for (const QLabel *cell : _cells)
        texts << string_functions::withoutDirectionControls(cell->text());
    return texts;
}

namespace {

// The order must match the cells made in TableDataCard::rebuild(): label, in, out, difference.
QList<QLabel *> headerCells(const QString &name, const AppLocalizations &texts)
{
    return {new TableCellHeaderWidget(name), new TableCellHeaderWidget(texts.totalIn()),
            new TableCellHeaderWidget(texts.totalOut()), new TableCellHeaderWidget(texts.difference())};
}

} // namespace

// The texts are looked up through the parent because the cells are needed before this object's
// base exists.
TableHeaderCard::TableHeaderCard(const QString &name, QWidget *parent)
    : TableRowCard(headerCells(name, localizedTexts(parent)), parent)
{
    setObjectName(QStringLiteral("tableHeaderCard"));
}

TableDataCard::TableDataCard(BuildReport buildReport, const QSize &windowSize, QWidget *parent)
    : QFrame(parent), _buildReport(std::move(buildReport)), _scroll(new QScrollArea),
      _rowsHolder(new QWidget), _rows(new QVBoxLayout(_rowsHolder))
{
    setObjectName(QStringLiteral("tableDataCard"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    _rows->setContentsMargins(0, 0, 0, 0);
    _rows->setSpacing(2);
    // The stretch stays last and takes the spare height, so a few rows stand at the top instead of
    // spreading out.
    _rows->addStretch(1);
    _scroll->setWidgetResizable(true);
    _scroll->setFrameShape(QFrame::NoFrame);
    _scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Text to read, no control: the wheel and the bar scroll it.
    _scroll->setFocusPolicy(Qt::NoFocus);
    _scroll->setWidget(_rowsHolder);
    // A window of 1280 x 800 gives 600 x 400; one of 400 x 200 would give 160 x 100 and is raised
    // to 200 x 120. The size is set once and does not follow the window.
    _scroll->setFixedSize(qMax(200, windowSize.width() / 2 - 40), qMax(120, windowSize.height() / 2));
    column->addWidget(_scroll);
    rebuild();
}

void TableDataCard::rebuild()
{
    // Deleted at once, not later: the old cards leave the layout before new ones are counted in,
    // and rows() never returns both. Pointers to row cards do not outlive a rebuild.
    for (TableRowCard *row : rows())
        delete row;
    int at = 0;
    for (const SummaryRow &row : _buildReport()) {
        auto *card = new TableRowCard(
            {new TableCellDataWidget(row.label), new TableCellDataWidget(row.totalIn),
             new TableCellDataWidget(row.totalOut), new TableCellDataWidget(row.difference)});
        card->setObjectName(QStringLiteral("tableRow"));
        // Inserted by index, since appending would put the rows below the stretch.
        _rows->insertWidget(at++, card);
    }
}

QList<TableRowCard *> TableDataCard::rows() const
{
    return _rowsHolder->findChildren<TableRowCard *>(QString(), Qt::FindDirectChildrenOnly);
}

IconCloseButton::IconCloseButton(QWidget *parent) : QToolButton(parent)
{
    setObjectName(QStringLiteral("iconCloseButton"));
    setAutoRaise(true);
    setIcon(materialIcon(MaterialGlyph::close, palette().color(QPalette::WindowText)));
    setToolTip(localizedTexts(this).close());
    connect(this, &QToolButton::clicked, this, [this] {
        // The window is looked up at the click, so the button may be moved into its dialog after
        // it is made; outside a dialog the click does nothing.
        if (auto *dialog = qobject_cast<QDialog *>(window()))
            dialog->reject();
    });
}

void IconCloseButton::changeEvent(QEvent *event)
{
    QToolButton::changeEvent(event);
    // A theme switch while the pop-up is open: the glyph in the new text colour.
    if (event->type() == QEvent::PaletteChange)
        setIcon(materialIcon(MaterialGlyph::close, palette().color(QPalette::WindowText)));
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::LanguageChange ||
        event->type() == QEvent::ParentChange)
        setToolTip(localizedTexts(this).close());
}
