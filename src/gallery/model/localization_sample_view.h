#pragma once

#include "gallery/model/sample_view.h"

class QLocale;

// Bases of the samples that show their chart in the gallery's locale and text
// direction (the shared model's: Arabic of the United Arab Emirates, right to
// left) rather than in the app's. The state wraps the content that the concrete
// state makes on every build in a scope with that direction and locale, and hands
// both to the charts inside.
class LocalizationSampleView : public SampleView {
    Q_OBJECT
public:
    using SampleView::SampleView;
};

class DirectionalitySampleView : public LocalizationSampleView {
    Q_OBJECT
public:
    using LocalizationSampleView::LocalizationSampleView;
};

class LocalizationSampleViewState : public SampleViewState {
public:
    void initState() override;
    QWidget *build() final;
    void dispose() override;

    // Every chart under root takes the locale for its numbers.
    static void applyLocaleToCharts(QWidget *root, const QLocale &locale);

protected:
    // The sample's chart inside its own padding; asked for on every build.
    virtual QWidget *buildLocalizedContent() = 0;

private:
    QWidget *_buildDirectionalityWidget();
};

class DirectionalitySampleViewState : public LocalizationSampleViewState {};
