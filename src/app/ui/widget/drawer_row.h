#pragma once

// One tappable line of the side drawer and the settings page: an optional
// leading widget (an icon or a star button), a text with an optional
// subtitle under it, and an optional trailing widget (a switch). Follows the
// reading direction. Tab or a click gives it the focus, a mark round it
// shows the focus, and Return or Space acts as a tap. A screen reader reads
// it as a button named by its text, unless its owner gives it another role
// (a tree item, a switch: platform/accessible_role.h).

#include "app/ui/widget/elided_label.h"

#include <QWidget>

class QHBoxLayout;
class QVBoxLayout;
class QLabel;

// Starts the label's text at the reading side of its widget, whatever the
// direction of the text itself (names come from the server as they are).
void alignToReadingSide(QLabel *label);

class DrawerRow : public QWidget {
    Q_OBJECT
public:
    explicit DrawerRow(const QString &text, QWidget *parent = nullptr);

    QString text() const;
    QLabel *textLabel() const { return _text; }
    QLabel *iconLabel() const { return _icon; }
    // Puts a widget before the icon (the group's star button).
    void addLeading(QWidget *widget);
    void setIcon(const QPixmap &pixmap);
    // A smaller line under the text.
    void setSubtitle(const QString &subtitle);
    QLabel *subtitleLabel() const { return _subtitle; }
    // Puts a widget at the reading side's end.
    void addTrailing(QWidget *widget);
    // Space at the reading side's start (the depth of a tree row).
    void setIndent(int indent);
    void setTextStyle(int pixelSize, bool bold, const QColor &colour);
    // At most this many lines of text, the last ending in an ellipsis where
    // the text goes on, the whole of it then in the text's tooltip.
    void setMaximumLines(int lines);

signals:
    void clicked();

protected:
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QHBoxLayout *_layout;
    QVBoxLayout *_texts;
    QLabel *_icon;
    WrappedElidedLabel *_text;
    QLabel *_subtitle = nullptr;
    bool _pressed = false;
};
