#pragma once

#include <QImage>
#include <QWidget>

// Shows an encoded picture held in memory, centred and fitted so the whole
// picture stays visible with its proportions (never enlarged).
class ImageDisplay : public QWidget {
    Q_OBJECT
public:
    explicit ImageDisplay(const QByteArray &imageBytes, QWidget *parent = nullptr);
    // A picture decoded already; a copy shares its pixels with image.
    explicit ImageDisplay(const QImage &image, QWidget *parent = nullptr);

    bool hasImage() const { return !_image.isNull(); }
    const QImage &image() const { return _image; }
    // Where the picture is drawn in the current size; empty without a picture.
    QRectF imageRect() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage _image;
};
