/*
 * Lays out the welcome page as a fixed app bar over a scrolling column of texts, with a faint
 * picture painted behind the column. The constructor makes the lasting frame once and calls
 * build(), which empties and refills the column and replaces the bar's title. changeEvent() calls
 * build() again when the language, parent or reading direction changes, since texts and alignment
 * are fixed when a label is made. The dates and the picture's address come from the preferences,
 * the name from a callback that refreshName() asks again.
 */
#include "app/ui/view/welcome/welcome_page.h"

#include "app/data/shared/my_shared_preferences.h"
#include "app/helpers/time_functions.h"
#include "app/navigation/routes.h"
#include "app/ui/widget/app_bar_button.h"
#include "app/ui/widget/drawer_overlay.h"
#include "app/ui/widget/localized_texts.h"
#include "app/ui/widget/material_icon.h"
#include "app/ui/widget/network_image_loader.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
constexpr qreal kBackgroundOpacity = 0.3;
} // namespace

WelcomeLine::WelcomeLine(QLabel *label, QLabel *value, QWidget *parent)
    : QWidget(parent), _layout(new QBoxLayout(QBoxLayout::LeftToRight, this)), _label(label), _value(value)
{
    _layout->setContentsMargins(0, 0, 0, 0);
    _layout->setSpacing(5);
    // Side by side the pair stands centred, its label on one line; stacked,
    // both take the line's width and wrap.
    _layout->addStretch(1);
    // The layout's items are now 0 stretch, 1 label, 2 value, 3 stretch; resizeEvent() addresses
    // the two stretches by these indexes.
    _layout->addWidget(_label);
    _layout->addWidget(_value);
    _layout->addStretch(1);
    _label->setWordWrap(false);
    // Maximum keeps the line from growing taller than its hint, so spare height goes to the
    // column's own stretches.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
}

// The layout's direction is the only record of the state; no separate flag has to be kept in step.
bool WelcomeLine::isSideBySide() const
{
    return _layout->direction() == QBoxLayout::LeftToRight;
}

void WelcomeLine::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const bool sideBySide = width() >= kSideBySideWidth;
    // Most resizes do not cross the threshold, and leaving here spares them a new layout pass.
    if (sideBySide == isSideBySide())
        return;
    _layout->setDirection(sideBySide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    _label->setWordWrap(!sideBySide);
    // Stacked, the stretches above and below would only add height.
    _layout->setStretch(0, sideBySide ? 1 : 0);
    _layout->setStretch(3, sideBySide ? 1 : 0);
    // The height hint differs between the two arrangements, so the column has to ask for it again.
    updateGeometry();
}

WelcomePage::WelcomePage(UserName userName, std::shared_ptr<MySharedPreferences> preferences, QWidget *parent)
    : QWidget(parent), _userName(std::move(userName)), _preferences(std::move(preferences))
{
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);

    _appBar = new QWidget;
    _appBar->setObjectName(QStringLiteral("appBar"));
    _appBar->setFixedHeight(56);
    _body = new QWidget;
    _column = new QVBoxLayout(_body);
    _column->setContentsMargins(20, 0, 20, 0);
    _column->setSpacing(0);
    // The texts scroll where the window is too low for them, as on every
    // other page; the background picture stays behind them.
    _scroll = new QScrollArea;
    _scroll->setObjectName(QStringLiteral("welcomeScroll"));
    _scroll->setFrameShape(QFrame::NoFrame);
    _scroll->setWidgetResizable(true);
    _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _scroll->setFocusPolicy(Qt::NoFocus);
    _scroll->setWidget(_body);
    // Both fills would hide the picture that paintEvent() draws beneath. setWidget() switches the
    // body's fill on, so it has to be switched off after that call.
    _scroll->viewport()->setAutoFillBackground(false);
    _body->setAutoFillBackground(false);
    page->addWidget(_appBar);
    page->addWidget(_scroll, 1);

    // This layout must exist before build() runs, because build() adds the title to it.
    auto *bar = new QHBoxLayout(_appBar);
    if (navigation::Routes::hasDrawer()) {
        auto *menu =
            appBarButton(QStringLiteral("drawerButton"), MaterialGlyph::menu, &AppLocalizations::openMenu);
        connect(menu, &QToolButton::clicked, this, [this, menu] { DrawerOverlay::toggle(this, menu); });
        bar->addWidget(menu);
    }
    build();

    const QString address = _preferences->get(pref_keys::homeBackgroundUrl);
    if (!address.isEmpty()) {
        // Set before the fetch, so that a callback running at once would not have its false
        // overwritten.
        _backgroundPending = true;
        NetworkImageLoader::fetch(QUrl(address), backgroundBox(), this, [this](const QImage &image) {
            _background = image;
            _backgroundPending = false;
            update();
        });
    }
}

