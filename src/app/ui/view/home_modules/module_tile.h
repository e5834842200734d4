#pragma once

// One module of the modules page: its picture over its name in a framed
// tile. A faded module's picture is drawn at 30 % and does not react.
// A tile that opens takes the focus by Tab, shows it with a mark round its
// frame, and opens on Return or Space; other keys (the arrows) go on to the
// grid. A screen reader reads it as a button named by the module.

#include "app/data/model/home_modules/home_modules_list_model.h"

#include <QWidget>

#include <memory>

class ElidedLabel;

class ModulePicture : public QWidget {
    Q_OBJECT
public:
    static constexpr qreal kFadedOpacity = 0.3;

    explicit ModulePicture(std::shared_ptr<const HomeModulesListModel> module, QWidget *parent = nullptr);

    // Decodes the module pictures the app ships on the pictures' worker, so
    // that the modules page after a sign-in finds them decoded: they took a
    // third of the turn that showed it. Pictures decoded by then are kept.
    static void readAhead();

    bool isFaded() const { return _module->status != 0; }
    // The asset path of the picture: "assets" followed by the module's image.
    QString assetPath() const;
    bool hasPicture() const { return !_picture.isNull(); }
    // What stands in for a missing picture: the first character of the name
    // that can be seen.
    QString initial() const;

signals:
    void tapped();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    std::shared_ptr<const HomeModulesListModel> _module;
    QImage _picture;
};

class ModuleTile : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 200;
    static constexpr int kInset = 8;

    explicit ModuleTile(std::shared_ptr<const HomeModulesListModel> module, QWidget *parent = nullptr);

    const HomeModulesListModel &module() const { return *_module; }
    ModulePicture *picture() const { return _picture; }
    // The module's name in plain text, cut with an ellipsis to the tile's width.
    ElidedLabel *nameLabel() const { return _name; }

signals:
    void tapped(const HomeModulesListModel &module);

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    std::shared_ptr<const HomeModulesListModel> _module;
    ModulePicture *_picture;
    ElidedLabel *_name;
};
