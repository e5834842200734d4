#pragma once

// A ticket's pictures as a grid of 3 to 10 columns by window width. A cell
// without a picture says "No Image"; one whose bytes are not a picture says
// "Failed!"; the others fade their picture in, scaled to cover the cell.
// Tapping any cell opens the picture at full size.
//
// By keyboard each cell is a Tab stop with a mark round it; Return, Enter
// and Space open its picture, and the arrows move to the cell beside, above
// or below it as the grid is drawn. A screen reader reads a cell as a button
// named by its place and what it shows: "Picture 2 of 5", "Picture 3 of 5:
// No Image", in the language shown.

#include "app/controller/tickets/ticket_gallery_list_controller.h"

#include <QImage>
#include <QWidget>

class CardGrid;
class QGraphicsOpacityEffect;
class QLabel;
class StatusBody;

class TicketGalleryCell : public QWidget {
    Q_OBJECT
public:
    static constexpr int kFadeMs = 200;

    explicit TicketGalleryCell(const TicketGalleryModel &picture, QWidget *parent = nullptr);

    qint64 assetGalleryId() const { return _assetGalleryId; }
    bool hasPicture() const { return !_image.isNull(); }
    // "No Image", "Failed!" or empty while a picture is shown (or still decoding).
    QString text() const;
    // The cell's place among the ticket's pictures (from 1), which its name says.
    void setPlace(int number, int count);
    // Decodes the picture now when it has not been yet.
    void decode();

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return width; }
    QSize sizeHint() const override { return {125, 125}; }

signals:
    void tapped(qint64 assetGalleryId);
    // An arrow key the cell leaves to the grid.
    void arrowPressed(int key);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void updateName();

    qint64 _assetGalleryId;
    int _number = 0;
    int _count = 0;
    bool _failed = false;
    QString _base64;
    bool _decoded = false;
    QImage _image;
    QLabel *_text;
    QGraphicsOpacityEffect *_fade = nullptr;
};

class TicketGalleryListView : public QWidget {
    Q_OBJECT
public:
    // Shows the controller's load; without the gallery right, says so and
    // loads nothing.
    TicketGalleryListView(std::shared_ptr<TicketGalleryListController> controller, bool allowed,
                          QWidget *parent = nullptr);

    StatusBody *body() const { return _body; }
    CardGrid *grid() const { return _grid; }
    QList<TicketGalleryCell *> cells() const;

private:
    void rebuild();
    // Moves the focus from a cell to its neighbour in the arrow's direction on screen.
    void stepFocus(TicketGalleryCell *from, int key);

    std::shared_ptr<TicketGalleryListController> _controller;
    CardGrid *_grid;
    StatusBody *_body;
};
