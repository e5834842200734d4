#pragma once

#include <QLabel>
#include <QTimer>

#include <QQueue>

// A short message floating over the bottom of a sample (corners rounded with
// radius 5) that hides itself after its duration, or, shown for kUntilRead, when
// it is clicked. Showing another replaces it; queueing one shows it once those
// before it have had their time.
//
//     auto *message = new FloatingMessage(sampleContent);
//     message->showMessage(tr("Chart has been exported as PNG image"), 2000);
class FloatingMessage : public QLabel {
    Q_OBJECT
public:
    explicit FloatingMessage(QWidget *parent);

    // A duration for a message that stays until it is clicked or replaced.
    static constexpr int kUntilRead = 0;

    // width > 0 fixes the bar's width (centred); otherwise it spans the host less 40.
    void showMessage(const QString &text, int durationMs, int width = 0);
    void queueMessage(const QString &text, int durationMs, int width = 0);
    // Hides the message shown now; the next queued one follows.
    void dismiss();
    // The message shown now; empty when none is.
    QString shownText() const;
    // The messages waiting behind the one shown.
    QStringList queuedTexts() const;
    // How long the message shown now stays, in ms.
    int shownDurationMs() const { return _timer.interval(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    struct Pending {
        QString text;
        int durationMs = 0;
        int width = 0;
    };
    void place();
    void showNow(const Pending &message);

    QTimer _timer;
    QQueue<Pending> _queue;
    int _width = 0;
};
