#pragma once

#include <QWidget>

#include <array>

class QTimer;
class QVariantAnimation;

// The shared busy indicator: three dots that pulse as a wave, each dot's
// animation starting 250 ms after the previous one. The animations exist
// while the indicator is shown; hiding it releases them, and the next show
// starts afresh.
class ThreeDotAnimation : public QWidget {
    Q_OBJECT
public:
    static constexpr int kDotWidth = 10;
    static constexpr int kDotHeight = 15;
    static constexpr int kGap = 10;
    static constexpr int kPeriodMs = 1000; // 0 -> 1 (and again 1 -> 0)
    static constexpr int kStaggerMs = 250;

    explicit ThreeDotAnimation(QWidget *parent = nullptr);
    ~ThreeDotAnimation() override;

    // Scale of dot i (0..2): 0.5 at rest, up to 1.0.
    qreal dotScale(int i) const;
    bool isDotRunning(int i) const;
    // The unscaled box of dot i in widget coordinates.
    QRectF dotBox(int i) const;

    QSize sizeHint() const override;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void start();
    void release();
    QVariantAnimation *buildController();

    std::array<QVariantAnimation *, 3> _controllers{};
    std::array<QTimer *, 2> _pendingStarts{};
};
