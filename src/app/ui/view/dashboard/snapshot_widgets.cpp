/*
 * Builds the widgets that show one snapshot (charts or a picture), the dialogs that ask before a
 * deletion, and the body that switches a card screen between placeholder, text and grid. A picture
 * goes from Base64 through a decoding request into a box, which is filled at once when the cache
 * has the result and by a callback otherwise. Both delete dialogs are put together by the same
 * helpers and report through a callback tied to the dialog's end, so code after the call can't
 * count on an answer yet. The status body makes each switch in one place, where it also keeps
 * track of the keyboard focus.
 */
#include "app/ui/view/dashboard/snapshot_widgets.h"

#include "app/helpers/picture_decoding.h"
#include "app/helpers/untrusted_bytes.h"
#include "app/l10n/language_follower.h"
#include "app/navigation/navigator.h"
#include "app/ui/widget/card_grid.h"
#include "app/ui/widget/carousel.h"
#include "app/ui/widget/charts.h"
#include "app/ui/widget/image_display.h"
#include "app/ui/widget/localized_texts.h"
#include "app/ui/widget/material_icon.h"
#include "app/ui/widget/picture_viewer.h"
#include "app/ui/widget/reading_label.h"
#include "app/ui/widget/shimmer.h"
#include "charts/core/tooltip_behavior.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFile>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStackedLayout>
#include <QVBoxLayout>
#include <QtMath>

#include <algorithm>
#include <utility>

namespace snapshot_widgets {
namespace {

// A picture scaled to cover its whole box, cropped at the sides.
class CoverPicture : public QWidget {
public:
    CoverPicture(QImage image, QWidget *parent) : QWidget(parent), _image(std::move(image)) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // Expanding keeps the proportions and lets the longer side overflow: a 400 x 300 picture
        // in a 200 x 200 box becomes about 267 x 200. The offset below is then about -33, so the
        // same strip is lost on the left and on the right, cut off at the widget's edge.
        const QSizeF scaled = QSizeF(_image.size()).scaled(size(), Qt::KeepAspectRatioByExpanding);
        const QRectF target(QPointF((width() - scaled.width()) / 2, (height() - scaled.height()) / 2),
                            scaled);
        painter.drawImage(target, _image);
    }

private:
    QImage _image;
};

// The box a card's picture is drawn in, in device pixels at the sharpest
// screen's ratio: as high as the card's picture area and as wide as a card
// of the grid can be on these screens. A card of a long list holds no
// full-size photo while it shows a thumbnail; a box without a height (none
// given) takes the picture whole.
untrusted_bytes::Box cardBox(Fit fit, int boxHeight)
{
    if (boxHeight <= 0)
        return {};
    // Rounded up, so that a fraction never leaves the picture a pixel short: a height of 190 at a
    // ratio of 1.25 is 237.5 and asks for 238.
    return {widestCard(reportCardColumns), qCeil(boxHeight * sharpestScreenRatio()), fit == Fit::cover};
}

// The box a card's picture shows in: empty until the picture is decoded
// (on a worker), then the picture fitted in it, or "Failed!" and why.
class PictureBox : public QWidget {
public:
    PictureBox(QString failedText, Fit fit, QWidget *parent)
        : QWidget(parent), _failedText(std::move(failedText)), _fit(fit)
    {
        setObjectName(QStringLiteral("pictureBox"));
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
    }

