#include "app/ui/widget/search_field.h"

#include "app/ui/widget/material_icon.h"

#include <QAction>
#include <QEvent>

SearchField::SearchField(const QString &label, QWidget *parent) : QLineEdit(parent)
{
    setObjectName(QStringLiteral("searchField"));
    setPlaceholderText(label);
    setClearButtonEnabled(true);
    setMinimumHeight(36);
    _icon = addAction(QIcon(), QLineEdit::LeadingPosition);
    updateIcon();
}

void SearchField::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::PaletteChange)
        updateIcon();
    QLineEdit::changeEvent(event);
}

void SearchField::updateIcon()
{
    _icon->setIcon(materialIcon(MaterialGlyph::search, palette().color(QPalette::PlaceholderText), 20));
}
