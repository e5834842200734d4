/*
 * Builds the small widgets that the info dialogs are put together from, and the address lines in
 * capitals. The builder functions return a new widget without a parent; the layout it is added to
 * gives it one, and with it an owner. Bigger pieces are made of smaller ones: text() is under
 * titles, captions and highlights, highlightInfo() fills the tiles, and infoCard() frames finished
 * parts. Clicks reach the caller through the functions handed to CountTile and TapCard.
 */
#include "app/ui/view/location/info_dialog_parts.h"

#include "app/controller/load_status.h"
#include "app/controller/location/building_map_controller.h"
#include "app/data/model/report_rows.h"
#include "app/data/record/json_codec.h"
#include "app/navigation/navigator.h"
#include "app/ui/widget/elided_label.h"
#include "app/ui/widget/localized_texts.h"
#include "app/ui/widget/material_icon.h"
#include "app/ui/widget/reading_label.h"
#include "app/ui/widget/shimmer.h"

#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace info_parts {

// Built on the first call and kept for the rest of the run, so the returned reference stays valid
// and all callers share one theme.
const apptheme::AppTheme &lightLook()
{
    static const apptheme::AppTheme look = apptheme::seededTheme(Qt::black, false);
    return look;
}

// Visits every descendant that exists at the call. Widgets added later are not reached, so new
// content needs another call once it is in place.
void keepLightLook(QWidget *root)
{
    const QPalette &palette = lightLook().palette;
    root->setPalette(palette);
    for (QWidget *widget : root->findChildren<QWidget *>())
        widget->setPalette(palette);
}

QLabel *text(const QString &value, double points, bool bold)
{
    auto *label = new QLabel(value);
    // Names from the records end up here; as plain text, one that looks like markup is shown as it
    // is instead of being read as rich text.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    QFont font = label->font();
    font.setPointSizeF(points);
    font.setBold(bold);
    label->setFont(font);
    return label;
}

// MyTitleWidget, MySubTitleWidget.
QWidget *titleWidget(const QString &title, bool bold)
{
    QLabel *label = text(title, bold ? 12 : 10, bold);
    label->setObjectName(bold ? QStringLiteral("title") : QStringLiteral("subtitle"));
    label->setContentsMargins(10, 0, 0, 0);
    return label;
}

// MyLeadingWidget: the icon, and a caption under it when given.
QWidget *leadingWidget(char16_t glyph, const QString &title)
{
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *icon = new QLabel;
    icon->setObjectName(QStringLiteral("leadingIcon"));
    icon->setPixmap(materialPixmap(glyph, Qt::black, 40));
    icon->setAlignment(Qt::AlignCenter);
    column->addStretch(1);
    column->addWidget(icon);
    if (!title.isEmpty()) {
        QLabel *caption = text(title, 10);
        caption->setObjectName(QStringLiteral("caption"));
        caption->setAlignment(Qt::AlignCenter);
        column->addWidget(caption);
    }
    column->addStretch(1);
    return box;
}

namespace {

// One half of a row: as wide as the other whatever it holds, wrapped between
// words, and a word longer than the half wrapped where the half ends.
QLabel *half(const QString &value, bool bold)
{
    auto *label = new WrappedElidedLabel(value);
    label->setBreakLongWords(true);
    QFont font = label->font();
    font.setPointSizeF(10);
    font.setBold(bold);
    label->setFont(font);
    QSizePolicy policy = label->sizePolicy(); // keeps the height for the width
    // With its width hint ignored, the label takes what the stretch factors give it;
    // endingWidget() gives both halves 1, so a long title cannot squeeze a short value.
    policy.setHorizontalPolicy(QSizePolicy::Ignored);
    label->setSizePolicy(policy);
    // A number or a Latin name keeps to the reading start like the words around it.
    keepToReadingStart(label);
    return label;
}

} // namespace

// MyEndingWidget: a title and a value side by side, each in its half (the
// values of the rows in line); "-" for an empty value.
QWidget *endingWidget(const QString &title, const QString &value)
{
    auto *row = new QWidget;
    row->setObjectName(QStringLiteral("ending"));
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 2, 0, 2);
    QLabel *left = half(title, true);
    left->setObjectName(QStringLiteral("endingTitle"));
    QLabel *right = half(value.isEmpty() ? QStringLiteral("-") : value, false);
    right->setObjectName(QStringLiteral("endingValue"));
    line->addWidget(left, 1, Qt::AlignTop);
    line->addWidget(right, 1, Qt::AlignTop);
    return row;
}

// MyHighlightInfoWidget: nothing for an area sent empty (" sq" alone).
QWidget *highlightInfo(const QString &value, const QString &title)
{
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("highlight"));
    // The match is exact: " sq" returns a box without labels, while "120 sq" goes on to be shown.
    // InfoTile copes with the bare box, as its loop over the labels then finds none.
    if (value == QLatin1String(" sq"))
        return box;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    QLabel *shown = text(value, 10, true);
    shown->setObjectName(QStringLiteral("highlightValue"));
    QLabel *caption = text(title, 10);
    caption->setObjectName(QStringLiteral("highlightTitle"));
    // The number stands where its caption starts, on the reading side: a
    // plain label would put digits at the left of an Arabic caption.
    for (QLabel *label : {shown, caption}) {
        keepToReadingStart(label);
        column->addWidget(label);
    }
    return box;
}

