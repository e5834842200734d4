#pragma once

// A count in a small filled pill (unread notifications, items chosen). Hidden
// at 0; counts above 99 read "99+". Give it its parent before a count: one
// without a parent shows as a window of its own.
//
// \code
//   auto *badge = new CountBadge(parent);
//   controller.unreadCount.watch(badge, [badge](int n) { badge->setCount(n); });
// \endcode

#include <QColor>
#include <QWidget>

class CountBadge : public QWidget {
    Q_OBJECT
public:
    explicit CountBadge(QWidget *parent = nullptr);

    void setCount(int count);
    int count() const { return _count; }
    QString text() const;
    // How a count reads on a badge: whole up to 99, then "99+".
    static QString textFor(int count);
    // The fill; the theme's accent when not set.
    void setColour(const QColor &colour);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int _count = 0;
    QColor _colour;
};
