#pragma once

// Three-part version numbers ("2.6.0") compared part by part, so 2.10.0 is
// newer than 2.6.0 and a large minor or patch never carries into the next part.

#include <QString>

#include <compare>
#include <optional>

namespace functions {

struct VersionNumber {
    int major = 0;
    int minor = 0;
    int patch = 0;

    auto operator<=>(const VersionNumber &) const = default;
};

// The comparable version of a text of at least three "."-separated decimal
// numbers (pieces after the third are ignored); no value for any other text.
std::optional<VersionNumber> getExtendedVersionNumber(const QString &text);

} // namespace functions
