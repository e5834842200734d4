#pragma once

// The notification centre as the side drawer opens it: on the alerts tab,
// without route arguments, so its back arrow closes it with the result true.

#include <QWidget>

class NotificationView;

class NotificationPage : public QWidget {
    Q_OBJECT
public:
    explicit NotificationPage(QWidget *parent = nullptr);

    NotificationView *view() const { return _view; }

private:
    NotificationView *_view;
};
