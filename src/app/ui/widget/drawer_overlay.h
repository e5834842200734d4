#pragma once

// A side drawer opened over a page: the drawer at the reading side's edge,
// full height, over a scrim that dims the rest of the page. A click on the
// scrim, Escape, or the drawer hiding itself closes it; closing deletes the
// overlay and the drawer. It opens with the focus on the drawer's first
// stop; while it is open, Tab and Shift+Tab go round the drawer's own stops
// (focus_ring.h), never to the page behind; the focus it holds when it
// closes goes back to the button that opened it.

#include <QPointer>
#include <QWidget>

class DrawerOverlay : public QWidget {
    Q_OBJECT
public:
    static constexpr int kDrawerWidth = 304;

    // Takes the drawer and shows it over host at once. opener (the menu
    // button) takes the focus back when the drawer closes holding it.
    static DrawerOverlay *open(QWidget *host, QWidget *drawer, QWidget *opener = nullptr);
    // Opens a new drawer of the application's drawer factory over host, or
    // closes the one open there. Nothing opens while there is no factory.
    static void toggle(QWidget *host, QWidget *opener = nullptr);
    // The overlay open on host, or null.
    static DrawerOverlay *on(const QWidget *host);

    QWidget *drawer() const { return _drawer; }
    // The drawer's place within the overlay, which covers the host.
    QRect drawerRect() const;

signals:
    void closed();

public slots:
    void dismiss();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    DrawerOverlay(QWidget *host, QWidget *drawer);
    void place();

    QPointer<QWidget> _drawer;
    QPointer<QWidget> _opener;
    bool _dismissed = false;
};
