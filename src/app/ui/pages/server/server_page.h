#pragma once

#include <QWidget>

class ServerView;

// The server set-up page: the set-up view over the registered ServerController.
class ServerPage : public QWidget {
    Q_OBJECT
public:
    explicit ServerPage(QWidget *parent = nullptr);

    ServerView *view() const { return _view; }

private:
    ServerView *_view;
};
