#include "app/ui/view/notification/notification_tile.h"

#include "app/core/registry.h"
#include "app/helpers/functions.h"
#include "app/helpers/time_functions.h"
#include "app/ui/theme/app_theme.h"
#include "app/ui/theme/my_theme.h"
#include "app/ui/widget/elided_label.h"
#include "app/ui/widget/focus_mark.h"
#include "app/ui/widget/localized_texts.h"
#include "app/ui/widget/material_icon.h"
#include "platform/accessible_role.h"

#include <QContextMenuEvent>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

#include <utility>

namespace {

constexpr int kRadius = 12;
constexpr int kMoveTolerance = 8;
constexpr char16_t kArrowCircleRight = 0xeaaa;

QString cleaned(const QString &text)
{
    return functions::replaceString(functions::removeHtmlTags(text));
}

// The text colour paired with a state's fill.
QColor textOf(NotificationTile::State state, const QColor &fill)
{
    if (!core::Locator::isRegistered<MyTheme>())
        return fill.lightness() < 140 ? QColor(Qt::white) : QColor(Qt::black);
    const ColorScheme scheme = apptheme::activeTheme().scheme;
    switch (state) {
    case NotificationTile::State::selected:
        return scheme.onError;
    case NotificationTile::State::unviewed:
        return scheme.onPrimary;
    case NotificationTile::State::viewed:
        break;
    }
    return scheme.surfaceVariant;
}

} // namespace

NotificationTile::NotificationTile(std::shared_ptr<AppRemoteMessageModel> entry, State state,
                                   bool showsOpened, QWidget *parent)
    : QFrame(parent), _entry(std::move(entry)), _state(state), _hold(new QTimer(this))
{
    setObjectName(QStringLiteral("notificationTile"));
    setCursor(Qt::PointingHandCursor);
    // Tab only: a click acts at once, a mark would only flash.
    setFocusPolicy(Qt::TabFocus);
    _hold->setSingleShot(true);
    _hold->setInterval(kLongPressMs);
    connect(_hold, &QTimer::timeout, this, [this] {
        _held = true;
        emit longPressed();
    });

    // A word longer than the tile is wide (a building's name) ends in an ellipsis.
    _title = new WrappedElidedLabel(cleaned(_entry->title));
    _title->setObjectName(QStringLiteral("tileTitle"));
    QFont bold = _title->font();
    bold.setBold(true);
    _title->setFont(bold);
    _time = new QLabel;
    showTimeAgo(_time, _entry->facts().createdTime);
    _time->setObjectName(QStringLiteral("tileTime"));
    _time->setTextFormat(Qt::PlainText);
    _body = new WrappedElidedLabel(cleaned(_entry->body));
    _body->setObjectName(QStringLiteral("tileBody"));
    for (QLabel *label : std::initializer_list<QLabel *>{_title, _time, _body})
        label->setAttribute(Qt::WA_TransparentForMouseEvents);

    auto *texts = new QVBoxLayout;
    texts->setSpacing(4);
    texts->addWidget(_title);
    texts->addWidget(_time, 0, Qt::AlignTrailing);
    texts->addWidget(_body);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(14, 10, 14, 10);
    row->addLayout(texts, 1);
    if (showsOpened) {
        _opened = new QLabel;
        _opened->setObjectName(QStringLiteral("openedArrow"));
        row->addWidget(_opened, 0, Qt::AlignVCenter);
    }
    colourTexts();
    accessible_role::set(this, QAccessible::Button);
    nameForReaders();
}

void NotificationTile::nameForReaders()
{
    // The title and the time of the entry, on one line; the time written
    // out in full, as two entries of the same title a few hours apart read
    // the same "2 months ago".
    const QString created = _entry->facts().createdTime;
    const std::optional<QDateTime> time = time_functions::parseDateTime(created);
    setAccessibleName(localizedTexts(this).notificationTileName().arg(
        _title->fullText().simplified(), time ? locale().toString(*time, QLocale::ShortFormat) : created));
}

