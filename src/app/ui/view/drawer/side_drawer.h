#pragma once

// The application's main menu beside a page: the user header, the favourite
// groups, the module → container → group tree with its stars, the
// notifications, settings, features and logout entries, and the customer's
// logo. Built anew at each opening; the tree's collapsed branches live in
// the drawer controller.

#include <QWidget>

#include <memory>

class DrawerRow;
class MyDrawerController;
class QLabel;
class QProgressBar;
class QScrollArea;
class QToolButton;
class QVBoxLayout;
class UserController;
class UserProfile;

class SideDrawer : public QWidget {
    Q_OBJECT
public:
    static constexpr int kFavouriteRowHeight = 30;

    explicit SideDrawer(QWidget *parent = nullptr);

    // A row of the tree or of the action block by its object name:
    // "favourite_<group>", "module_<id>", "container_<id>", "group_<id>",
    // "favouritesHeader", "modulesHeader", "notificationsEntry", ...
    DrawerRow *row(const QString &name) const;
    QToolButton *starButton(int groupId) const;
    QLabel *badge() const { return _badge; }
    QWidget *logo() const { return _logo; }
    UserProfile *profile() const { return _profile; }
    bool isBusyShown() const;
    bool favouritesExpanded() const { return _favouritesOpen; }
    bool modulesExpanded() const { return _modulesOpen; }
    // Whether only the menu tree shows (a mobile device held in landscape).
    bool treeOnly() const { return _treeOnly; }

protected:
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void build();
    // Closer spacing under the tree where the drawer is short.
    void fitSpacing();
    void rebuildTree();
    // Scrolls the rows of a branch just opened into view.
    void revealBranch(const QString &rowName);
    int drawerHeight() const;
    QWidget *buildTree();
    QWidget *buildActions();
    QWidget *buildLogo();
    void showLogo();
    void showBadge();
    void placeBadge();
    void showBusy();
    void tapGroup(int moduleId, int containerId, int groupId, const QString &path, bool selected);

    std::shared_ptr<UserController> _user;
    std::shared_ptr<MyDrawerController> _controller;
    bool _favouritesOpen = true;
    bool _modulesOpen = false;
    bool _treeOnly = false;
    QVBoxLayout *_layout = nullptr;
    QProgressBar *_busy = nullptr;
    QWidget *_content = nullptr;
    UserProfile *_profile = nullptr;
    QScrollArea *_scroll = nullptr;
    // What the scroll area scrolls: the tree, and on a short drawer the
    // parts above and below it as well.
    QVBoxLayout *_scrolledColumn = nullptr;
    QWidget *_tree = nullptr;
    bool _scrollsWhole = false;
    // The row whose branch the next tree opens, to scroll it into view.
    QString _opened;
    QLabel *_badge = nullptr;
    QWidget *_logo = nullptr;
    QLabel *_logoPicture = nullptr;
};
