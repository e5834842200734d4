#pragma once

// An icon button of an app bar (drawer, back, share, refresh, filter,
// summary...): flat, a Material glyph in the bar's text colour, and its
// tooltip. The glyph is drawn again whenever the palette changes (a theme
// switch) and turned round right to left where it points a way (the back
// arrow), so no page has to repaint its buttons itself. Return and Enter
// press it as Space does, so the bar works by keyboard alone.
//
// \code
//   auto *share = appBarButton(QStringLiteral("shareButton"), MaterialGlyph::share,
//                              texts.shareThisReport());
// \endcode

#include "app/l10n/app_localizations.h"

#include <QString>
#include <QToolButton>

class AppBarButton : public QToolButton {
    Q_OBJECT
public:
    explicit AppBarButton(char16_t glyph, QWidget *parent = nullptr);

    char16_t glyph() const { return _glyph; }
    void setGlyph(char16_t glyph);
    // The colour the glyph is drawn in now: the palette's window text.
    QColor glyphColour() const;
    // The tooltip: a text of the tables, read again at every language switch.
    using Text = QString (AppLocalizations::*)() const;
    void setToolTipText(Text text);

protected:
    void changeEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void paintGlyph();

    char16_t _glyph;
    Text _toolTip = nullptr;
};

AppBarButton *appBarButton(const QString &objectName, char16_t glyph, AppBarButton::Text toolTip = nullptr);