void NotificationTile::colourTexts()
{
    const QColor text = textOf(_state, fillOf(_state, palette()));
    // Restyling sends a palette change of its own: only a new colour restyles.
    if (text == _textColour)
        return;
    _textColour = text;
    // The application's style sheet colours labels; the tile's own rule wins inside it.
    setStyleSheet(QStringLiteral("QLabel { color: %1; }").arg(text.name()));
    if (_opened)
        _opened->setPixmap(materialPixmap(kArrowCircleRight, text, 24));
}

void NotificationTile::setCovered(bool covered)
{
    for (QWidget *part : std::initializer_list<QWidget *>{_title, _time, _body, _opened})
        if (part)
            part->setVisible(!covered);
}

void NotificationTile::changeEvent(QEvent *event)
{
    QFrame::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        colourTexts();
    // Placed in the window, or the language switched.
    if (event->type() == QEvent::LocaleChange || event->type() == QEvent::LanguageChange)
        nameForReaders();
}

QString NotificationTile::titleText() const
{
    return _title->text();
}

QString NotificationTile::bodyText() const
{
    return _body->text();
}

QString NotificationTile::timeText() const
{
    return _time->text();
}

QColor NotificationTile::fillOf(State state, const QPalette &fallback)
{
    if (!core::Locator::isRegistered<MyTheme>()) {
        switch (state) {
        case State::selected:
            return QColor(0xBA, 0x1A, 0x1A);
        case State::unviewed:
            return fallback.color(QPalette::Highlight);
        case State::viewed:
            break;
        }
        return fallback.color(QPalette::Mid);
    }
    const ColorScheme scheme = apptheme::activeTheme().scheme;
    switch (state) {
    case State::selected:
        return scheme.error;
    case State::unviewed:
        return scheme.primary; // the surface tint
    case State::viewed:
        break;
    }
    return scheme.onSurfaceVariant;
}

void NotificationTile::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QFrame::mousePressEvent(event);
    _pressed = true;
    _held = false;
    _pressAt = event->position().toPoint();
    _hold->start();
}

bool NotificationTile::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == this && event->type() == QEvent::MouseMove) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (_pressed && (mouse->position().toPoint() - _pressAt).manhattanLength() > kMoveTolerance)
            _hold->stop(); // a drag, not a hold
    } else if (watched == this && event->type() == QEvent::MouseButtonRelease) {
        _hold->stop();
    }
    return QFrame::eventFilter(watched, event);
}

void NotificationTile::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !_pressed)
        return QFrame::mouseReleaseEvent(event);
    _pressed = false;
    _hold->stop();
    const bool wasHeld = std::exchange(_held, false);
    if (!wasHeld && rect().contains(event->position().toPoint()))
        emit clicked();
}

void NotificationTile::contextMenuEvent(QContextMenuEvent *event)
{
    event->accept();
    emit longPressed();
}

void NotificationTile::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        emit clicked();
        return;
    case Qt::Key_Menu:
        // Where the window system also sends a context-menu request for the
        // key, the second long press selects nothing new.
        emit longPressed();
        return;
    case Qt::Key_Delete:
        emit deleteRequested();
        return;
    default:
        QFrame::keyPressEvent(event); // the paging keys go on to the list
    }
}

void NotificationTile::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor fill = fillOf(_state, palette());
    painter.setPen(QPen(fill.darker(130), 1));
    painter.setBrush(fill);
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
    if (!hasFocus())
        return;
    // The highlight may be the fill itself (an unviewed tile): a line in the
    // tile's text colour inside it shows on every fill.
    drawFocusMark(painter, rect(), palette(), kRadius);
    painter.setPen(QPen(textOf(_state, fill), 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(rect()).adjusted(3, 3, -3, -3), kRadius - 2, kRadius - 2);
}
