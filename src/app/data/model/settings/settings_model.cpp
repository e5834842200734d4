/*
 * Describes how the number formats are stored: the adapter hands the field table to RecordAdapter,
 * and the codec turns a single format into a small map and back.
 */
#include "app/data/model/settings/settings_model.h"

#include "app/data/record/record_description.h"

namespace record_layout {

Value Codec<NumberFormat>::encode(const NumberFormat &format)
{
    return Value(boxstore::ValueMap{{Value("id"), Value(format.id)}, {Value("value"), Value(format.value)}});
}

std::optional<NumberFormat> Codec<NumberFormat>::decode(const Value &v)
{
    const std::optional<boxstore::ValueMap> map = Codec<boxstore::ValueMap>::decode(v);
    if (!map)
        return std::nullopt;
    std::optional<qint64> id;
    std::optional<QString> value;
    // Entries may come in any order and unknown keys are passed over. Of two "id" entries the
    // later one counts, even when its value cannot be decoded, and then the whole format is
    // refused.
    for (const boxstore::MapEntry &entry : *map) {
        if (entry.key.toText() == QLatin1String("id"))
            id = Codec<qint64>::decode(entry.value);
        else if (entry.key.toText() == QLatin1String("value"))
            value = Codec<QString>::decode(entry.value);
    }
    if (!id || !value)
        return std::nullopt;
    return NumberFormat{static_cast<int>(*id), *value};
}

} // namespace record_layout

namespace {

using namespace record;
using M = SettingsModel;

std::vector<NumberFormat> defaultFormats()
{
    return {{1, QStringLiteral("US")}, {2, QStringLiteral("Europe")}};
}

constexpr auto kFields =
    describe<M>("SettingsModel", boxField(&M::numberFormats, 0, box::orDefault(&defaultFormats)));

} // namespace

SettingsModelAdapter::SettingsModelAdapter() : RecordAdapter(39, kFields) {}
