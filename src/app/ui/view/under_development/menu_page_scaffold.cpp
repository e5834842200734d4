/*
 * Frames a menu page with an app bar on top and the body that a subclass supplies through
 * setBody() below it. The drawer comes from the routes and stays outside the layout, floating over
 * the page when toggled. The title and the drawer's position both follow the layout direction.
 */
#include "app/ui/view/under_development/menu_page_scaffold.h"

#include "app/navigation/routes.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

MenuPageScaffold::MenuPageScaffold(const QString &title, QWidget *parent)
    : QWidget(parent), _title(new QLabel(title)), _layout(new QVBoxLayout(this))
{
    // Titles are module, container and group names as the server sent them.
    _title->setTextFormat(Qt::PlainText);
    _layout->setContentsMargins(0, 0, 0, 0);
    _layout->setSpacing(0);

    auto *appBar = new QWidget;
    appBar->setObjectName(QStringLiteral("appBar"));
    appBar->setFixedHeight(kAppBarHeight);
    auto *bar = new QHBoxLayout(appBar);
    bar->setContentsMargins(8, 0, 16, 0);

    _drawer = navigation::Routes::drawer();
    if (_drawer) {
        // The drawer becomes a child of this page and starts hidden. Without a drawer there is no
        // menu button, and toggleDrawer() does nothing.
        _drawer->setParent(this);
        _drawer->hide();
        auto *menu = new QToolButton;
        menu->setObjectName(QStringLiteral("drawerButton"));
        menu->setAutoRaise(true);
        menu->setText(QStringLiteral("\u2630"));
        connect(menu, &QToolButton::clicked, this, &MenuPageScaffold::toggleDrawer);
        bar->addWidget(menu);
    }
    _title->setObjectName(QStringLiteral("pageTitle"));
    QFont font = _title->font();
    font.setPixelSize(20);
    _title->setFont(font);
    bar->addWidget(_title, 1);
    _layout->addWidget(appBar);
    // Sets the first alignment; later direction changes arrive through changeEvent().
    alignTitle();
}

void MenuPageScaffold::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LayoutDirectionChange)
        alignTitle();
}

// The title starts at the reading side of the interface, whatever the
// direction of its own text (menu names come from the server as they are).
void MenuPageScaffold::alignTitle()
{
    const Qt::Alignment start = layoutDirection() == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft;
    // AlignAbsolute makes left and right literal. Without it Qt could mirror the side already
    // picked for right-to-left and put the title at the wrong end.
    _title->setAlignment(start | Qt::AlignAbsolute | Qt::AlignVCenter);
}

QString MenuPageScaffold::title() const
{
    return _title->text();
}

void MenuPageScaffold::setBody(QWidget *body)
{
    // The stretch gives the body all the height that the fixed app bar leaves.
    _layout->addWidget(body, 1);
}

void MenuPageScaffold::toggleDrawer()
{
    if (!_drawer)
        return;
    // No layout sizes the drawer, so its place is worked out at each toggle. In a page 1000 wide
    // it starts at x = 0, or at 1000 - 304 = 696 when read from right to left.
    _drawer->setGeometry(layoutDirection() == Qt::RightToLeft ? width() - kDrawerWidth : 0, 0, kDrawerWidth,
                         height());
    _drawer->setVisible(!_drawer->isVisible());
    // Puts the drawer above the app bar and the body, which share its parent.
    _drawer->raise();
}
