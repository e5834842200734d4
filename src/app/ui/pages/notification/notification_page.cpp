#include "app/ui/pages/notification/notification_page.h"

#include "app/ui/view/notification/notification_view.h"

#include <QVBoxLayout>

NotificationPage::NotificationPage(QWidget *parent) : QWidget(parent), _view(new NotificationView(1))
{
    setObjectName(QStringLiteral("NotificationPage"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(_view);
}
