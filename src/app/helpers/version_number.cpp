/*
 * Reads a dotted version text into three integers, or gives no value when one of the first three
 * pieces is unfit.
 */
#include "app/helpers/version_number.h"

#include <QStringList>

#include <algorithm>

namespace functions {

std::optional<VersionNumber> getExtendedVersionNumber(const QString &text)
{
    const QStringList pieces = text.split(QLatin1Char('.'));
    if (pieces.size() < 3)
        return std::nullopt;
    int parts[3] = {};
    for (int i = 0; i < 3; ++i) {
        const QString &piece = pieces.at(i);
        // Digits only: no sign, no blanks, no empty piece.
        if (piece.isEmpty() || std::any_of(piece.begin(), piece.end(),
                                           [](QChar c) { return !c.isDigit() || c.unicode() > 0x7f; }))
            return std::nullopt;
        // Digits alone can still overflow an int, as "99999999999" does.
        bool ok = false;
        parts[i] = piece.toInt(&ok);
        if (!ok)
            return std::nullopt;
    }
    return VersionNumber{parts[0], parts[1], parts[2]};
}

} // namespace functions
