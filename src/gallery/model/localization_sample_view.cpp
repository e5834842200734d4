/*
 * Wraps a sample's content in a widget that carries the model's text direction and locale, then
 * hands the locale to the charts inside. Each build makes a new scope and new content, and the
 * model has to be set beforehand.
 */
#include "gallery/model/localization_sample_view.h"

#include "charts/core/chart_view.h"
#include "gallery/model/model.h"

#include <QVBoxLayout>

#include <stdexcept>

void LocalizationSampleViewState::initState()
{
    SampleViewState::initState();
}

QWidget *LocalizationSampleViewState::build()
{
    return _buildDirectionalityWidget();
}

void LocalizationSampleViewState::dispose()
{
    SampleViewState::dispose();
}

void LocalizationSampleViewState::applyLocaleToCharts(QWidget *root, const QLocale &locale)
{
    if (!root)
        return;
    auto apply = [&locale](charts::ChartView *chart) {
        // A chart already in this locale keeps its formatter untouched.
        if (chart->numberFormat().locale() != locale)
            chart->setNumberFormat(charts::NumberFormatter(locale));
    };
    // findChildren searches below the root only, so the root is tested by itself.
    if (auto *chart = qobject_cast<charts::ChartView *>(root))
        apply(chart);
    for (auto *chart : root->findChildren<charts::ChartView *>())
        apply(chart);
}

QWidget *LocalizationSampleViewState::_buildDirectionalityWidget()
{
    // Checked before any widget is made, so throwing leaves none without an owner.
    if (!model)
        throw std::logic_error("the sample's model is not set");
    QWidget *content = buildLocalizedContent();

    // One scope carries both: the direction and the locale reach every widget
    // inside that has not chosen its own.
    auto *scope = new QWidget;
    scope->setObjectName(QStringLiteral("localizationScope"));
    scope->setLayoutDirection(model->textDirection());
    scope->setLocale(model->locale());
    auto *layout = new QVBoxLayout(scope);
    layout->setContentsMargins(0, 0, 0, 0);
    if (content)
        layout->addWidget(content);
    // Has to follow addWidget, which makes the content a child of the scope and so lets the search
    // find its charts.
    applyLocaleToCharts(scope, model->locale());
    return scope;
}
