/*
 * Updates a caller-owned set of selected keys on a tap and derives each point's opacity and fill
 * from that set; nothing is remembered here between calls.
 */
#include "charts/core/chart_selection.h"

namespace charts {

bool applySelectionTap(std::set<int> &selected, int key, const SelectionSettings &settings)
{
    if (!settings.enable)
        return false;
    if (selected.count(key)) {
        if (!settings.toggleSelection)
            return false;
        selected.erase(key);
        return true;
    }
    // Emptying first keeps at most one key: a tap on 5 turns {2} into {5}, or into {2, 5} with
    // multi-select.
    if (!settings.enableMultiSelect)
        selected.clear();
    selected.insert(key);
    return true;
}

double selectionOpacity(const std::set<int> &selected, int key, const SelectionSettings &settings)
{
    if (!settings.enable || selected.empty())
        return 1.0;
    return selected.count(key) ? settings.selectedOpacity : settings.unselectedOpacity;
}

QColor selectionColor(const std::set<int> &selected, int key, const SelectionSettings &settings,
                      const QColor &own)
{
    if (!settings.enable || selected.empty())
        return own;
    const QColor chosen = selected.count(key) ? settings.selectedColor : settings.unselectedColor;
    return chosen.isValid() ? chosen : own;
}

} // namespace charts
