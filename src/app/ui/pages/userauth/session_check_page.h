#pragma once

// The first page of a start with a stored session, while the secure store
// is asked whether the session's token is still there: the busy dots and,
// once the store has kept the start waiting for a moment (a keyring that
// answers slowly or not at all), what it waits for and how long at most.
// Where the store gives no answer (it failed, or its time limit ran out) the
// page says so, that the session is kept, and offers to try again, in the
// interface language; it stays until the user tries again.

#include <QWidget>

#include <memory>

class KeyringWaitLabel;
class MySecureStorage;
class QLabel;
class QPushButton;
class ThreeDotAnimation;

class SessionCheckPage : public QWidget {
    Q_OBJECT
public:
    explicit SessionCheckPage(std::shared_ptr<MySecureStorage> storage, QWidget *parent = nullptr);

    // The store is asked (again): the busy dots.
    void showChecking();
    // The store gave no answer: the message and "Try again".
    void showUnanswered();
    bool isUnanswered() const { return _unanswered; }

    ThreeDotAnimation *busyIndicator() const { return _busy; }
    KeyringWaitLabel *keyringWaitLabel() const { return _wait; }
    QLabel *messageLabel() const { return _message; }
    QPushButton *tryAgainButton() const { return _tryAgain; }

signals:
    // "Try again" was pressed: the owner asks the store again.
    void tryAgainRequested();

private:
    void retranslate();

    std::shared_ptr<MySecureStorage> _storage;
    ThreeDotAnimation *_busy;
    KeyringWaitLabel *_wait;
    QLabel *_message;
    QPushButton *_tryAgain;
    bool _unanswered = false;
};
