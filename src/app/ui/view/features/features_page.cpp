/*
 * Builds a scrolling page of feature cards from a fixed table joined with localized texts.
 * features() gives the data in the language of the table it is handed, and build() turns it into
 * widgets, with colours from the active theme or, where none is registered, from the widget's
 * palette. Nothing is updated in place: a change of language or palette empties the column and
 * builds the cards again. The constructor therefore has to create _column before the first
 * build().
 */
#include "app/ui/view/features/features_page.h"

#include "app/core/registry.h"
#include "app/l10n/app_localizations.h"
#include "app/ui/theme/app_theme.h"
#include "app/ui/theme/my_theme.h"
#include "app/ui/widget/clear_layout.h"
#include "app/ui/widget/gradient_card.h"
#include "app/ui/widget/localized_texts.h"

#include <QEvent>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QMovie>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The fixed pieces between the localized texts; " /n/n " is shown as it stands.
const QString kOpenQuote = QStringLiteral(" \"");
const QString kCloseQuote = QStringLiteral("\" ");
// Carries no space of its own, for a quote at the very start or end of a text: kQuote + A +
// kCloseQuote + B gives "A" B, with a single blank after the closing mark.
const QString kQuote = QStringLiteral("\"");
const QString kBlank = QStringLiteral(" ");
const QString kBreak = QStringLiteral(" /n/n ");

QColor accentOf(const QWidget *widget)
{
    // The active theme is read only when MyTheme is registered; without it the page still gets a
    // colour, the palette's highlight.
    if (core::Locator::isRegistered<MyTheme>())
        return apptheme::activeTheme().iconColor;
    return widget->palette().color(QPalette::Highlight);
}

QColor borderOf(const QWidget *widget)
{
    // Same fallback as accentOf, but to the palette's text colour, so the frame stays visible
    // against the window.
    if (core::Locator::isRegistered<MyTheme>())
        return apptheme::activeTheme().scheme.inverseSurface;
    return widget->palette().color(QPalette::WindowText);
}

// The animated picture, or a quiet frame with the card's icon where the
// asset is not in this build.
QWidget *picture(const QString &path, char16_t icon, const QColor &colour)
{
    auto *label = new QLabel;
    label->setObjectName(QStringLiteral("featurePicture"));
    label->setAlignment(Qt::AlignCenter);
    label->setMinimumHeight(160);
    const QString resource = QStringLiteral(":/") + path;
    if (QFile::exists(resource)) {
        // The label is the movie's parent because setMovie takes no ownership: deleting the card
        // then deletes the movie too, and a rebuild leaves none running.
        auto *movie = new QMovie(resource, QByteArray(), label);
        label->setMovie(movie);
        movie->start();
    } else {
        label->setPixmap(materialPixmap(icon, colour, 96, 2.0));
    }
    return label;
}

} // namespace

// The strings are joined at the time of the call and keep that language, so a change of language
// needs a new call; build() makes one on each run.
QList<FeaturesPage::Feature> FeaturesPage::features(const AppLocalizations &t)
{
    // The pieces bring their own blanks, so the texts need none at their ends. With texts A to F
    // the first description reads A "B" C /n/n D "E F". An empty last field means the card has no
    // second picture.
    return {
        {t.yourFavorites(),
         MaterialGlyph::star,
         QStringLiteral("assets/images/features/favorites.gif"),
         t.favoriteMenuDescription() + kOpenQuote + t.favoriteMenuDescription2() + kCloseQuote +
             t.favoriteMenuDescription3() + kBreak + t.favoriteMenuDescription4() + kOpenQuote +
             t.favoriteMenuDescription5() + kBlank + t.favoriteMenuDescription6() + kQuote,
         {}},
        {t.tooltips(), MaterialGlyph::helpOutline, QStringLiteral("assets/images/features/tooltip1.gif"),
         t.tooltipDescription() + kOpenQuote + t.tooltipDescription2() + kCloseQuote +
             t.tooltipDescription3() + kBreak + t.tooltipDescription4(),
         QStringLiteral("assets/images/features/tooltip3.gif")},
        {t.drilldownReports(),
         MaterialGlyph::unfoldMore,
         QStringLiteral("assets/images/features/drill_down_report.gif"),
         t.drilldownReportsDescription() + kOpenQuote + t.drilldownReportsDescription2() + kCloseQuote +
             t.drilldownReportsDescription3() + kBreak + t.drilldownReportsDescription4(),
         {}},
        {t.biometricLogin(),
         MaterialGlyph::fingerprint,
         QStringLiteral("assets/images/features/biometric_login.gif"),
         t.biometricLoginDescription() + kBreak + t.biometricLoginDescription2(),
         {}},
        {t.buildingMap(),
         MaterialGlyph::mapOutline,
         QStringLiteral("assets/images/features/map.png"),
         t.buildingMapDescription(),
         {}},
        {t.deleteNotification(),
         MaterialGlyph::deleteOutline,
         QStringLiteral("assets/images/features/delete_notification.gif"),
         kQuote + t.deleteNotificationDescription() + kCloseQuote + t.deleteNotificationDescription2(),
         {}},
    };
}

