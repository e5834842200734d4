#pragma once

// An icon of the Material Design icon font drawn in the text colour of the
// page it sits on, drawn again whenever that colour changes (a theme switch).

#include <QLabel>

class MaterialIconLabel : public QLabel {
    Q_OBJECT
public:
    MaterialIconLabel(char16_t glyph, int size, QWidget *parent = nullptr);

    char16_t glyph() const { return _glyph; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void draw();

    char16_t _glyph;
    int _size;
};
