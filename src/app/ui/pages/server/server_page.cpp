/*
 * Fills the page with a ServerView over the registry's shared ServerController, which is looked up
 * before the view is built.
 */
#include "app/ui/pages/server/server_page.h"

#include "app/controller/server/server_controller.h"
#include "app/ui/view/server/server_view.h"

#include <QVBoxLayout>

ServerPage::ServerPage(QWidget *parent)
    : QWidget(parent), _view(new ServerView(core::Registry::findShared<ServerController>()))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(_view);
}
