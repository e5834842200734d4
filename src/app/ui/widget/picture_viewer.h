#pragma once

// A picture that the user zooms with the wheel (around the pointer), pans by
// dragging and fits again with a double click. The picture starts fitted
// (whole and centred); zoom runs from the fitted scale to 8 times it. Scaled
// pictures are filtered smoothly. Bytes that are not a picture within the
// allocation limit (untrusted_bytes) show the failure text instead, with a
// line that says why (too large, or not a picture).
//
// \code
//   auto *viewer = new PictureViewer;
//   viewer->setFailureText(texts.failed());           // "Failed!"
//   viewer->setBase64(record.image);
// \endcode

#include "app/helpers/untrusted_bytes.h"

#include <QImage>
#include <QPointF>
#include <QWidget>

#include <optional>

class PictureViewer : public QWidget {
    Q_OBJECT
public:
    static constexpr qreal kMaxZoom = 8.0; // times the fitted scale
    static constexpr qreal kWheelStep = 1.25;

    explicit PictureViewer(QWidget *parent = nullptr);

    // Each returns whether a picture is shown now.
    bool setImageBytes(const QByteArray &bytes);
    bool setBase64(QStringView base64);
    void setImage(const QImage &image);
    void setFailureText(const QString &text);

    bool hasImage() const { return !_image.isNull(); }
    // The picture as decoded: whole, for the zoom to show its every pixel.
    QSize imageSize() const { return _image.size(); }
    QString failureText() const { return _failure; }
    // Why the last bytes gave no picture, for people; empty while one is shown.
    QString failureReason() const;
    // The sentence for a refusal, in the widget's language.
    static QString describe(untrusted_bytes::Refusal refusal, const QWidget *widget);
    // Scale relative to the fitted picture: 1 when fitted.
    qreal zoom() const { return _zoom; }
    // Where the picture is drawn now, in widget coordinates.
    QRectF imageRect() const;
    void fit();
    // Zooms by factor keeping the picture point under anchor where it is.
    void zoomBy(qreal factor, QPointF anchor);
    void panBy(QPointF delta);

protected:
    void paintEvent(QPaintEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    qreal fittedScale() const;
    void clampOffset();

    QImage _image;
    QString _failure;
    std::optional<untrusted_bytes::Refusal> _refusal;
    qreal _zoom = 1.0;
    QPointF _offset; // of the picture's centre from the widget's centre
    std::optional<QPointF> _dragFrom;
};
