/*
 * Shows one ticket's pictures as a grid of square cells and leads from there to the full-size
 * page. The view makes one cell for each gallery entry of its controller, handing it the base64
 * text. A cell with such text decodes it later from the event loop, so the grid can appear before
 * its pictures do. Cells only report taps and arrow keys through signals; the view opens the page
 * or moves the focus. Each status change empties the grid and fills it again, so a cell must not
 * be relied on across a reload.
 */
#include "app/ui/view/tickets/ticket_gallery_list_view.h"

#include "app/helpers/untrusted_bytes.h"
#include "app/navigation/ticket_routes.h"
#include "app/ui/widget/card_grid.h"
#include "app/ui/widget/focus_mark.h"
#include "app/ui/widget/grid_step.h"
#include "app/ui/widget/localized_texts.h"
#include "app/ui/widget/status_body.h"
#include "platform/accessible_role.h"

#include <QGraphicsOpacityEffect>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace {
constexpr int kCellSpacing = 4;
// Minimum size of the label in a cell without a picture; its height is also the minimum height of
// the other cells.
constexpr QSize kNoImageBox(50, 125);
} // namespace

TicketGalleryCell::TicketGalleryCell(const TicketGalleryModel &picture, int number, qint64 ticketId,
                                     QWidget *parent)
    : QWidget(parent), _assetGalleryId(picture.assetGalleryId), _number(number), _ticketId(ticketId),
      _base64(picture.image), _text(new QLabel(this))
{
    setObjectName(QStringLiteral("galleryCell"));
    setCursor(Qt::PointingHandCursor);
    // Tab only: a click opens the picture at once, a mark would only flash.
    setFocusPolicy(Qt::TabFocus);
    // Pressed by Space, Return or a click: a button to a screen reader.
    accessible_role::set(this, QAccessible::Button);
    setMinimumHeight(kNoImageBox.height());
    _text->setTextFormat(Qt::PlainText);
    _text->setAlignment(Qt::AlignCenter);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(_text, 0, Qt::AlignCenter);
    // An entry without image data counts as decoded at once, so decode() returns early for it and
    // nameIt() describes it as having no image rather than as failed.
    if (_base64.isEmpty()) {
        _decoded = true;
        _text->setMinimumSize(kNoImageBox);
        showKnownText(_text, localizedTexts(this).noImage());
        nameIt();
        return;
    }
    // Named before decoding: _decoded is still false here, so the description stays empty until
    // the outcome is known.
    nameIt();
    // Decoded after the grid is on screen, then faded in.
    QTimer::singleShot(0, this, [this] { decode(); });
}

// Does its work once, whether the timer or a direct call comes first, because the flag is set
// before anything else. The timer has the cell as its context, so a cell destroyed earlier is not
// decoded.
void TicketGalleryCell::decode()
{
    if (_decoded)
        return;
    _decoded = true;
    // A cell is square: the picture covers the widest cell the screens allow, and no more.
    const int side = widestCard(galleryColumns);
    const std::optional<QImage> image =
        untrusted_bytes::decodeBase64Image(_base64, nullptr, {side, side, true});
    // The text has served its purpose whatever the outcome, so its memory is released before the
    // failure check.
    _base64.clear();
    if (!image) {
        // Set before nameIt(), which reads it to tell a failed picture from an absent one.
        _failed = true;
        showKnownText(_text, localizedTexts(this).failed());
        nameIt();
        return;
    }
    // No new call to nameIt() is needed on success: the description was already empty while the
    // picture was pending.
    _image = *image;
    _fade = new QGraphicsOpacityEffect(this);
    // Fully transparent before the effect is installed, so the picture cannot flash at full
    // strength before the animation starts.
    _fade->setOpacity(0.0);
    setGraphicsEffect(_fade);
    auto *animation = new QPropertyAnimation(_fade, "opacity", this);
    animation->setDuration(kFadeMs);
    animation->setEasingCurve(QEasingCurve::OutCubic);
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    // The effect serves the fade alone; taking it off at the end removes it from later repaints.
    connect(animation, &QPropertyAnimation::finished, this, [this] { setGraphicsEffect(nullptr); });
    animation->start(QAbstractAnimation::DeleteWhenStopped);
    update();
}

QString TicketGalleryCell::text() const
{
    return _text->text();
}

// Sets what a screen reader announces: the name gives the cell's number and its ticket, the
// description tells why no picture is seen. It runs again on a language change, since both are
// stored as finished text.
void TicketGalleryCell::nameIt()
{
    const AppLocalizations &texts = localizedTexts(this);
    setAccessibleName(texts.imageOfTicket().arg(_number).arg(_ticketId));
    // A null image alone is not enough, because it is also null while decoding is still to come.
    const bool noPicture = _decoded && _image.isNull();
    setAccessibleDescription(!noPicture ? QString() : _failed ? texts.failed() : texts.noImage());
}

void TicketGalleryCell::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LocaleChange)
        nameIt();
}

