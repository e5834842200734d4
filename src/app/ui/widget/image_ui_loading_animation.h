#pragma once

#include <QWidget>

class QVariantAnimation;

// Shimmering placeholder shown while pictures load: two divider lines over
// which a lighter band sweeps from left to right every 1.5 seconds.
class ImageUiLoadingAnimation : public QWidget {
    Q_OBJECT
public:
    static constexpr QRgb kBase = 0xFFC8C8C8;      // kShimmerBase
    static constexpr QRgb kHighlight = 0xFFF0F0F0; // kShimmerHighlight
    static constexpr int kSweepMs = 1500;

    explicit ImageUiLoadingAnimation(QWidget *parent = nullptr);

    // The two divider lines, in widget coordinates.
    QList<QLineF> dividerLines() const;
    // Sweep position 0..1.
    qreal phase() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QVariantAnimation *_sweep;
};
