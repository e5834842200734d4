#pragma once

// The one-time-code entry: six digit boxes, read left to right in every
// language. Digits only; the sixth digit completes the entry, and Enter
// completes a full entry again.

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

signals:
    void textChanged(const QString &text);
    void completed(const QString &text);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    QString _text;
    bool _error = false;
};
