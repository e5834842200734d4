/*
 * Builds a line edit with a leading search icon and keeps it current: a palette change recolours
 * the icon, and a locale change rereads the accessible name and, for a field created with a label,
 * the placeholder.
 */
#include "app/ui/widget/search_field.h"

#include "app/ui/widget/localized_texts.h"
#include "app/ui/widget/material_icon.h"

#include <QAction>
#include <QEvent>

SearchField::SearchField(const QString &label, QWidget *parent)
    : QLineEdit(parent), _labelled(!label.isEmpty())
{
    setObjectName(QStringLiteral("searchField"));
    setPlaceholderText(label);
    // Named for a screen reader even where no placeholder shows.
    setAccessibleName(localizedTexts(this).search());
    setClearButtonEnabled(true);
    setMinimumHeight(36);
    // The action is created once with an empty icon; updateIcon() only swaps its picture.
    _icon = addAction(QIcon(), QLineEdit::LeadingPosition);
    updateIcon();
}

void SearchField::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::PaletteChange)
        updateIcon();
    if (event->type() == QEvent::LocaleChange) {
        setAccessibleName(localizedTexts(this).search());
        if (_labelled)
            setPlaceholderText(localizedTexts(this).search());
    }
    QLineEdit::changeEvent(event);
}

void SearchField::updateIcon()
{
    _icon->setIcon(materialIcon(MaterialGlyph::search, palette().color(QPalette::PlaceholderText), 20));
}
