#pragma once

// Says that the screen waits for the system keyring and how long at most
// ("... at most 14 more seconds"), counting the seconds down, in the
// language of the screen it is on; hidden while nothing waits. The owner
// tells it when the wait begins or ends (refresh()).
//
// \code
//   auto *wait = new KeyringWaitLabel([storage] { return storage->waitingUntil()(); });
//   storage->waitingUntil().watch(wait, [wait](const auto &) { wait->refresh(); });
// \endcode

#include <QLabel>

#include <functional>
#include <optional>

class QTimer;

class KeyringWaitLabel : public QLabel {
    Q_OBJECT
public:
    // The steady clock's time (ms, MySecureStorage::steadyNowMs) by which the
    // store gives up; none while nothing waits.
    using Until = std::function<std::optional<qint64>()>;

    explicit KeyringWaitLabel(Until until, QWidget *parent = nullptr);

    // Shows the time left now, or hides the label when nothing waits.
    void refresh();

protected:
    void changeEvent(QEvent *event) override;

private:
    Until _until;
    QTimer *_tick;
};
