/*
 * Names code points of an icon font and declares the two functions that draw them. A caller passes
 * a constant and a colour to materialIcon, which keeps one icon for each glyph, colour and size
 * and draws a new one through materialPixmap only for a combination not seen before. The glyph is
 * drawn as text in the "Material Icons" family, so that font must be available to the application.
 * Both functions make pixmaps and so belong on the GUI thread, after the application object
 * exists.
 */
#pragma once

// Icons of the Material Design icon font, drawn in a given colour.
//
// \code
//   button->setIcon(materialIcon(MaterialGlyph::refresh, palette().color(QPalette::ButtonText)));
// \endcode

#include <QColor>
#include <QIcon>

namespace MaterialGlyph {
// The values lie in Unicode's private use area (U+E000 to U+F8FF), where only the font gives a
// character its picture. Each fits in one char16_t, and materialPixmap relies on that by making a
// single QChar from it. The order of the list carries no meaning.
inline constexpr char16_t search = 0xe8b6;
inline constexpr char16_t refresh = 0xe5d5;
inline constexpr char16_t sync = 0xe627;
// The suffix is needed because delete is a C++ keyword.
inline constexpr char16_t deleteIcon = 0xe872;
inline constexpr char16_t close = 0xe5cd;
// The pair for things that open and close: LabelValueCard shows expandMore while collapsed and
// expandLess while expanded.
inline constexpr char16_t expandMore = 0xe5cf;
inline constexpr char16_t expandLess = 0xe5ce;
inline constexpr char16_t arrowDropDown = 0xe5c5;
inline constexpr char16_t chevronLeft = 0xe5cb;
inline constexpr char16_t chevronRight = 0xe5cc;
inline constexpr char16_t arrowBack = 0xe5c4;
inline constexpr char16_t keyboardArrowDown = 0xe313;
inline constexpr char16_t keyboardArrowUp = 0xe316;
inline constexpr char16_t menu = 0xe5d2;
inline constexpr char16_t star = 0xe838;
inline constexpr char16_t viewModule = 0xe8f0;
inline constexpr char16_t notificationsNone = 0xe7f5;
inline constexpr char16_t settings = 0xe8b8;
inline constexpr char16_t helpOutline = 0xe8fd;
inline constexpr char16_t exitToApp = 0xe879;
inline constexpr char16_t errorOutline = 0xe001;
// Inside a widget's methods write MaterialGlyph::palette in full, since the plain name means
// QWidget::palette there; the same goes for close.
inline constexpr char16_t palette = 0xe40a;
inline constexpr char16_t darkMode = 0xe51c;
inline constexpr char16_t fingerprint = 0xe90d;
inline constexpr char16_t language = 0xe894;
inline constexpr char16_t apps = 0xe5c3;
inline constexpr char16_t infoOutline = 0xe88f;
inline constexpr char16_t lockOutline = 0xe899;
inline constexpr char16_t security = 0xe32a;
inline constexpr char16_t phoneAndroid = 0xe324;
inline constexpr char16_t emailOutline = 0xe0be;
inline constexpr char16_t timer = 0xe425;
inline constexpr char16_t timerOff = 0xe426;
inline constexpr char16_t unfoldMore = 0xe5d7;
inline constexpr char16_t mapOutline = 0xe55b;
inline constexpr char16_t deleteOutline = 0xe92e;
inline constexpr char16_t check = 0xe5ca;
// Named with a suffix because public is a C++ keyword.
inline constexpr char16_t publicIcon = 0xe80b;
inline constexpr char16_t summarize = 0xf071;
inline constexpr char16_t filterAlt = 0xef4f;
inline constexpr char16_t share = 0xe80d;
inline constexpr char16_t gridOn = 0xe3ec;
inline constexpr char16_t viewDay = 0xe8ed;
inline constexpr char16_t domain = 0xe7ee;
inline constexpr char16_t business = 0xe0af;
inline constexpr char16_t meetingRoom = 0xeb4f;
inline constexpr char16_t dns = 0xe875;
inline constexpr char16_t history = 0xe889;
inline constexpr char16_t visibility = 0xe8f4;
inline constexpr char16_t cancel = 0xe5c9;
// One apart from infoOutline (0xe88f), so a slip in the last digit still gives a valid but
// different icon.
inline constexpr char16_t info = 0xe88e;
inline constexpr char16_t gridView = 0xe9b0;
inline constexpr char16_t viewList = 0xe8ef;
inline constexpr char16_t barChart = 0xe26b;
inline constexpr char16_t localFireDepartment = 0xef55;
inline constexpr char16_t noMeetingRoom = 0xeb4e;
inline constexpr char16_t tune = 0xe429;
inline constexpr char16_t swapHoriz = 0xe8d4;
inline constexpr char16_t panToolAlt = 0xebb9;
inline constexpr char16_t emojiPeople = 0xea1d;
inline constexpr char16_t roomPreferences = 0xf1b8;
inline constexpr char16_t localPharmacy = 0xe550;
inline constexpr char16_t cameraAlt = 0xe3b0;
inline constexpr char16_t monitor = 0xef5b;
inline constexpr char16_t lightbulb = 0xe0f0;
inline constexpr char16_t doorFront = 0xeffd;
inline constexpr char16_t lock = 0xe897;
inline constexpr char16_t assessment = 0xe85c;
inline constexpr char16_t micExternalOn = 0xef5a;
inline constexpr char16_t volumeDown = 0xe04d;
inline constexpr char16_t locationOn = 0xe0c8;
inline constexpr char16_t locationCity = 0xe7f1;
inline constexpr char16_t layers = 0xe53b;
inline constexpr char16_t storage = 0xe1db;
inline constexpr char16_t createNewFolder = 0xe2cc;
inline constexpr char16_t creditCardOff = 0xe4f4;
inline constexpr char16_t factory = 0xebbc;
inline constexpr char16_t dashboard = 0xe871;
inline constexpr char16_t apartment = 0xea40;
} // namespace MaterialGlyph

// The glyph as an icon of size logical pixels, sharp at high pixel ratios.
QIcon materialIcon(char16_t glyph, const QColor &colour, int size = 24);
// The glyph as a pixmap at the given pixel ratio.
QPixmap materialPixmap(char16_t glyph, const QColor &colour, int size, qreal pixelRatio = 2.0);
