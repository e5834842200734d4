#pragma once

// The notification centre as a page. The side drawer opens it on the alerts
// tab without route arguments, so its back arrow closes it with the result
// true; an opened push message opens it on the message's tab with
// {"from_forground_notification": ...}.

#include <QVariantMap>
#include <QWidget>

class NotificationView;

class NotificationPage : public QWidget {
    Q_OBJECT
public:
    explicit NotificationPage(int initialType = 1, QVariantMap arguments = {}, QWidget *parent = nullptr);

    NotificationView *view() const { return _view; }

private:
    NotificationView *_view;
};
