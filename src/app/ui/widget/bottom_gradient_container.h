#pragma once

// The bottom container of the settings and features pages: margins 25 left,
// right and bottom, inner spacing 10 by 15, the given corner radius, over the
// theme's bottom gradient in dark mode (white to the canvas colour in light).

#include <QColor>
#include <QList>
#include <QWidget>

class BottomGradientContainer : public QWidget {
    Q_OBJECT
public:
    BottomGradientContainer(QWidget *listView, int cornerRadius, QWidget *parent = nullptr);

    QWidget *listView() const { return _listView; }
    int cornerRadius() const { return _radius; }
    QList<QColor> gradientColors() const;
    // The painted area inside the outer margins.
    QRect panelRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QWidget *_listView;
    int _radius;
};
