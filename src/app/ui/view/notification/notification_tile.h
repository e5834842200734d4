#pragma once

// One entry of the notification centre as a card: its title, the relative
// time of its creation and its body (HTML tags removed, "| " as line breaks,
// always plain text), filled by its state: selected, not yet viewed or
// viewed. In the wide layout the opened entry carries an arrow to the card
// beside the list.
//
// A click is `clicked`; a press held for kLongPressMs (or the context-menu
// click of a mouse) is `longPressed`, and the release that ends it is no click.
//
// By keyboard, where the tile takes the focus (a listed tile, the top tile of
// a pile), a mark round it shows the focus; Return, Enter and Space are a
// click, the context-menu key (Menu) a long press, Delete `deleteRequested`.
// A screen reader reads it as a button named by its title and time.

#include "app/data/model/fcm/app_remote_message_model.h"

#include <QFrame>

#include <memory>

class QLabel;
class QTimer;
class WrappedElidedLabel;

class NotificationTile : public QFrame {
    Q_OBJECT
public:
    enum class State { selected, unviewed, viewed };
    static constexpr int kLongPressMs = 500;

    NotificationTile(std::shared_ptr<AppRemoteMessageModel> entry, State state, bool showsOpened,
                     QWidget *parent = nullptr);

    const std::shared_ptr<AppRemoteMessageModel> &entry() const { return _entry; }
    State state() const { return _state; }
    bool showsOpened() const { return _opened != nullptr; }
    QString titleText() const;
    QString bodyText() const;
    QString timeText() const;

    // The fill of a state in the active theme.
    static QColor fillOf(State state, const QPalette &fallback);

    // Under another tile of a pile only the card's edges show: its texts
    // would show there as cut strips.
    void setCovered(bool covered);

    // Watches this tile's own presses ahead of any filter installed before
    // (a swipe), so a drag or a release always ends a hold. Call once the
    // tile has been wrapped.
    void watchHold() { installEventFilter(this); }

    bool eventFilter(QObject *watched, QEvent *event) override;

signals:
    void clicked();
    void longPressed();
    void deleteRequested();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    // A theme switch recolours the texts to match the new fill.
    void changeEvent(QEvent *event) override;

private:
    void colourTexts();
    // The name a screen reader reads, in the tile's language.
    void nameForReaders();

    std::shared_ptr<AppRemoteMessageModel> _entry;
    State _state;
    WrappedElidedLabel *_title;
    QLabel *_time;
    WrappedElidedLabel *_body;
    QLabel *_opened = nullptr;
    QColor _textColour;
    QTimer *_hold;
    bool _pressed = false;
    bool _held = false;
    QPoint _pressAt;
};
