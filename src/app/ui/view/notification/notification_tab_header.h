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
    void paintEvent(QPaintEvent *) override;

private:
    std::function<void()> _chosen;
    QLabel *_text;
    CountBadge *_badge;
    bool _current = false;
};
