#pragma once

// The first page of a start with a stored session, while the secure store
// is asked whether the session's token is still there: the busy dots and,
// once the store has kept the start waiting for a moment (a keyring that
// answers slowly or not at all), what it waits for and how long at most.

#include <QWidget>

#include <memory>

class KeyringWaitLabel;
class MySecureStorage;
class ThreeDotAnimation;

class SessionCheckPage : public QWidget {
    Q_OBJECT
public:
    explicit SessionCheckPage(std::shared_ptr<MySecureStorage> storage, QWidget *parent = nullptr);

    ThreeDotAnimation *busyIndicator() const { return _busy; }
    KeyringWaitLabel *keyringWaitLabel() const { return _wait; }

private:
    std::shared_ptr<MySecureStorage> _storage;
    ThreeDotAnimation *_busy;
    KeyringWaitLabel *_wait;
};
