#pragma once

// A boxed text button drawn in the reverse of its surroundings: filled with
// the text colour of the page it sits on, its text in the page's background
// colour, so it follows every theme change without being restyled.
//
// \code
//   auto *submit = new BoxedButton(texts.submit());
//   connect(submit, &QPushButton::clicked, this, [this] { _controller->onSubmit(); });
// \endcode

#include <QPushButton>

class BoxedButton : public QPushButton {
    Q_OBJECT
public:
    explicit BoxedButton(const QString &text, QWidget *parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // The palette of the page around the button (the button's own is the style sheet's).
    QPalette surroundings() const;
};
