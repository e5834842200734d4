#pragma once

// A plain text that keeps to the start (or the end) of the reading direction
// of the page it is on, whatever the script of the text itself: a Latin name
// on an Arabic page lines up with the Arabic texts around it.

#include <QLabel>

class ReadingLabel : public QLabel {
    Q_OBJECT
public:
    ReadingLabel(const QString &text, bool atEnd, QWidget *parent = nullptr);

protected:
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void align();

    bool _atEnd;
};
