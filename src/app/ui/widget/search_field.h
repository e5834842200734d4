#pragma once

// The search field above the report lists and grids: a line edit with a
// search icon at its start and a clear button, named "Search" for a screen
// reader.
//
// \code
//   auto *search = new SearchField(texts.search());
//   connect(search, &QLineEdit::textChanged, controller, &Controller::setSearchText);
// \endcode

#include <QLineEdit>

class SearchField : public QLineEdit {
    Q_OBJECT
public:
    // An empty label leaves the field without a placeholder. A label is the
    // tables' "Search" text: it follows each language switch from then on
    // (the page that made the field may not be rebuilt).
    explicit SearchField(const QString &label = {}, QWidget *parent = nullptr);

protected:
    void changeEvent(QEvent *event) override;

private:
    void updateIcon();
    QAction *_icon;
    bool _labelled;
};
