#pragma once

// An icon button of an app bar (share, refresh, filter, summary...): flat,
// a Material glyph in the given colour, and its tooltip.
//
// \code
//   auto *share = appBarButton(QStringLiteral("shareButton"), MaterialGlyph::share,
//                              texts.shareThisReport(), palette().color(QPalette::WindowText));
// \endcode

#include <QColor>
#include <QString>

class QToolButton;

QToolButton *appBarButton(const QString &objectName, char16_t glyph, const QString &toolTip,
                          const QColor &colour);