    // Adds to the layout and takes nothing out, so a second call would put a second picture under
    // the first. The name hides QWidget::show() for callers that hold a PictureBox.
    void show(const picture_decoding::Decoded &decoded)
    {
        QWidget *shown = nullptr;
        if (decoded.image.isNull()) {
            // Not a bare "Failed!": the line below says why.
            shown = centredText(_failedText + QLatin1Char('\n') + PictureViewer::describe(decoded.why, this),
                                this);
            shown->setObjectName(QStringLiteral("pictureFailed"));
        } else {
            // The cast gives both branches one pointer type; without it the conditional would not
            // compile, as neither class derives from the other.
            shown = _fit == Fit::cover ? static_cast<QWidget *>(new CoverPicture(decoded.image, this))
                                       : new ImageDisplay(decoded.image, this);
            shown->setObjectName(QStringLiteral("snapshotPicture"));
        }
        // The box may be on screen by the time the decoding ends, and a child created that late
        // starts hidden; adding it to the layout also gets it shown.
        layout()->addWidget(shown);
    }

private:
    QString _failedText;
    Fit _fit;
};

// Builds a dialog without buttons: the caller adds its own row to the layout, below the texts. An
// empty content leaves out the second label, so that no gap is left under the title.
QDialog *confirmation(QWidget *over, const QString &title, const QString &content)
{
    auto *dialog = new QDialog(over);
    dialog->setObjectName(QStringLiteral("deleteDialog"));
    dialog->setWindowTitle(title);
    auto *layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(24, 20, 24, 12);
    layout->setSpacing(16);
    auto *heading = new QLabel(title, dialog);
    heading->setTextFormat(Qt::PlainText);
    heading->setObjectName(QStringLiteral("deleteTitle"));
    QFont font = heading->font();
    font.setPointSizeF(font.pointSizeF() * 1.4);
    font.setBold(true);
    heading->setFont(font);
    layout->addWidget(heading);
    if (!content.isEmpty()) {
        auto *text = new QLabel(content, dialog);
        text->setTextFormat(Qt::PlainText);
        text->setObjectName(QStringLiteral("deleteContent"));
        layout->addWidget(text);
    }
    dialog->setMinimumWidth(280);
    return dialog;
}

// With ActionRole the button box neither accepts nor rejects the dialog by itself, so each caller
// connects the click to what it means. With autoDefault off the dialog has no default button for
// Return to press, and a deletion is not confirmed by a stray key.
QPushButton *addButton(QDialog *dialog, QDialogButtonBox *box, const QString &text, const char *name)
{
    QPushButton *button = box->addButton(text, QDialogButtonBox::ActionRole);
    button->setObjectName(QLatin1String(name));
    button->setFlat(true);
    button->setAutoDefault(false);
    Q_UNUSED(dialog);
    return button;
}

// Listens to finished rather than to the buttons, so that Escape or closing the window gives an
// answer too: every result but Accepted reaches decide as false. The connection is made before the
// dialog opens, so no end can be missed.
void show(QDialog *dialog, const std::function<void(bool)> &decide)
{
    auto decided = std::make_shared<bool>(false);
    QObject::connect(dialog, &QDialog::finished, dialog, [decide, decided](int result) {
        // The flag is shared because the lambda can't change a plain captured copy. It is set
        // before decide runs, so a dialog finished again from inside decide does not answer twice.
        if (*decided)
            return;
        *decided = true;
        decide(result == QDialog::Accepted);
    });
    // Without a registered navigator the dialog opens by itself; open() is modal to its window and
    // returns at once, unlike exec().
    if (core::Registry::isRegistered<navigation::Navigator>())
        core::Registry::find<navigation::Navigator>().showDialog(
            dialog, navigation::Navigator::Dismiss::byOutsideClick);
    else
        dialog->open();
}

} // namespace

QWidget *chart(const DemoUsageModel &widget, const std::vector<std::shared_ptr<ChartSampleData>> &points,
               const QString &key, QWidget *context, bool fullScreen)
{
    charts::TooltipBehavior tooltip;
    tooltip.activationMode = charts::ActivationMode::SingleTap;
    tooltip.duration = 3000;
    tooltip.animationDuration = 350;
    tooltip.decimalPlaces = 3;
    tooltip.canShowMarker = false;
    tooltip.header = QString();
    QWidget *drawn = charts::buildChart(&tooltip, widget, charts::ChartPointList(points), context, key,
                                        charts::ChartOptions{.isFullScreen = fullScreen});
    // The key is also set as a dynamic property, readable from the widget whatever its class.
    drawn->setProperty("chartKey", key);
    return drawn;
}

