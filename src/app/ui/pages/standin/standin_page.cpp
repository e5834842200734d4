#include "app/ui/pages/standin/standin_page.h"

#include "app/controller/standin/standin_controllers.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

template <class T> std::shared_ptr<BaseController> lookUp()
{
    return core::Registry::isRegistered<T>() ? core::Registry::findShared<T>() : nullptr;
}

std::shared_ptr<BaseController> featureController(MenuPage::Kind kind)
{
    switch (kind) {
    case MenuPage::Kind::dashboard:
        return lookUp<standin::DashboardController>();
    default:
        return nullptr;
    }
}

} // namespace

StandInPage::StandInPage(const QString &pageName, const QString &title, const MenuPage &choice,
                         QWidget *parent)
    : MenuPageScaffold(title, parent), _pageName(pageName), _choice(choice),
      _controller(featureController(choice.kind))
{
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    auto *name = new QLabel(pageName);
    name->setObjectName(QStringLiteral("standInName"));
    name->setTextFormat(Qt::PlainText);
    name->setAlignment(Qt::AlignCenter);
    name->setEnabled(false);
    column->addStretch(1);
    column->addWidget(name);
    column->addStretch(1);
    setBody(body);
}
