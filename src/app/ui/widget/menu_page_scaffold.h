#pragma once

// The frame of a page that the menu opens: an app bar with the side drawer's
// button (when the drawer is available) and a title, over the page's body.
// A page opened on top of another shows a back arrow instead, whoever
// opened it.

#include "app/ui/widget/app_bar_button.h"

#include <QWidget>

class QHBoxLayout;
class QLabel;
class QScrollArea;
class QToolButton;
class QVBoxLayout;

class MenuPageScaffold : public QWidget {
    Q_OBJECT
public:
    static constexpr int kAppBarHeight = 56;

    explicit MenuPageScaffold(const QString &title, QWidget *parent = nullptr);

    QString title() const;
    QLabel *titleLabel() const { return _title; }
    // The side drawer while it is open, else null. Each opening builds a new one.
    QWidget *drawer() const;
    // Opens the drawer, or closes it when open; nothing while the application has none.
    void toggleDrawer();
    // The app bar's leading button: the drawer's, or the back arrow.
    QToolButton *leadingButton() const { return _leading; }
    // Replaces the drawer's button by a back arrow that closes this page.
    void showBackButton();
    // Adds a widget (an icon button, a compact dropdown) at the end of the
    // app bar, after those added before.
    void addAppBarAction(QWidget *action);
    // Shows the widget in the app bar in place of the title text.
    void setTitleWidget(QWidget *widget);
    // Shows or hides the drawer's button (mobile pages in landscape have no
    // drawer); a back arrow stays.
    void setDrawerShown(bool shown);
    // An icon button at the end of the app bar, drawn in the bar's text colour.
    QToolButton *addIconAction(char16_t glyph, const QString &toolTip);

protected:
    void changeEvent(QEvent *event) override;
    // A page opened on top of another always leads back to it.
    void showEvent(QShowEvent *event) override;
    // The body goes below the app bar and takes the remaining space.
    void setBody(QWidget *body);
    // A body that scrolls vertically when taller than the page, without a
    // frame and without a focus of its own; returns the area that scrolls it.
    QScrollArea *setScrollingBody(QWidget *content);

private:
    void alignTitle();

    void paintLeading();

    QLabel *_title;
    AppBarButton *_leading = nullptr;
    bool _back = false;
    QVBoxLayout *_layout;
    QHBoxLayout *_appBar = nullptr;
    QHBoxLayout *_bar = nullptr;
};