Carousel *chartCarousel(const Widgets &widgets, const PointLists &points, const QString &cardKey,
                        int chartHeight, QWidget *parent)
{
    auto *carousel = new Carousel(parent);
    // Static because chart() takes the points by reference: both branches of the conditional below
    // are then lvalues of one type, and no point list is copied.
    static const std::vector<std::shared_ptr<ChartSampleData>> kNoPoints;
    for (size_t i = 0; i < widgets.size(); ++i) {
        // A null widget gets no page but still uses up its index. With cardKey "4" and the second
        // of three widgets null, the two pages have the keys chart_40 and chart_42, so a key's
        // number is the widget's place in the list, not the page's.
        if (!widgets[i])
            continue;
        QWidget *page = chart(*widgets[i], i < points.size() ? points[i] : kNoPoints,
                              QStringLiteral("chart_") + cardKey + QString::number(i), parent);
        page->setFixedHeight(chartHeight);
        carousel->addPage(page);
    }
    return carousel;
}

QWidget *picture(const QString &base64, const QString &failedText, Fit fit, QWidget *parent, int boxHeight)
{
    if (base64.isEmpty())
        return noImage(parent);
    auto *box = new PictureBox(failedText, fit, parent);
    const picture_decoding::Request request{base64, cardBox(fit, boxHeight)};
    // A cached picture is in the box before it is returned, so a card built again does not flash
    // empty first.
    if (const auto decoded = picture_decoding::cached(request))
        box->show(*decoded);
    else
        picture_decoding::decode(request, box,
                                 [box](const picture_decoding::Decoded &decoded) { box->show(decoded); });
    return box;
}

QWidget *noImage(QWidget *parent)
{
    // Decoded once and shared by every card that shows it: a list of
    // thousands of cards without a picture would otherwise hold thousands
    // of copies of the same 400 x 300 pixels (0.46 MB each).
    static const QImage kNoImage = [] {
        QFile file(QStringLiteral(":/assets/images/no_image.png"));
        QByteArray bytes;
        if (file.open(QIODevice::ReadOnly))
            bytes = file.readAll();
        // A file that can't be opened or decoded leaves a null image, and as the static is set
        // only once, that result stays until the program ends.
        return untrusted_bytes::decodeImage(bytes).value_or(QImage());
    }();
    auto *picture = new ImageDisplay(kNoImage, parent);
    picture->setObjectName(QStringLiteral("noImage"));
    return picture;
}

// An empty list or a null first widget counts as no picture, even when a later widget is one.
bool firstWidgetIsPicture(const Widgets &widgets)
{
    return !widgets.empty() && widgets.front() &&
           widgets.front()->basicWidgetGroupId == BasicWidgetGroupId::group2;
}

QToolButton *link(char16_t glyph, const QString &label, const QString &toolTip, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setAutoRaise(true);
    // The glyph is painted here in the palette's present colour and does not follow a later theme
    // change; the link has to be built again for that.
    button->setIcon(materialIcon(glyph, button->palette().color(QPalette::ButtonText), 20));
    button->setIconSize(QSize(20, 20));
    button->setText(label);
    button->setToolTip(toolTip);
    QFont font = button->font();
    font.setPixelSize(12);
    button->setFont(font);
    button->setCursor(Qt::PointingHandCursor);
    // A click gives it the focus too: the card built again after a refresh,
    // or the page it opens when closed, gives the focus back to it, by mouse
    // as by keys.
    button->setFocusPolicy(Qt::StrongFocus);
    return button;
}

QLabel *readingText(const QString &text, bool atEnd, QWidget *parent)
{
    auto *label = new ReadingLabel(text, atEnd, parent);
    return label;
}

// Plain text because error messages are shown through it too: markup in them appears as typed.
// Wrapping keeps a long message inside a narrow card.
QLabel *centredText(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    return label;
}

void askDelete(QWidget *over, const QString &deleteLabel, const std::function<void(bool)> &decide)
{
    const AppLocalizations &texts = localizedTexts(over);
    QDialog *dialog = confirmation(over, texts.delete_(), texts.areYouSure());
    auto *buttons = new QDialogButtonBox(dialog);
    QPushButton *cancel = addButton(dialog, buttons, texts.cancel().toUpper(), "cancelButton");
    QPushButton *remove = addButton(dialog, buttons, deleteLabel, "deleteButton");
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    QObject::connect(remove, &QPushButton::clicked, dialog, &QDialog::accept);
    dialog->layout()->addWidget(buttons);
    show(dialog, decide);
}

