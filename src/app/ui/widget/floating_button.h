#pragma once

// A round action button that floats over its parent, at the bottom end
// corner (the right one, the left one in right-to-left layouts) or at the
// bottom centre, and keeps its place when the parent is resized.
//
// \code
//   auto *add = new FloatingButton(MaterialGlyph::add, FloatingButton::Place::bottomEnd, view);
//   add->setToolTip(texts.addNewTicket());
//   connect(add, &QToolButton::clicked, view, [] { ticket_routes::openTicketAdd(); });
// \endcode

#include <QToolButton>

class FloatingButton : public QToolButton {
    Q_OBJECT
public:
    enum class Place { bottomEnd, bottomCentre };
    static constexpr int kSize = 56;
    static constexpr int kMargin = 16;

    FloatingButton(char16_t glyph, Place place, QWidget *parent);

    Place place() const { return _place; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void placeOnParent();
    void paintIcon();

    char16_t _glyph;
    Place _place;
};