void TicketGalleryCell::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Pending, failed and absent pictures share this plain background; the child label puts its
    // text, if it has one, on top.
    if (_image.isNull()) {
        painter.fillRect(rect(), palette().color(QPalette::AlternateBase));
        if (hasFocus())
            drawFocusMark(painter, rect(), palette());
        return;
    }
    // Cover the cell: scale to fill, crop what passes the edges.
    const QSizeF scaled = QSizeF(_image.size()).scaled(QSizeF(size()), Qt::KeepAspectRatioByExpanding);
    // Centres the scaled picture, so the offset turns negative on the axis that is cropped. A
    // 400x200 picture in a 100x100 cell becomes 200x100 and is drawn from x = -50, losing 50
    // pixels on each side.
    const QRectF target((width() - scaled.width()) / 2, (height() - scaled.height()) / 2, scaled.width(),
                        scaled.height());
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setClipRect(rect());
    painter.drawImage(target, _image);
    if (hasFocus()) {
        // A picture may have the highlight's colour at its edge: a white and
        // a dark line inside the mark keep it seen on any picture.
        drawFocusMark(painter, rect(), palette());
        painter.setPen(QPen(QColor(255, 255, 255, 220), 1));
        // The half-pixel insets put each one-pixel line exactly on a row or column of pixels, the
        // white one directly outside the dark one.
        painter.drawRect(QRectF(rect()).adjusted(2.5, 2.5, -2.5, -2.5));
        painter.setPen(QPen(QColor(0, 0, 0, 200), 1));
        painter.drawRect(QRectF(rect()).adjusted(3.5, 3.5, -3.5, -3.5));
    }
}

// Keys handled here return without reaching the base class, so they do not travel on to the
// parents, where an arrow could scroll the area as well. Other keys go to the base class and keep
// their usual effect.
void TicketGalleryCell::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        emit tapped(_assetGalleryId);
        return;
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        emit arrowPressed(event->key());
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

void TicketGalleryCell::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    update();
}

void TicketGalleryCell::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    update();
}

// Counts as a tap only when the left button is released inside the cell, so dragging off it before
// letting go cancels the tap.
void TicketGalleryCell::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit tapped(_assetGalleryId);
    QWidget::mouseReleaseEvent(event);
}

TicketGalleryListView::TicketGalleryListView(std::shared_ptr<TicketGalleryListController> controller,
                                             bool allowed, QWidget *parent)
    : QWidget(parent), _controller(std::move(controller)), _grid(new CardGrid(galleryColumns))
{
    setObjectName(QStringLiteral("ticketGalleryView"));
    _grid->setSpacing(kCellSpacing);
    _body = new StatusBody(_grid, this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(_body);
    // Without the right the method ends before watching the controller, so no later status can
    // replace this message.
    if (!allowed) {
        _body->showText(localizedTexts(this).grantPermissionToAccessMaintenanceModuleMsg());
        return;
    }
    _controller->status.watch(this, [this](const auto &) { rebuild(); });
    rebuild();
}

// Any status other than success leaves the grid empty, and the body is given the status to present
// together with the text for an empty result.
void TicketGalleryListView::rebuild()
{
    _grid->clear();
    if (_controller->status().is(LoadState::success)) {
        int number = 0;
        for (const TicketGalleryModel &picture : _controller->galleryList()) {
            // Incremented before use, so the first cell is number 1.
            auto *cell = new TicketGalleryCell(picture, ++number, _controller->ticketId());
            connect(cell, &TicketGalleryCell::tapped, this,
                    [](qint64 id) { ticket_routes::openTicketFullImage(QString::number(id)); });
            connect(cell, &TicketGalleryCell::arrowPressed, this,
                    [this, cell](int key) { stepFocus(cell, key); });
            _grid->addCard(cell);
        }
    }
    _body->show(_controller->status(), localizedTexts(this).noImage());
}

// Treats the cells as one list in which a move is a signed step. With 10 cells, a step of 4 from
// index 7 gives 11, which is past the end, so the focus stays where it is.
void TicketGalleryListView::stepFocus(TicketGalleryCell *from, int key)
{
    const QList<TicketGalleryCell *> all = cells();
    const qsizetype at = all.indexOf(from);
    if (at < 0)
        return;
    // At least one column is passed on, even if the grid reports none.
    const int step = gridStep(key, std::max(1, _grid->columnCount()), isRightToLeft());
    if (step == 0)
        return;
    const qsizetype target = at + step;
    if (target < 0 || target >= all.size())
        return;
    all.at(target)->setFocus(Qt::OtherFocusReason);
    // Scrolls a target outside the visible part into view, with one cell gap kept above or below
    // it.
    _grid->scrollArea()->ensureWidgetVisible(all.at(target), 0, kCellSpacing);
}

// Keeps the order of the grid's cards, which stepFocus() relies on when it uses an index as a
// position.
QList<TicketGalleryCell *> TicketGalleryListView::cells() const
{
    QList<TicketGalleryCell *> found;
    for (QWidget *card : _grid->cards())
        if (auto *cell = qobject_cast<TicketGalleryCell *>(card))
            found << cell;
    return found;
}
