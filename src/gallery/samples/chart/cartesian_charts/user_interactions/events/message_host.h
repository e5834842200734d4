#pragma once

#include "gallery/samples/chart/floating_message.h"

#include <QPointer>
#include <QUrl>
#include <QWidget>

// The page of the event samples: a white frame with the chart as its body and a
// floating message bar over its bottom. The handlers reach the bar through the
// host; once the host is gone they show nothing.
class MessageHost : public QWidget {
    Q_OBJECT
public:
    explicit MessageHost(QWidget *parent = nullptr);

    // Puts body (kept when already there) in the frame.
    void setBody(QWidget *body);
    FloatingMessage *messages() const { return _messages; }

private:
    FloatingMessage *_messages = nullptr;
};

namespace event_samples {

// Asks the platform to open address outside the application; a refusal is ignored.
void openPage(const QUrl &address);

} // namespace event_samples
