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
    // The year menu is read by what it chooses, its entry as its value.
    _years->setAccessibleName(localizedTexts(this).year());
    l10n::followLanguage(this, [this] {
        titleLabel()->setText(localizedTexts(this).interactiveDashboard());
        _years->setAccessibleName(localizedTexts(this).year());
    });
    QFont font = titleLabel()->font();
    font.setPixelSize(16);
    titleLabel()->setFont(font);

    // The year menu: each year by its id, a one-pixel underline; with the
    // keyboard focus, a frame in the highlight colour (the box draws no
    // mark of its own under this sheet), in room kept for it.
    _years->setObjectName(QStringLiteral("yearMenu"));
    _years->setFrame(false);
    _years->setStyleSheet(QStringLiteral(
        "QComboBox { border: 2px solid transparent; border-bottom: 1px solid palette(window-text);"
        " padding-bottom: 1px; }"
        "QComboBox:focus { border: 2px solid palette(highlight); padding-bottom: 0; }"));
    choice_box::compactAppBarBox(_years);
    _years->setMinimumWidth(72);
    using Year = DashboardController::Ref<YearList>;
    auto &controller = _view->controller();
    choice_box::bind<Year>(_years, controller.years, controller.selectedYear,
                           [](const Year &year) { return year->id.value_or(QStringLiteral("-")); });
    addAppBarAction(_years);
    setBody(_view);
}
