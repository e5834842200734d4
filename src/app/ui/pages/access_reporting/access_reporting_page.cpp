/*
 * Builds the report's page around one view: the title and the app bar controls are made here,
 * while the report's state stays with the view's controller. The year and month choices work on
 * that controller directly, and the buttons call the view. After construction, only a language
 * change brings control back to this code.
 */
#include "app/ui/pages/access_reporting/access_reporting_page.h"

#include "app/l10n/language_follower.h"
#include "app/ui/view/access_reporting/month_chart/access_reporting_month_view.h"
#include "app/ui/view/access_reporting/month_chart/dropdown/month_list.h"
#include "app/ui/view/access_reporting/month_chart/dropdown/year_list.h"
#include "app/ui/widget/app_bar_button.h"
#include "app/ui/widget/localized_texts.h"
#include "app/ui/widget/material_icon.h"
#include "platform/platform.h"

#include <QLabel>
#include <QToolButton>

AccessReportingPage::AccessReportingPage(QWidget *parent)
    : MenuPageScaffold(QString(), parent), _view(new AccessReportingView)
{
    setObjectName(QStringLiteral("AccessReportingPage"));
    const AppLocalizations &texts = localizedTexts(this);
    titleLabel()->setText(texts.cardReaderReport());
    // Both choices take the view's own controller, so the view has to exist before them; the
    // initializer list sees to that.
    _year = new YearListDropDown(_view->controller());
    _month = new MonthListDropDown(_view->controller());
    // Read by what they choose, their entries as their values.
    _year->setAccessibleName(texts.year());
    _month->setAccessibleName(texts.month());
    // The text table is looked up again inside the callback, because the local reference is gone
    // once the constructor has returned.
    l10n::followLanguage(this, [this] {
        const AppLocalizations &now = localizedTexts(this);
        titleLabel()->setText(now.cardReaderReport());
        _year->setAccessibleName(now.year());
        _month->setAccessibleName(now.month());
    });
    // Changing a copy of the label's font keeps its family and weight; only the size becomes 16
    // pixels.
    QFont font = titleLabel()->font();
    font.setPixelSize(16);
    titleLabel()->setFont(font);

    _summary = appBarButton(QStringLiteral("monthSummaryButton"), MaterialGlyph::summarize,
                            &AppLocalizations::monthSummary);
    connect(_summary, &QToolButton::clicked, _view, &AccessReportingView::openMonthSummary);
    addAppBarAction(_year);
    addAppBarAction(_month);
    addAppBarAction(_summary);
    if (platform::isMobile()) {
        _filter = appBarButton(QStringLiteral("filterButton"), MaterialGlyph::filterAlt,
                               &AppLocalizations::filterThisReport);
        // A click gives it the focus, as Return does: the sheet it opens hands
        // the focus back to it when it closes.
        _filter->setFocusPolicy(Qt::StrongFocus);
        connect(_filter, &QToolButton::clicked, _view, &AccessReportingView::openFilterSheet);
        addAppBarAction(_filter);
    }
    setBody(_view);
}
