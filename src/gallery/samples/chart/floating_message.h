#pragma once

#include <QLabel>
#include <QTimer>

// A short message floating over the bottom of a sample (corners rounded with
// radius 5) that hides itself after its duration. Showing another replaces it.
//
//     auto *message = new FloatingMessage(sampleContent);
//     message->showMessage(tr("Chart has been exported as PNG image"), 2000);
class FloatingMessage : public QLabel {
    Q_OBJECT
public:
    explicit FloatingMessage(QWidget *parent);

    void showMessage(const QString &text, int durationMs);
    void dismiss();
    // The message shown now; empty when none is.
    QString shownText() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void place();

    QTimer _timer;
};