// Makes a label without a parent; the layout it is added to takes it over. The alignment is worked
// out from the page's direction at this moment, and AlignAbsolute keeps Qt from mirroring it a
// second time.
QLabel *WelcomePage::text(const QString &content, bool mainColour, int pixelSize, bool bold)
{
    auto *label = new QLabel(content);
    label->setTextFormat(Qt::PlainText); // names and dates come from the server
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    label->setFont(font);
    label->setWordWrap(true);
    // Names and dates are Latin text: they follow the page's reading direction, not their own.
    label->setAlignment((layoutDirection() == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft) |
                        Qt::AlignAbsolute | Qt::AlignVCenter);
    // A palette role rather than a fixed colour, so the label follows a change of the palette.
    if (mainColour)
        label->setForegroundRole(QPalette::Highlight);
    return label;
}

// Points _nameLabel at the new label; build() has just deleted the one before it.
WelcomeLine *WelcomePage::getTitle()
{
    _nameLabel = text(_userName ? _userName() : QString(), true, 22, true);
    _nameLabel->setObjectName(QStringLiteral("userName"));
    return new WelcomeLine(text(localizedTexts(this).welcomeToApp(), false, 22, true), _nameLabel);
}

WelcomeLine *WelcomePage::getCreateTimeContent()
{
    return new WelcomeLine(text(localizedTexts(this).accountCreated()),
                           text(time_functions::formatDate(_preferences->get(pref_keys::createTime)), true));
}

WelcomeLine *WelcomePage::getUpdateTimeContent()
{
    // Shown as the server wrote it.
    return new WelcomeLine(text(localizedTexts(this).accountUpdated()),
                           text(_preferences->get(pref_keys::updateTime), true));
}

void WelcomePage::build()
{
    // takeAt() hands over the item, so both it and its widget are deleted here. Spacers have no
    // widget, and deleting null does nothing.
    while (QLayoutItem *item = _column->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const AppLocalizations &texts = localizedTexts(this);

    // The app bar keeps its drawer button; only the title is rebuilt.
    if (auto *old = _appBar->findChild<QLabel *>(QStringLiteral("title"))) {
        _appBar->layout()->removeWidget(old);
        delete old;
    }
    QLabel *title = text(texts.welcome(), false, 20);
    title->setObjectName(QStringLiteral("title"));
    _appBar->layout()->addWidget(title);

    const QString createTime = _preferences->get(pref_keys::createTime);
    const QString updateTime = _preferences->get(pref_keys::updateTime);

    _column->addStretch();
    _column->addWidget(getTitle());
    _column->addSpacing(50);
    _column->addWidget(text(texts.accountUpdatedMessage()));
    _column->addSpacing(10);
    _column->addWidget(text(texts.accountNotification()));
    _column->addSpacing(10);
    // An account without a creation time gets no line for it, though the spacing around it stays.
    if (!createTime.isEmpty())
        _column->addWidget(getCreateTimeContent());
    _column->addSpacing(10);
    if (!updateTime.isEmpty())
        _column->addWidget(getUpdateTimeContent());
    _column->addSpacing(10);
    // Without an update time the pending notice stands in place of the date line; the two never
    // show together.
    if (updateTime.isEmpty()) {
        QLabel *pending = text(texts.accountPending());
        pending->setObjectName(QStringLiteral("pending"));
        _column->addWidget(pending);
    }
    _column->addStretch();
}

// Changes the one label in place, without a rebuild. A missing callback gives an empty name.
void WelcomePage::refreshName()
{
    if (_nameLabel)
        _nameLabel->setText(_userName ? _userName() : QString());
}

NetworkImageLoader::Box WelcomePage::backgroundBox() const
{
    // The page is at most as large as the screen it is on, and the picture
    // covers it.
    const QScreen *on = screen();
    if (!on)
        return {};
    // Turned into device pixels: 1920 by 1040 available at a ratio of 2 asks for 3840 by 2080.
    const QSize most = on->availableSize() * on->devicePixelRatio();
    return {most.width(), most.height(), true};
}

void WelcomePage::paintEvent(QPaintEvent *)
{
    if (_background.isNull())
        return;
    // The picture covers the whole area under the app bar, cut to its proportions.
    const QRect area = _scroll->geometry();
    // A picture of 1000 by 500 over an area of 400 by 600 grows by 1.2 to 1200 by 600; centred, it
    // loses 400 to the clip on either side.
    const QSize scaled = _background.size().scaled(area.size(), Qt::KeepAspectRatioByExpanding);
    QRect target(QPoint(), scaled);
    target.moveCenter(area.center());
    QPainter painter(this);
    painter.setClipRect(area);
    painter.setOpacity(kBackgroundOpacity);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, _background);
}

void WelcomePage::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // _column is null until the constructor has made it, and build() cannot work without it.
    if (_column && (event->type() == QEvent::LocaleChange || event->type() == QEvent::ParentChange ||
                    event->type() == QEvent::LayoutDirectionChange))
        build();
}
