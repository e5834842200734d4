/*
 * Fills the menu frame's body with one greyed label holding the page name, kept in the vertical
 * middle by equal stretches; the menu choice is merely stored for whoever asks for it.
 */
#include "app/ui/pages/standin/standin_page.h"

#include <QLabel>
#include <QVBoxLayout>

StandInPage::StandInPage(const QString &pageName, const QString &title, const MenuPage &choice,
                         QWidget *parent)
    : MenuPageScaffold(title, parent), _pageName(pageName), _choice(choice)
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
