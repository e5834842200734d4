/*
 * Frames the operator report: the two app bar buttons are connected straight to the view's share
 * and refresh, so the page itself holds no report logic and just keeps its title in the current
 * language.
 */
#include "app/ui/pages/operator/operator_report_page.h"

#include "app/l10n/language_follower.h"
#include "app/ui/view/operator/operator_drilldown_month_report_view.h"
#include "app/ui/view/operator/operator_report_view.h"
#include "app/ui/widget/app_bar_button.h"
#include "app/ui/widget/localized_texts.h"
#include "app/ui/widget/material_icon.h"

#include <QLabel>
#include <QToolButton>

OperatorReportPage::OperatorReportPage(QWidget *parent)
    : MenuPageScaffold(QString(), parent), _view(new OperatorReportView)
{
    setObjectName(QStringLiteral("OperatorReportPage"));
    const AppLocalizations &texts = localizedTexts(this);
    titleLabel()->setText(texts.operatorReporting());
    // Looks the texts up again when the language changes; the reference taken above serves the
    // first title.
    l10n::followLanguage(this, [this] { titleLabel()->setText(localizedTexts(this).operatorReporting()); });
    // The label's font is changed on a copy and set back, so family and weight stay as they were.
    QFont font = titleLabel()->font();
    font.setPixelSize(15);
    titleLabel()->setFont(font);
    _share =
        appBarButton(QStringLiteral("shareButton"), MaterialGlyph::share, &AppLocalizations::shareThisReport);
    _refresh = appBarButton(QStringLiteral("refreshButton"), MaterialGlyph::refresh,
                            &AppLocalizations::syncWithServer);
    connect(_share, &QToolButton::clicked, _view, &OperatorReportView::share);
    connect(_refresh, &QToolButton::clicked, _view, &OperatorReportView::refresh);
    addAppBarAction(_share);
    addAppBarAction(_refresh);
    setBody(_view);
}
