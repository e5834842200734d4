#pragma once

// The frame of a page that the menu opens: an app bar with the side drawer's
// button (when the drawer is available) and a title, over the page's body.

#include <QWidget>

class QLabel;
class QVBoxLayout;

class MenuPageScaffold : public QWidget {
    Q_OBJECT
public:
    static constexpr int kAppBarHeight = 56;
    static constexpr int kDrawerWidth = 304;

    explicit MenuPageScaffold(const QString &title, QWidget *parent = nullptr);

    QString title() const;
    QLabel *titleLabel() const { return _title; }
    // The side drawer, or null while the application has none.
    QWidget *drawer() const { return _drawer; }
    void toggleDrawer();

protected:
    void changeEvent(QEvent *event) override;
    // The body goes below the app bar and takes the remaining space.
    void setBody(QWidget *body);

private:
    void alignTitle();

    QLabel *_title;
    QWidget *_drawer = nullptr;
    QVBoxLayout *_layout;
};
