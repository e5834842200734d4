/*
 * Holds the accent colours and gradient lists as fixed tables and hands them out by name and shade
 * or as whole lists. The lists are built on the first call and returned by reference to statics,
 * so callers share one copy that lives as long as the program. A name finds its colour only if it
 * is spelled as in kAccents, which the separately written picker list must keep to.
 */
#include "app/ui/theme/accent_table.h"

#include <array>

namespace accent_table {

namespace {

struct Accent {
    const char *name;
    // lookup() uses a shade's position in kShades as the index here, so both must keep the same
    // order and length.
    std::array<QRgb, 4> shades; // 100, 200, 400, 700
};

constexpr Accent kAccents[] = {
    {"Red", {0xFFFF8A80, 0xFFFF5252, 0xFFFF1744, 0xFFD50000}},
    {"Teal", {0xFFA7FFEB, 0xFF64FFDA, 0xFF1DE9B6, 0xFF00BFA5}},
    {"Light Blue", {0xFF80D8FF, 0xFF40C4FF, 0xFF00B0FF, 0xFF0091EA}},
    {"Yellow", {0xFFFFFF8D, 0xFFFFFF00, 0xFFFFEA00, 0xFFFFD600}},
    {"Orange", {0xFFFFD180, 0xFFFFAB40, 0xFFFF9100, 0xFFFF6D00}},
    {"Blue", {0xFF82B1FF, 0xFF448AFF, 0xFF2979FF, 0xFF2962FF}},
    {"Cyan", {0xFF84FFFF, 0xFF18FFFF, 0xFF00E5FF, 0xFF00B8D4}},
    {"Lime", {0xFFF4FF81, 0xFFEEFF41, 0xFFC6FF00, 0xFFAEEA00}},
    {"Pink", {0xFFFF80AB, 0xFFFF4081, 0xFFF50057, 0xFFC51162}},
    {"Green", {0xFFB9F6CA, 0xFF69F0AE, 0xFF00E676, 0xFF00C853}},
    {"Amber", {0xFFFFE57F, 0xFFFFD740, 0xFFFFC400, 0xFFFFAB00}},
    {"Indigo", {0xFF8C9EFF, 0xFF536DFE, 0xFF3D5AFE, 0xFF304FFE}},
    {"Purple", {0xFFEA80FC, 0xFFE040FB, 0xFFD500F9, 0xFFAA00FF}},
    {"Deep Orange", {0xFFFF9E80, 0xFFFF6E40, 0xFFFF3D00, 0xFFDD2C00}},
    {"Deep Purple", {0xFFB388FF, 0xFF7C4DFF, 0xFF651FFF, 0xFF6200EA}},
    {"Light Green", {0xFFCCFF90, 0xFFB2FF59, 0xFF76FF03, 0xFF64DD17}},
    {"White", {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF}},
};

} // namespace

// Follows the order of kAccents, so moving a row there moves the name here.
const QStringList &names()
{
    static const QStringList list = [] {
        QStringList out;
        for (const auto &accent : kAccents)
            out << QString::fromLatin1(accent.name);
        return out;
    }();
    return list;
}

// Has its own order and leaves out White, which names() includes.
const QStringList &pickerNames()
{
    static const QStringList list = {
        QStringLiteral("Red"),         QStringLiteral("Blue"),   QStringLiteral("Green"),
        QStringLiteral("Yellow"),      QStringLiteral("Orange"), QStringLiteral("Purple"),
        QStringLiteral("Deep Purple"), QStringLiteral("Indigo"), QStringLiteral("Light Blue"),
        QStringLiteral("Cyan"),        QStringLiteral("Teal"),   QStringLiteral("Light Green"),
        QStringLiteral("Lime"),        QStringLiteral("Amber"),  QStringLiteral("Deep Orange"),
        QStringLiteral("Pink")};
    return list;
}

// Gives nullopt for an unknown shade or name. The match is exact and case-sensitive: "Teal" with
// 400 gives 0xFF1DE9B6, "teal" gives nothing.
std::optional<QColor> lookup(const QString &name, int shade)
{
    int shadeIndex = -1;
    for (std::size_t i = 0; i < std::size(kShades); ++i)
        if (kShades[i] == shade)
            shadeIndex = static_cast<int>(i);
    if (shadeIndex < 0)
        return std::nullopt;
    for (const auto &accent : kAccents)
        if (name == QLatin1String(accent.name))
            return QColor::fromRgba(accent.shades[shadeIndex]);
    return std::nullopt;
}

// Lists hold two or three colours, so callers can't count on a fixed length. A repeated colour
// holds that tone for longer, and the all-black entry still has two stops.
const QList<QList<QColor>> &bottomGradients()
{
    static const QList<QList<QColor>> lists = {
        {kGrey850, kGrey900, kBlack},
        {kGrey900, kGrey900, kBlack},
        {kGrey900, kBlack},
        {kGrey900, kBlack, kBlack},
        {kBlack, kBlack},
    };
    return lists;
}

// The last five entries equal bottomGradients() in the same order, so the same index means
// different gradients: {kGrey900, kBlack} is 4 here and 2 there.
const QList<QList<QColor>> &cardGradients()
{
    static const QList<QList<QColor>> lists = {
        {kGrey850, kGrey850, kGrey900},
        {kGrey850, kGrey900, kGrey900},
        {kGrey850, kGrey900, kBlack},
        {kGrey900, kGrey900, kBlack},
        {kGrey900, kBlack},
        {kGrey900, kBlack, kBlack},
        {kBlack, kBlack},
    };
    return lists;
}

} // namespace accent_table
