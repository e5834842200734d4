#pragma once

// The page a failed post-sign-in synchronisation ends on: its failure
// message, "Sync with server", which runs the synchronisation again, and
// "Logout", in the interface language.
// While the synchronisation runs again the buttons give way to the busy dots.

#include <QPointer>
#include <QWidget>

class LoginController;
class QLabel;
class QPushButton;
class ThreeDotAnimation;

class SyncFailurePage : public QWidget {
    Q_OBJECT
public:
    explicit SyncFailurePage(const QString &message, QWidget *parent = nullptr);

    QString message() const;
    QPushButton *retryButton() const { return _retry; }
    QPushButton *logoutButton() const { return _logout; }

private:
    void retry();
    void logout();
    void refresh();
    void retranslate();

    QPointer<LoginController> _controller;
    QLabel *_title;
    QLabel *_message;
    // The message as given.
    QString _given;
    QPushButton *_retry;
    QPushButton *_logout;
    ThreeDotAnimation *_busy;
};
