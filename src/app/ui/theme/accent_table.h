#pragma once

// The accent colours (Material Design accent shades A100, A200, A400, A700)
// and the dark-mode gradient lists of the theme.

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace accent_table {

// The shades an accent offers, in table order.
inline constexpr int kShades[] = {100, 200, 400, 700};

// The accent names of the table, in table order (with "White").
const QStringList &names();

// The accent names the settings page offers: every accent but "White", in its order.
const QStringList &pickerNames();

// The colour of the named accent at the shade; none when the name or shade is not in the table.
// Names are compared exactly (case and blanks count).
std::optional<QColor> lookup(const QString &name, int shade);

inline const QColor kGrey850 = QColor::fromRgba(0xFF303030);
inline const QColor kGrey900 = QColor::fromRgba(0xFF212121);
inline const QColor kBlack = QColor::fromRgba(0xFF000000);

// The five bottom-panel and seven card gradient lists, by index.
const QList<QList<QColor>> &bottomGradients();
const QList<QList<QColor>> &cardGradients();

} // namespace accent_table
