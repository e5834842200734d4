#pragma once

// The pieces that the dashboards' screens share: a snapshot's picture or its
// charts, the small icon links under a card, the delete confirmations, and
// the route-scoped lookup of a screen's controller.

#include "app/core/registry.h"
#include "app/data/model/chart_sample/chart_sample_data.h"
#include "app/data/model/demo_usage/demo_usage_model.h"
#include "app/ui/pages/page_controller.h"
#include "app/ui/widget/card_grid.h"

#include <QString>
#include <QToolButton>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class AppLocalizations;
class Carousel;
class QLabel;
class QStackedLayout;
class QWidget;

namespace snapshot_widgets {

using Widgets = std::vector<std::shared_ptr<DemoUsageModel>>;
using PointLists = std::vector<std::vector<std::shared_ptr<ChartSampleData>>>;

// One widget drawn by the shared chart builder, under the key that a share
// finds it by.
// Tooltips show on a tap for 3 seconds, with 3 decimals, no marker and no
// header. context is the view the chart is shown in.
QWidget *chart(const DemoUsageModel &widget, const std::vector<std::shared_ptr<ChartSampleData>> &points,
               const QString &key, QWidget *context, bool fullScreen = false);

// A carousel of the snapshot's charts, one page per widget with its points
// ("chart_" + card + widget as keys); it turns by itself and shows its dots
// when there is more than one. A widget without its point list gets none.
Carousel *chartCarousel(const Widgets &widgets, const PointLists &points, const QString &cardKey,
                        int chartHeight, QWidget *parent = nullptr);

enum class Fit { contain, cover };

// The Base64 picture fitted in its box, "Failed!" (failedText) when it cannot
// be decoded, the no-image picture when there is none. With boxHeight given,
// the picture is decoded only as large as a card's box of that height can
// draw it.
// The picture is decoded on a worker (picture_decoding.h): the box stays
// empty until then, unless the picture was decoded lately.
QWidget *picture(const QString &base64, const QString &failedText, Fit fit = Fit::contain,
                 QWidget *parent = nullptr, int boxHeight = 0);
// The application's "no image" picture.
QWidget *noImage(QWidget *parent = nullptr);

// Whether the first widget is a picture widget (group 2).
bool firstWidgetIsPicture(const Widgets &widgets);

// A small link under a card: an icon (20) and a label (size 12).
QToolButton *link(char16_t glyph, const QString &label, const QString &toolTip, QWidget *parent = nullptr);

// A plain text that keeps to the start (or the end) of the reading direction
// of the page it is on, whatever the script of the text itself.
QLabel *readingText(const QString &text, bool atEnd = false, QWidget *parent = nullptr);

// A centred text filling its area (empty, error and pending states).
QLabel *centredText(const QString &text, QWidget *parent = nullptr);

// "Delete" / "Are you sure?" with "CANCEL" and "DELETE" (deleteLabel as
// given); decide(true) only for DELETE, decide(false) for any other end.
void askDelete(QWidget *over, const QString &deleteLabel, const std::function<void(bool)> &decide);
// "Can not delete last history" with "CANCEL" alone; decides no.
void refuseLastDelete(QWidget *over, const std::function<void(bool)> &decide);

// The body of a card screen: a shimmering placeholder grid while loading, a
// centred text (empty or error), or the grid of cards. The card stop that
// held the focus when the grid made way (a reload, F5) has it again, on its
// card built anew, when the grid shows again, where nothing else has taken
// it meanwhile.
class StatusBody : public QWidget {
public:
    // The placeholder: cells shimmer boxes cellHeight high, with an optional
    // centred text (the table's getter, so it follows a language switch), in
    // a grid that does not scroll.
    StatusBody(int cells, int cellHeight, QString (AppLocalizations::*cellText)() const = nullptr,
               QWidget *parent = nullptr);

    CardGrid *grid() const { return _grid; }
    QWidget *current() const;
    void showLoading();
    void showText(const QString &text);
    void showGrid();
    QString text() const;

private:
    void showPart(QWidget *part);

    QStackedLayout *_stack;
    QWidget *_loading;
    QLabel *_text;
    CardGrid *_grid;
    std::optional<CardGrid::Place> _heldFocus;
};

// A screen's controller for as long as the screen lives (page_controller.h).
template <class C> using RouteController = PageController<C>;

} // namespace snapshot_widgets