// With no button that accepts, every way out ends in decide(false), so a caller waiting for an
// answer still gets one. The title carries the whole message.
void refuseLastDelete(QWidget *over, const std::function<void(bool)> &decide)
{
    const AppLocalizations &texts = localizedTexts(over);
    QDialog *dialog = confirmation(over, texts.canNotDeleteLastHistory(), QString());
    auto *buttons = new QDialogButtonBox(dialog);
    QPushButton *cancel = addButton(dialog, buttons, texts.cancel().toUpper(), "cancelButton");
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    dialog->layout()->addWidget(buttons);
    show(dialog, decide);
}

StatusBody::StatusBody(int cells, int cellHeight, QString (AppLocalizations::*cellText)() const,
                       QWidget *parent)
    : QWidget(parent)
{
    _stack = new QStackedLayout(this);
    auto *loading = new CardGrid(reportCardColumns, this);
    loading->setObjectName(QStringLiteral("loadingGrid"));
    loading->setScrollable(false);
    loading->setContentsMargins(10, 10, 10, 10);
    QList<ShimmerBox *> shimmers;
    for (int i = 0; i < cells; ++i) {
        auto *cell = new ShimmerBox;
        cell->setFixedHeight(cellHeight);
        loading->addCard(cell);
        shimmers << cell;
    }
    if (cellText) {
        // Keeps the getter rather than its text, so each run reads the words of the language then
        // in use. The captured cells belong to the placeholder grid, which lives as long as this
        // body.
        const auto showCellText = [this, shimmers, cellText] {
            const QString text = (localizedTexts(this).*cellText)();
            for (ShimmerBox *cell : shimmers)
                cell->setText(text);
        };
        showCellText();
        l10n::followLanguage(this, showCellText);
    }
    _loading = loading;
    _text = centredText(QString(), this);
    _text->setObjectName(QStringLiteral("statusText"));
    _grid = new CardGrid(reportCardColumns, this);
    _grid->setObjectName(QStringLiteral("cardGrid"));
    // The first widget added becomes the current one, so a new body starts on the placeholder.
    _stack->addWidget(_loading);
    _stack->addWidget(_text);
    _stack->addWidget(_grid);
}

QWidget *StatusBody::current() const
{
    return _stack->currentWidget();
}

void StatusBody::showLoading()
{
    showPart(_loading);
}

void StatusBody::showText(const QString &text)
{
    // The text is set before the switch, so an earlier message does not show for a moment.
    showKnownText(_text, text);
    showPart(_text);
}

void StatusBody::showGrid()
{
    showPart(_grid);
}

// The place is taken before the switch, because hiding the grid moves the focus away and its card
// could no longer be told. In a reload that goes from grid to placeholder to text to grid, the
// first step stores the place, the middle one leaves it alone and the last one uses it. A grid
// left without the focus inside it stores nothing.
void StatusBody::showPart(QWidget *part)
{
    QWidget *focus = window()->focusWidget();
    if (_stack->currentWidget() == _grid && part != _grid && focus && _grid->isAncestorOf(focus)) {
        _heldFocus = _grid->place();
        _stack->setCurrentWidget(part);
        // It waits here meanwhile, on no stop and on nothing the keys act on.
        setFocus(Qt::OtherFocusReason);
        return;
    }
    _stack->setCurrentWidget(part);
    // Emptied before the grid gets it, so one stored place gives the focus back once and a later
    // showGrid() does not pull it again.
    if (part == _grid && _heldFocus)
        _grid->giveFocusBack(*std::exchange(_heldFocus, std::nullopt));
}

// The last text set, even while another part is showing; empty before the first showText().
QString StatusBody::text() const
{
    return _text->text();
}

} // namespace snapshot_widgets
