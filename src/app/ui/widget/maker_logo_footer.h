#pragma once

// The maker's logo under the server set-up and sign-in forms: the logo
// centred, 0.04 of the screen height high and at most 0.4 of its width. The
// block takes the share of its column that the column's stretch gives it (a
// tenth of the screen), never a height of its own made from the screen: a
// block that fixed its height from the page it sits in would hold that page
// at its size. The picture is decoration: it is read after the block is first
// drawn (the first picture a process reads sets up the image readers, which
// would otherwise hold up the first frame).
//
// \code
//   auto *footer = new MakerLogoFooter;
//   column->addWidget(footer);
//   shares.applyTo(column); // with the header, the form and the room below
//   footer->fitTo(size());  // on every resize
// \endcode

#include <QPixmap>
#include <QWidget>

class QBoxLayout;
class QLabel;

// The shares of the screen height, in hundredths, that the server set-up and
// sign-in columns give their header, their form, the footer and the room left
// under them. They are stretch factors, not heights, so a column fits
// whatever height its window gives it.
struct ColumnShares {
    int header, form, footer, rest;
    // Sets them on a column of those four items, in that order.
    void applyTo(QBoxLayout *column) const;
};

class MakerLogoFooter : public QWidget {
    Q_OBJECT
public:
    static inline const QString kMakerLogo = QStringLiteral(":/assets/images/quenlith.png");

    explicit MakerLogoFooter(QWidget *parent = nullptr);

    // Sizes the logo for a screen of that size.
    void fitTo(QSize screen);
    // The logo as shown: null until it has been read.
    QPixmap logo() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void showLogo();

    QLabel *_logo;
    QPixmap _picture; // as read, kept for every later size
    bool _requested = false;
};
