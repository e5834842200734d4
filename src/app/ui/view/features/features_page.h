#pragma once

// The tour of six features: each card a title with its icon, a picture and
// a description joined from localized texts and fixed pieces. Read-only;
// opened on top of the current page.

#include "app/ui/widget/material_icon.h"
#include "app/ui/widget/menu_page_scaffold.h"

#include <QList>

class AppLocalizations;
class QVBoxLayout;

class FeaturesPage : public MenuPageScaffold {
    Q_OBJECT
public:
    struct Feature {
        QString title;
        char16_t icon;
        QString picture;
        QString description;
        // A second picture after the description; empty for most cards.
        QString secondPicture;
    };

    explicit FeaturesPage(QWidget *parent = nullptr);

    // The six cards in their order, in the table's language.
    static QList<Feature> features(const AppLocalizations &texts);

protected:
    void changeEvent(QEvent *event) override;

private:
    void build();

    QVBoxLayout *_column = nullptr;
};