FeaturesPage::FeaturesPage(QWidget *parent) : MenuPageScaffold(QString(), parent)
{
    setObjectName(QStringLiteral("featuresPage"));
    auto *content = new QWidget;
    _column = new QVBoxLayout(content);
    _column->setContentsMargins(16, 16, 16, 16);
    _column->setSpacing(10);
    setScrollingBody(content);
    // Comes last: it fills _column and sets the title, which the base class was given empty.
    build();
}

void FeaturesPage::build()
{
    // Without this a rebuild would add its cards below those of the run before.
    clearLayout(_column);
    const AppLocalizations &texts = localizedTexts(this);
    titleLabel()->setText(texts.brevaloFeatures());
    const QColor accent = accentOf(this);
    const QColor main = palette().color(QPalette::Highlight);
    // Glyphs in the accent follow the text's contrast rule, at the 3:1 asked of graphics.
    const QColor glyphs = apptheme::readableOn(accent, gradient_paint::themeGradient(true), 3.0);
    for (const Feature &feature : features(texts)) {
        auto *inner = new QWidget;
        auto *card = new QVBoxLayout(inner);
        card->setSpacing(10);
        auto *header = new QHBoxLayout;
        // The stretch stands in front only, which pushes title and icon to the end of the row: the
        // right edge in a left-to-right language.
        header->addStretch(1);
        auto *title = new QLabel(feature.title);
        title->setObjectName(QStringLiteral("featureTitle"));
        QFont titleFont = title->font();
        titleFont.setPixelSize(12);
        titleFont.setBold(true);
        title->setFont(titleFont);
        QPalette titlePalette = title->palette();
        // The title is text in the accent: a shade that reads on the card.
        titlePalette.setColor(QPalette::WindowText,
                              apptheme::readableOn(accent, gradient_paint::themeGradient(true)));
        title->setPalette(titlePalette);
        header->addWidget(title);
        header->addSpacing(10);
        auto *icon = new QLabel;
        icon->setPixmap(materialPixmap(
            feature.icon, apptheme::readableOn(main, gradient_paint::themeGradient(true), 3.0), 20, 2.0));
        header->addWidget(icon);
        card->addLayout(header);
        card->addWidget(picture(feature.picture, feature.icon, glyphs));
        auto *description = new QLabel(feature.description);
        description->setObjectName(QStringLiteral("featureDescription"));
        // By default a label guesses the format, and a translation that looks like markup would be
        // drawn as rich text.
        description->setTextFormat(Qt::PlainText);
        description->setWordWrap(true);
        QFont descriptionFont = description->font();
        descriptionFont.setPixelSize(13);
        description->setFont(descriptionFont);
        // The description lies on the same gradient as the title, so the shade found for the title
        // reads here as well.
        description->setPalette(titlePalette);
        card->addWidget(description);
        if (!feature.secondPicture.isEmpty())
            card->addWidget(picture(feature.secondPicture, feature.icon, glyphs));

        auto *frame = new QFrame;
        frame->setObjectName(QStringLiteral("featureCard"));
        // The selector names this one frame. QLabel is a QFrame too, so a rule for QFrame alone
        // would also draw a border round the labels inside the card. The name has to match the
        // object name set above.
        frame->setStyleSheet(
            QStringLiteral("QFrame#featureCard { border: 2px solid %1; border-radius: 12px; }")
                .arg(borderOf(this).name()));
        auto *frameLayout = new QVBoxLayout(frame);
        frameLayout->setContentsMargins(2, 2, 2, 2);
        frameLayout->addWidget(new GradientCard(inner));
        _column->addWidget(frame);
    }
    // Takes up the spare height of a tall window, so that the cards stay together at the top.
    _column->addStretch(1);
}

void FeaturesPage::changeEvent(QEvent *event)
{
    MenuPageScaffold::changeEvent(event);
    // The rebuild waits for the event loop, because it replaces child widgets that may still be
    // receiving this same change. With the page as context, a pending call is dropped if the page
    // is destroyed first. Before _column exists there is nothing to rebuild.
    if (_column && (event->type() == QEvent::LocaleChange || event->type() == QEvent::PaletteChange))
        QTimer::singleShot(0, this, &FeaturesPage::build);
}
