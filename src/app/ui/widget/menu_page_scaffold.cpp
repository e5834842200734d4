#include "app/ui/widget/menu_page_scaffold.h"

#include "app/core/registry.h"
#include "app/navigation/navigator.h"
#include "app/navigation/routes.h"
#include "app/ui/widget/app_bar_button.h"
#include "app/ui/widget/drawer_overlay.h"
#include "app/ui/widget/elided_label.h"
#include "app/ui/widget/localized_texts.h"
#include "app/ui/widget/material_icon.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>

MenuPageScaffold::MenuPageScaffold(const QString &title, QWidget *parent)
    : QWidget(parent), _title(new ElidedTitleLabel(title)), _layout(new QVBoxLayout(this))
{
    // Titles are module, container and group names as the server sent them,
    // plain text and of any length: cut to the bar, never widening the window.
    _layout->setContentsMargins(0, 0, 0, 0);
    _layout->setSpacing(0);

    auto *appBar = new QWidget;
    appBar->setObjectName(QStringLiteral("appBar"));
    appBar->setFixedHeight(kAppBarHeight);
    auto *bar = new QHBoxLayout(appBar);
    _appBar = bar;
    bar->setContentsMargins(8, 0, 16, 0);

    _leading = new AppBarButton(MaterialGlyph::menu);
    _leading->setObjectName(QStringLiteral("drawerButton"));
    connect(_leading, &QToolButton::clicked, this, [this] {
        if (!_back) {
            toggleDrawer();
        } else if (core::Registry::isRegistered<navigation::Navigator>()) {
            auto &navigator = core::Registry::find<navigation::Navigator>();
            if (navigator.current() == this)
                navigator.pop();
        }
    });
    bar->addWidget(_leading);
    // Shown or hidden once in the bar: shown before, it would be a window of
    // its own for a moment, and take the keyboard from the application's.
    _leading->setVisible(navigation::Routes::hasDrawer());
    paintLeading();
    _title->setObjectName(QStringLiteral("pageTitle"));
    QFont font = _title->font();
    font.setPixelSize(20);
    _title->setFont(font);
    bar->addWidget(_title, 1);
    _bar = bar;
    _layout->addWidget(appBar);
    alignTitle();
}

void MenuPageScaffold::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LayoutDirectionChange)
        alignTitle();
    if (event->type() == QEvent::LocaleChange)
        paintLeading();
}

void MenuPageScaffold::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (_back || !core::Registry::isRegistered<navigation::Navigator>())
        return;
    const QStackedWidget *stack = core::Registry::find<navigation::Navigator>().stack();
    if (stack && stack->indexOf(this) > 0)
        showBackButton();
}

void MenuPageScaffold::paintLeading()
{
    // The buttons draw their glyphs in the theme themselves; only the
    // leading one's role and tooltip change here.
    _leading->setGlyph(_back ? MaterialGlyph::arrowBack : MaterialGlyph::menu);
    const AppLocalizations &texts = localizedTexts(this);
    _leading->setToolTip(_back ? texts.back() : texts.openMenu());
}

void MenuPageScaffold::showBackButton()
{
    _back = true;
    _leading->setObjectName(QStringLiteral("backButton"));
    _leading->setVisible(true);
    paintLeading();
}

// The title starts at the reading side of the interface, whatever the
// direction of its own text (menu names come from the server as they are).
void MenuPageScaffold::alignTitle()
{
    const Qt::Alignment start = layoutDirection() == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft;
    _title->setAlignment(start | Qt::AlignAbsolute | Qt::AlignVCenter);
}

void MenuPageScaffold::setTitleWidget(QWidget *widget)
{
    auto *bar = static_cast<QHBoxLayout *>(_title->parentWidget()->layout());
    bar->insertWidget(bar->indexOf(_title), widget, 1);
    _title->hide();
}

void MenuPageScaffold::setDrawerShown(bool shown)
{
    if (!_back)
        _leading->setVisible(shown && navigation::Routes::hasDrawer());
}

QToolButton *MenuPageScaffold::addIconAction(char16_t glyph, const QString &toolTip)
{
    auto *button = new AppBarButton(glyph);
    button->setToolTip(toolTip);
    _bar->addWidget(button);
    return button;
}

QString MenuPageScaffold::title() const
{
    return _title->text();
}

void MenuPageScaffold::addAppBarAction(QWidget *action)
{
    _appBar->addWidget(action);
}

void MenuPageScaffold::setBody(QWidget *body)
{
    _layout->addWidget(body, 1);
}

QWidget *MenuPageScaffold::drawer() const
{
    const DrawerOverlay *overlay = DrawerOverlay::on(this);
    return overlay ? overlay->drawer() : nullptr;
}

void MenuPageScaffold::toggleDrawer()
{
    DrawerOverlay::toggle(this, _leading);
}

QScrollArea *MenuPageScaffold::setScrollingBody(QWidget *content)
{
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // A frame, no control: the page's keys scroll it (navigation/page_keys.h),
    // and a click on its empty space leaves the focus where it was.
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setWidget(content);
    setBody(scroll);
    return scroll;
}
