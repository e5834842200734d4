#pragma once

// Pages shown one at a time, sliding sideways. With more than one page it
// turns by itself (every 7 seconds, a 3-second slide, back to the first after
// the last), pauses while the pointer is over it and starts its wait afresh
// after a manual turn; a row of dots below shows the current page (opacity
// 0.9, the others 0.4; white on a dark theme, black on a light one) and a
// click on a dot turns to its page. A horizontal drag turns by hand.
//
// \code
//   auto *carousel = new Carousel;
//   for (int i = 0; i < widgets.size(); ++i)
//       carousel->addPage(buildChart(widgets[i], QStringLiteral("chart_%1%2").arg(card).arg(i)));
//   connect(carousel, &Carousel::currentPageChanged, this, [=](int page) { pages[card] = page; });
// \endcode

#include <QList>
#include <QPointer>
#include <QWidget>

#include <optional>

class QTimer;
class QVariantAnimation;

class CarouselDots : public QWidget {
    Q_OBJECT
public:
    static constexpr int kDotSize = 5;
    static constexpr int kDotGap = 4; // on each side of a dot

    explicit CarouselDots(QWidget *parent = nullptr);
    void setCount(int count);
    void setCurrent(int page);
    int count() const { return _count; }
    int current() const { return _current; }
    // The dot's rectangle in widget coordinates, in reading order.
    QRect dotRect(int page) const;
    qreal opacityOf(int page) const { return page == _current ? 0.9 : 0.4; }
    QSize sizeHint() const override;

signals:
    void dotClicked(int page);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    int _count = 0;
    int _current = 0;
};

class Carousel : public QWidget {
    Q_OBJECT
public:
    static constexpr int kTurnIntervalMs = 7000;
    static constexpr int kSlideMs = 3000;
    static constexpr int kDragThreshold = 40;

    explicit Carousel(QWidget *parent = nullptr);

    // The carousel takes the page.
    void addPage(QWidget *page);
    int pageCount() const { return int(_pages.size()); }
    QWidget *page(int index) const { return _pages.value(index); }
    int currentPage() const { return _current; }
    // Turns to the page, sliding unless animate is false.
    void setCurrentPage(int index, bool animate = true);

    void setTurnTiming(int intervalMs, int slideMs);
    bool isAutoTurning() const;
    bool isPaused() const { return _hovered; }
    CarouselDots *dots() const { return _dots; }

signals:
    void currentPageChanged(int page);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void placePages(qreal slide);
    void updateTimer();
    void manualTurn(int index);

    QList<QPointer<QWidget>> _pages;
    QWidget *_viewport;
    CarouselDots *_dots;
    QTimer *_timer;
    QVariantAnimation *_slide;
    int _current = 0;
    int _from = 0;
    int _slideMs = kSlideMs;
    bool _hovered = false;
    std::optional<QPoint> _pressAt;
};
