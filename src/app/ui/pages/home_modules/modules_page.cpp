/*
 * Fills the page with one modules view, in a layout without margins so it reaches the edges.
 */
#include "app/ui/pages/home_modules/modules_page.h"

#include "app/ui/view/home_modules/modules_view.h"

#include <QVBoxLayout>

ModulesPage::ModulesPage(QWidget *parent) : QWidget(parent), _view(new ModulesView)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(_view);
}
