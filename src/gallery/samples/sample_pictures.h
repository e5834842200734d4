#pragma once

#include <QColor>
#include <QFuture>
#include <QImage>
#include <QString>

// The gallery's pictures ("images/apple.png", "images/cart.png" ...), bundled
// with the samples.
//
//     const QImage cart = sample_pictures::load(QStringLiteral("images/cart.png"));
//     QImage apple = co_await sample_pictures::loadAsync(QStringLiteral("images/apple.png"));
namespace sample_pictures {

// The picture, or a null image when it cannot be read.
QImage load(const QString &assetPath);
// The same, read and decoded off the UI thread; a coroutine awaits it with
// co_await (QCoroFuture).
QFuture<QImage> loadAsync(const QString &assetPath);

// The picture in one colour, its transparency kept (icons drawn "in black").
QImage tinted(const QImage &picture, const QColor &color);
// A neutral tile standing in for a picture that could not be read.
QImage placeholderTile();

// Where asset paths are looked up; empty: the bundled pictures. Tests point it
// at a folder of their own.
void setRoot(const QString &root);
QString root();

} // namespace sample_pictures
