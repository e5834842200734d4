#pragma once

// One tab of the notification centre's header: its text, its icon and the
// count of its unviewed entries; the current tab is underlined. Laid out in a
// row, so it follows the reading direction.
//
// By keyboard the tab is a Tab stop with a mark round it; Return, Enter and
// Space choose it, and Left and Right (as the eye sees them) ask for the tab
// beside it: `stepped` with +1 for the next tab in reading order, -1 for the
// one before.

#include <QFrame>

#include <functional>

class CountBadge;
class QLabel;

class NotificationTabHeader : public QFrame {
    Q_OBJECT
public:
    NotificationTabHeader(const QString &text, char16_t glyph, const QString &badgeName,
                          std::function<void()> chosen);

    CountBadge *badge() const { return _badge; }
    void setText(const QString &text);
    void setCurrent(bool current);
    bool isCurrent() const { return _current; }

signals:
    void stepped(int step);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    // A theme switch redraws the icon in the new text colour.
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *) override;

private:
    void drawIcon();

    std::function<void()> _chosen;
    char16_t _glyph;
    QLabel *_text;
    QLabel *_icon;
    CountBadge *_badge;
    bool _current = false;
};
