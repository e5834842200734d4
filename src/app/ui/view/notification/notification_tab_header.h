#pragma once

// One tab of the notification centre's header: its text, its icon and the
// count of its unviewed entries; the current tab is underlined. Laid out in a
// row, so it follows the reading direction.

#include <QFrame>

#include <functional>

class CountBadge;
class QLabel;

class NotificationTabHeader : public QFrame {
public:
    NotificationTabHeader(const QString &text, char16_t glyph, const QString &badgeName,
                          std::function<void()> chosen);

    CountBadge *badge() const { return _badge; }
    void setText(const QString &text);
    void setCurrent(bool current);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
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
