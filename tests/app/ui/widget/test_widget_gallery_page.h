#pragma once

// Developer page that shows every shared report piece once, with demo data,
// so the pieces can be looked at together in each theme and language.

#include <QWidget>

class WidgetGalleryPage : public QWidget {
    Q_OBJECT
public:
    explicit WidgetGalleryPage(QWidget *parent = nullptr);
};
