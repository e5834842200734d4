#pragma once

#include "gallery/model/sample_view.h"

// The selection samples: three column series over five categories; a tap
// selects a column and dims the others to half opacity.

// "selection_modes": selection by point, series or cluster, with or without
// multi-selection and toggling.
class DefaultSelection : public SampleView {
    Q_OBJECT
public:
    using SampleView::SampleView;

protected:
    std::unique_ptr<ViewState> createState() const override;
};

// "selection_index": selection by series and point index; every change rebuilds.
class SelectionIndex : public SampleView {
    Q_OBJECT
public:
    using SampleView::SampleView;

protected:
    std::unique_ptr<ViewState> createState() const override;
};
