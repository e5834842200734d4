/*
 * Hands a user's pick to the bound choice through activated, which programmatic index changes
 * never emit.
 */
#include "app/ui/view/location/choice_dropdown.h"

ChoiceDropdown::ChoiceDropdown(QWidget *parent) : QComboBox(parent)
{
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(6);
    connect(this, &QComboBox::activated, this, [this](int index) {
        if (_pick)
            _pick(index);
    });
}
