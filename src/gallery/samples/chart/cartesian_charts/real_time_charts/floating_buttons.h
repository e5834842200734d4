#pragma once

#include <QColor>
#include <QIcon>
#include <QMargins>
#include <QWidget>

#include <functional>
#include <vector>

class QToolButton;

// The screens of the button-driven live samples: a white page whose body is inset
// from its edges, with buttons floating over its lower right corner.
class FloatingButtonsFrame : public QWidget {
    Q_OBJECT
public:
    explicit FloatingButtonsFrame(QMargins inset, int spacing = 10, QWidget *parent = nullptr);

    // Puts body in place of the previous one (the same widget stays).
    void setBody(QWidget *body);
    // A button in a box of size, placed after (left of) the buttons added before.
    void addButton(QToolButton *button, QSize box);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void place();

    QMargins _inset;
    int _spacing;
    QWidget *_body = nullptr;
    std::vector<std::pair<QToolButton *, QSize>> _buttons;
};

enum class FloatingGlyph { AddCircle, RemoveCircle, Refresh };

// A glyph of size pixels in colour (drawn, so that the gallery needs no icon font).
QIcon floatingIcon(FloatingGlyph glyph, int size, const QColor &colour);
// A flat button showing the glyph; clicks run onClick. The glyph alone says
// nothing to a screen reader or a pointer resting on it: name says what the
// button does, as its accessible name and its tooltip.
QToolButton *floatingButton(const QString &objectName, const QString &name, FloatingGlyph glyph, int iconSize,
                            const QColor &colour, std::function<void()> onClick);
// A round action button: the white glyph on background (0xFF757575 while
// disabled), named as floatingButton's; a ring inside its edge shows the focus.
QToolButton *floatingActionButton(const QString &objectName, const QString &name, FloatingGlyph glyph,
                                  int diameter, const QColor &background, std::function<void()> onClick);
