#pragma once

// The biometric sign-in button of the sign-in screen and its symbol: a face
// framed by four corner angles, in the text colour at 70 % opacity.

#include <QWidget>

class QLabel;

class MyBiometricSymbol : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSize = 70;

    explicit MyBiometricSymbol(QWidget *parent = nullptr);
    QSize sizeHint() const override { return {kSize, kSize}; }

protected:
    void paintEvent(QPaintEvent *event) override;
};

class MyBiometric : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 170;

    explicit MyBiometric(QWidget *parent = nullptr);
    QLabel *caption() const { return _caption; }

signals:
    void tapped();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void retranslate();

    QLabel *_caption;
};
