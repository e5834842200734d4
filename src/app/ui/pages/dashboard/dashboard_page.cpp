#include "app/ui/pages/dashboard/dashboard_page.h"

#include "app/controller/dashboard/dashboard_controller.h"
#include "app/l10n/language_follower.h"
#include "app/ui/view/dashboard/dashboard_custom/dashboard_view.h"
#include "app/ui/widget/choice_box.h"
#include "app/ui/widget/localized_texts.h"

#include <QComboBox>
#include <QLabel>

DashboardPage::DashboardPage(QWidget *parent)
    : MenuPageScaffold(QString(), parent), _view(new DashboardView), _years(new QComboBox)
{
    setObjectName(QStringLiteral("DashboardPage"));
    titleLabel()->setText(localizedTexts(this).interactiveDashboard());
    l10n::followLanguage(this,
                         [this] { titleLabel()->setText(localizedTexts(this).interactiveDashboard()); });
    QFont font = titleLabel()->font();
    font.setPixelSize(16);
    titleLabel()->setFont(font);

    // The year menu: each year by its id, a one-pixel underline.
    _years->setObjectName(QStringLiteral("yearMenu"));
    _years->setFrame(false);
    _years->setStyleSheet(
        QStringLiteral("QComboBox { border: none; border-bottom: 1px solid palette(window-text); }"));
    choice_box::compactAppBarBox(_years);
    _years->setMinimumWidth(72);
    using Year = DashboardController::Ref<YearList>;
    auto &controller = _view->controller();
    choice_box::bind<Year>(_years, controller.years, controller.selectedYear,
                           [](const Year &year) { return year->id.value_or(QStringLiteral("-")); });
    addAppBarAction(_years);
    setBody(_view);
}
