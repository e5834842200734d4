#pragma once

#include <QColor>

#include <set>

namespace charts {

// How a chart selects its points on tap: selected points keep selectedOpacity,
// the others drop to unselectedOpacity while anything is selected.
struct SelectionSettings {
    bool enable = false;
    double selectedOpacity = 1;
    double unselectedOpacity = 0.5;
    QColor selectedColor;        // invalid: the point's own colour
    QColor unselectedColor;      // invalid: the point's own colour
    bool toggleSelection = true; // a tap on a selected point deselects it
    bool enableMultiSelect = false;
};

// The selected keys after a tap on key; keys are point indices (circular charts)
// or any other stable number the chart chooses. Returns true when the set changed.
bool applySelectionTap(std::set<int> &selected, int key, const SelectionSettings &settings);

// Opacity multiplier of key: 1 while nothing is selected.
double selectionOpacity(const std::set<int> &selected, int key, const SelectionSettings &settings);
// The fill of key under the selection: its own colour unless a selection colour applies.
QColor selectionColor(const std::set<int> &selected, int key, const SelectionSettings &settings,
                      const QColor &own);

} // namespace charts
