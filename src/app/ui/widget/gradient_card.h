#pragma once

// A card (elevation 3, corner radius 10) whose child is painted over a
// diagonal gradient: the theme's card gradient in dark mode, white to the
// canvas colour in light mode. Follows theme changes.

#include <QColor>
#include <QList>
#include <QWidget>

class GradientCard : public QWidget {
    Q_OBJECT
public:
    static constexpr int kRadius = 10;

    explicit GradientCard(QWidget *child, QWidget *parent = nullptr);

    QWidget *child() const { return _child; }
    // The colours the gradient runs through now.
    QList<QColor> gradientColors() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QWidget *_child;
};

namespace gradient_paint {
// The dark-mode list, or white and the canvas colour in light mode.
QList<QColor> themeGradient(bool cardGradient);
// Fills the rounded rectangle with a top-left to bottom-right gradient.
void fillRounded(QWidget *widget, const QRectF &rect, int radius, const QList<QColor> &colors);
// Repaints the widget whenever the registered theme changes.
void followTheme(QWidget *widget);
} // namespace gradient_paint
