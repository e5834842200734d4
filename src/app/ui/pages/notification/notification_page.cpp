/*
 * Wraps one NotificationView in a plain widget: zero margins let the view fill the page, and
 * adding it to the layout gives it its parent.
 */
#include "app/ui/pages/notification/notification_page.h"

#include "app/ui/view/notification/notification_view.h"

#include <QVBoxLayout>

NotificationPage::NotificationPage(int initialType, QVariantMap arguments, QWidget *parent)
    : QWidget(parent), _view(new NotificationView(initialType, std::move(arguments)))
{
    setObjectName(QStringLiteral("NotificationPage"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(_view);
}
