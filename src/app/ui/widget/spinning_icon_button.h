#pragma once

// Icon buttons of the report app bars: an icon that turns once a second
// while its work runs (the rotating sync and refresh-all icons), an optional
// small bold count before it, and an optional filled dot at the icon's end
// edge (radius 5: "the server holds newer data").
//
// RefreshButton adds the desktop's stand-in for pull-to-refresh: the same
// request from F5 anywhere inside the page and from the button itself.
//
// \code
//   auto *sync = new SpinningIconButton(MaterialGlyph::sync);
//   sync->setToolTip(texts.syncAllHistoryWithServer());
//   controller.isSync.watch(sync, [sync](bool s) { sync->setDotVisible(s); });
//
//   auto *refresh = new RefreshButton(page);            // F5 works inside page
//   connect(refresh, &RefreshButton::refreshRequested, this, [=] { controller.reload(); });
// \endcode

#include <QToolButton>

#include <optional>

class QVariantAnimation;

class SpinningIconButton : public QToolButton {
    Q_OBJECT
public:
    static constexpr int kIconSize = 24;
    static constexpr int kDotRadius = 5;
    static constexpr int kTurnMs = 1000;

    explicit SpinningIconButton(char16_t glyph, QWidget *parent = nullptr);

    void setSpinning(bool spinning);
    bool isSpinning() const;
    // The icon's turn in degrees, 0 while still.
    qreal angle() const { return _angle; }
    void setCount(std::optional<int> count);
    std::optional<int> count() const { return _count; }
    void setDotVisible(bool visible);
    bool isDotVisible() const { return _dot; }
    // Where the icon and the dot are drawn, in widget coordinates.
    QRect iconRect() const;
    QRectF dotRect() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString countText() const;

    char16_t _glyph;
    QVariantAnimation *_turn;
    qreal _angle = 0;
    std::optional<int> _count;
    bool _dot = false;
};

class RefreshButton : public SpinningIconButton {
    Q_OBJECT
public:
    // F5 triggers the refresh while the focus is anywhere inside scope (or the
    // button's window when scope is null).
    explicit RefreshButton(QWidget *scope = nullptr, QWidget *parent = nullptr);

signals:
    void refreshRequested();
};
