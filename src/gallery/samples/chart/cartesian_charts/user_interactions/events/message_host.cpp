/*
 * Builds a white frame whose layout has no margins and holds the chart, keeps a message bar as a
 * child on top of it, and hands page addresses to the platform's URL service.
 */
#include "gallery/samples/chart/cartesian_charts/user_interactions/events/message_host.h"

#include "platform/platform_services.h"

#include <QVBoxLayout>

MessageHost::MessageHost(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("messageHost"));
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    _messages = new FloatingMessage(this);
}

void MessageHost::setBody(QWidget *body)
{
    if (body && body->parentWidget() != this) {
        layout()->addWidget(body);
        // A widget added later is stacked above its older siblings, so without this the new body
        // would cover the bar.
        _messages->raise();
    }
}

namespace event_samples {

void openPage(const QUrl &address)
{
    // Fixed addresses only: the result of the launch is not awaited or checked.
    platform::services().urls().open(address);
}

} // namespace event_samples
