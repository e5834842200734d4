#pragma once

// A plain text that keeps to the start (or the end) of the reading direction
// of the page it is on, whatever the script of the text itself: a Latin name
// on an Arabic page lines up with the Arabic texts around it.

#include <QLabel>

// The same for a label built elsewhere: from now on it keeps to the start of
// the reading direction of its page. A plain QLabel aligns its text by the
// text's own script, so without this a Latin server name sits at the left of
// an Arabic card.
void keepToReadingStart(QLabel *label);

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
