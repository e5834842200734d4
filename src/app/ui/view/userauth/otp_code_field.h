#pragma once

// The one-time-code entry: six digit boxes, read left to right in every
// language. Digits only; the sixth digit completes the entry. A screen
// reader reads the boxes as one text field named "One-time code" (in the
// interface's language) that holds the digits typed, and hears each digit
// typed or erased as it would in a line edit.

#include <QWidget>

class OtpCodeField : public QWidget {
    Q_OBJECT
public:
    static constexpr int kLength = 6;
    static constexpr int kBoxWidth = 56;
    static constexpr int kBoxHeight = 60;
    static constexpr int kGap = 8;

    explicit OtpCodeField(QWidget *parent = nullptr);

    QString text() const { return _text; }
    void clear();
    void setErrorState(bool error);
    bool errorState() const { return _error; }

    QSize sizeHint() const override;
    // Where the box of the digit at index stands in the field.
    static QRect boxRect(int index);

signals:
    void textChanged(const QString &text);
    void completed(const QString &text);

protected:
    void changeEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    // The digits changed at position: added, or removed (what they were).
    void tellTyped(int position, const QString &added, const QString &removed);

    QString _text;
    bool _error = false;
};
