/*
 * Maps a filter row's number to its icon and its translated label, so that the views using these
 * rows agree.
 */
#include "app/ui/view/dashboard/dashboard_custom/filter_rows.h"

#include "app/l10n/app_localizations.h"
#include "app/ui/widget/material_icon.h"

#include <array>

namespace dashboard_filters {

char16_t glyph(int row)
{
    // Same order as the cases in label; change both together. The index is not checked, so row
    // must be 0 to 6.
    static constexpr std::array<char16_t, kRowCount> glyphs{
        MaterialGlyph::domain,   MaterialGlyph::business,    MaterialGlyph::apartment,
        MaterialGlyph::gridView, MaterialGlyph::meetingRoom, MaterialGlyph::factory,
        MaterialGlyph::dashboard};
    return glyphs[size_t(row)];
}

QString label(const AppLocalizations &texts, int row)
{
    switch (row) {
    case 0:
        return texts.building();
    case 1:
        return texts.property();
    case 2:
        return texts.tower();
    case 3:
        return texts.floor();
    case 4:
        return texts.room();
    case 5:
        return texts.buildingPart();
    // Row 6, and any number outside 0 to 5.
    default:
        return texts.generalDistribution();
    }
}

} // namespace dashboard_filters
