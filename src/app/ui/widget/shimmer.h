#pragma once

// Shimmer placeholders: grey shapes over which a lighter band sweeps from
// left to right every 1.5 seconds (base #C8C8C8, highlight #F0F0F0; the band
// from 35 % to 65 % of a gradient running from the top-left corner towards
// the middle of the right edge).
//
// \code
//   auto *placeholder = new ShimmerBox;   // a card-sized grey block
//   placeholder->setFixedHeight(300);
//   grid->addCard(placeholder);
// \endcode

#include <QLinearGradient>
#include <QWidget>

class QVariantAnimation;

inline constexpr QRgb kShimmerBase = 0xFFC8C8C8;
inline constexpr QRgb kShimmerHighlight = 0xFFF0F0F0;
inline constexpr int kShimmerSweepMs = 1500;

// The gradient at sweep phase 0..1 over an area of the given size.
QLinearGradient shimmerGradient(qreal phase, const QSizeF &size);

// A rounded block painted with the shimmer, optionally with a centred text.
class ShimmerBox : public QWidget {
    Q_OBJECT
public:
    explicit ShimmerBox(QWidget *parent = nullptr);

    void setText(const QString &text);
    QString text() const { return _text; }
    qreal phase() const;
    bool isSweeping() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QString _text;
    QVariantAnimation *_sweep;
};
