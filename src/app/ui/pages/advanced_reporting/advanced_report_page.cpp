#include "app/ui/pages/advanced_reporting/advanced_report_page.h"

#include "app/l10n/language_follower.h"
#include "app/ui/view/advanced_reporting/advanced_reporting_view.h"
#include "app/ui/widget/app_bar_button.h"
#include "app/ui/widget/localized_texts.h"
#include "app/ui/widget/material_icon.h"

#include <QLabel>
#include <QToolButton>

AdvancedReportPage::AdvancedReportPage(QWidget *parent)
    : MenuPageScaffold(QString(), parent), _view(new AdvancedReportView)
{
    setObjectName(QStringLiteral("AdvancedReportPage"));
    const AppLocalizations &texts = localizedTexts(this);
    titleLabel()->setText(texts.waterLeakageReporting());
    l10n::followLanguage(this,
                         [this] { titleLabel()->setText(localizedTexts(this).waterLeakageReporting()); });
    _share =
        appBarButton(QStringLiteral("shareButton"), MaterialGlyph::share, &AppLocalizations::shareThisReport);
    _filter = appBarButton(QStringLiteral("filterButton"), MaterialGlyph::filterAlt,
                           &AppLocalizations::filterThisReport);
    // A click gives the filter button the focus, as Return does: the panel
    // it opens hands the focus back to it when it closes, not to whatever
    // held the focus before the click.
    _filter->setFocusPolicy(Qt::StrongFocus);
    connect(_share, &QToolButton::clicked, _view, &AdvancedReportView::renderChartAsImage);
    connect(_filter, &QToolButton::clicked, _view, &AdvancedReportView::openFilters);
    addAppBarAction(_share);
    addAppBarAction(_filter);
    setBody(_view);
}
