#pragma once

#include "gallery/model/sample_view.h"

// The line samples: line series of width 2 on one x and one y axis.

// "default_line_chart": two lines with markers, yearly percentages.
class LineDefault : public SampleView {
    Q_OBJECT
public:
    using SampleView::SampleView;

protected:
    std::unique_ptr<ViewState> createState() const override;
};

// "line_with_dashes": four lines dashed 15, 3, 3, 3.
class LineDashed : public SampleView {
    Q_OBJECT
public:
    using SampleView::SampleView;

protected:
    std::unique_ptr<ViewState> createState() const override;
};

// "multi_colored_line": rainfall of 1925 to 1945, the line coloured stretch by
// stretch from its points' colours; a trackball.
class LineMultiColor : public SampleView {
    Q_OBJECT
public:
    using SampleView::SampleView;

protected:
    std::unique_ptr<ViewState> createState() const override;
};

// "customized_line_chart": monthly values drawn by a painter of its own that
// marks the forecast part after the last actual month.
class CustomizedLine : public SampleView {
    Q_OBJECT
public:
    using SampleView::SampleView;

protected:
    std::unique_ptr<ViewState> createState() const override;
};

// "animation_line_chart": eleven random values, new ones every 2 seconds.
class AnimationLineDefault : public SampleView {
    Q_OBJECT
public:
    using SampleView::SampleView;

protected:
    std::unique_ptr<ViewState> createState() const override;
};

// "line_shader": rainfall drawn blue, green and red by height, with a key of
// the three bands; a trackball.
class LineZone : public SampleView {
    Q_OBJECT
public:
    using SampleView::SampleView;

protected:
    std::unique_ptr<ViewState> createState() const override;
};
