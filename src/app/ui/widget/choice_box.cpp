/*
 * Sets fonts, width limits and visibility of filter combo boxes. The size policy links the
 * helpers: compactAppBarBox() has to run before fitServerText(), which picks its branch by that
 * policy. In the other order an app-bar box would follow its entries without the width cap.
 */
#include "app/ui/widget/choice_box.h"

#include <QAbstractItemView>

namespace choice_box {

void compactAppBarBox(QComboBox *box)
{
    QFont font = box->font();
    font.setPixelSize(12);
    box->setFont(font);
    box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
}

void fitServerText(QComboBox *box)
{
    if (box->sizeAdjustPolicy() == QComboBox::AdjustToContents) {
        // A smaller maximum set earlier is kept.
        box->setMaximumWidth(qMin(box->maximumWidth(), kMaxContentWidth));
    } else {
        box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        if (box->minimumContentsLength() == 0)
            box->setMinimumContentsLength(10);
    }
    box->view()->setTextElideMode(Qt::ElideRight);
}

void styleEntries(QComboBox *box, const std::vector<bool> &isPlaceholder, bool alwaysEnabled,
                  QFont::Weight placeholderWeight)
{
    box->setVisible(!isPlaceholder.empty());
    // With one entry, {true}, the box shows but is disabled unless alwaysEnabled; {true, false}
    // enables it.
    box->setEnabled(alwaysEnabled || isPlaceholder.size() >= 2);
    QFont placeholder = box->font();
    placeholder.setPixelSize(12);
    placeholder.setWeight(placeholderWeight);
    QFont record = box->font();
    record.setPixelSize(10);
    record.setBold(true);
    const QColor light = box->palette().color(QPalette::PlaceholderText);
    for (int i = 0; i < box->count() && size_t(i) < isPlaceholder.size(); ++i) {
        box->setItemData(i, isPlaceholder[size_t(i)] ? placeholder : record, Qt::FontRole);
        if (isPlaceholder[size_t(i)])
            box->setItemData(i, light, Qt::ForegroundRole);
    }
}

} // namespace choice_box