// Measures word by word because the label wraps between words, so the widest word decides whether
// the text fits.
void shrinkToFit(QLabel *label, int width, double minPoints)
{
    QFont font = label->font();
    const QStringList words =
        label->text().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    const auto widest = [&words](const QFont &shown) {
        const QFontMetrics metrics(shown);
        int widest = 0;
        for (const QString &word : words)
            widest = qMax(widest, metrics.horizontalAdvance(word));
        return widest;
    };
    // Tests the next size before taking it, so shrinking never goes below minPoints: from 10 with
    // a minimum of 6 it tries 9.5, 9 and so on, and stops at 6 even if the word is still too wide.
    // The words are measured again for each size.
    while (font.pointSizeF() - 0.5 >= minPoints && widest(font) > width)
        font.setPointSizeF(font.pointSizeF() - 0.5);
    label->setFont(font);
}

InfoTile::InfoTile(const QString &value, const QString &title, bool bordered)
{
    setObjectName(QStringLiteral("tile_") + title);
    setFixedWidth(kWidth);
    setFrameShape(bordered ? QFrame::Box : QFrame::NoFrame);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Minimum);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(6, 4, 6, 4);
    QWidget *info = highlightInfo(value, title);
    column->addWidget(info);
    // The 12 is the left and right layout margin of 6 each. frameWidth() follows the frame shape,
    // so the shape must be set before this line; without a border it is 0 and leaves kWidth - 12.
    const int inner = kWidth - 12 - 2 * frameWidth();
    for (QLabel *label : info->findChildren<QLabel *>())
        shrinkToFit(label, inner, 6);
}

// The labels wrap, so the layout works out the height for the fixed width. minimumSizeHint()
// returns the same size, so that a layout does not squeeze the tile and cut off lines.
QSize InfoTile::sizeHint() const
{
    return {kWidth, layout()->totalHeightForWidth(kWidth)};
}

QSize InfoTile::minimumSizeHint() const
{
    return sizeHint();
}

CountTile::CountTile(qint64 count, const QString &title, bool bordered, std::function<void()> open)
    : InfoTile(QString::number(count), title, bordered), _count(count), _open(std::move(open))
{
    // Reads _open, because the parameter open has been moved from by now. The condition is the one
    // in mouseReleaseEvent(), so the hand shows where a click acts: on a count of 3 with a
    // function, not on 0 or with an empty function.
    if (_open && _count > 0)
        setCursor(Qt::PointingHandCursor);
}

void CountTile::mouseReleaseEvent(QMouseEvent *event)
{
    // The tile is still used after _open() returns, so that function must not delete it directly.
    if (event->button() == Qt::LeftButton && _open && _count > 0)
        _open();
    QFrame::mouseReleaseEvent(event);
}

QWidget *row(std::initializer_list<QWidget *> parts)
{
    auto *box = new QWidget;
    auto *line = new QHBoxLayout(box);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(10);
    for (QWidget *part : parts)
        line->addWidget(part);
    line->addStretch(1);
    return box;
}

QFrame *divider()
{
    auto *line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    return line;
}

// A card laid out as a list tile: leading, title, then an elevated card of rows.
QWidget *infoCard(QWidget *leading, QWidget *title, const QList<QWidget *> &rows)
{
    auto *card = new QFrame;
    card->setObjectName(QStringLiteral("infoCard"));
    card->setFrameShape(QFrame::StyledPanel);
    auto *line = new QHBoxLayout(card);
    line->addWidget(leading, 0, Qt::AlignTop);
    auto *column = new QVBoxLayout;
    if (title)
        column->addWidget(title);
    auto *inner = new QFrame;
    inner->setFrameShape(QFrame::StyledPanel);
    auto *innerColumn = new QVBoxLayout(inner);
    for (QWidget *part : rows)
        innerColumn->addWidget(part);
    column->addWidget(inner);
    line->addLayout(column, 1);
    return card;
}

QWidget *shimmeringCard()
{
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("MyShimmeringCard"));
    auto *column = new QVBoxLayout(box);
    for (int i = 0; i < 2; ++i) {
        auto *block = new ShimmerBox;
        block->setFixedHeight(i == 0 ? 60 : 110);
        column->addWidget(block);
    }
    column->addStretch(1);
    return box;
}

QString upper(const QStringList &parts)
{
    return parts.join(QStringLiteral(", ")).toUpper();
}

QString cityLine(const Building &building)
{
    return upper({building.cityName, building.countryName});
}

QString buildingLine(const Building &building)
{
    return upper({building.buildingName, building.cityName, building.countryName});
}

QString sentenceCase(QString text)
{
    // "OPEN TICKET" becomes "Open ticket". Capitals further on are lost too, as in "BVO" to "Bvo",
    // and an empty text comes back empty, since it has no first letter to read.
    text = text.toLower();
    if (!text.isEmpty())
        text[0] = text.at(0).toUpper();
    return text;
}

QWidget *spaceCards(const QList<SpaceCard> &cards)
{
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    for (const SpaceCard &card : cards)
        column->addWidget(
            infoCard(leadingWidget(card.glyph, card.caption), titleWidget(card.title), card.rows));
    column->addStretch(1);
    return box;
}

TapCard::TapCard(std::function<void()> tap) : _tap(std::move(tap))
{
    setObjectName(QStringLiteral("tapCard"));
    setFrameShape(QFrame::Box);
    setCursor(Qt::PointingHandCursor);
}

void TapCard::mouseReleaseEvent(QMouseEvent *event)
{
    // An empty _tap is allowed and makes the card ignore clicks. As in CountTile, the handler goes
    // on after the call, so _tap must not delete the card directly.
    if (event->button() == Qt::LeftButton && _tap)
        _tap();
    QFrame::mouseReleaseEvent(event);
}

QWidget *cardList(const QList<QWidget *> &cards)
{
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    for (QWidget *card : cards)
        column->addWidget(card);
    // Takes the spare height, so the cards stay together at the top; without cards the box holds
    // this stretch alone.
    column->addStretch(1);
    return box;
}

} // namespace info_parts
