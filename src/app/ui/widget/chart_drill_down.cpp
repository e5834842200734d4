// Opening what a drill-down double tap asks for: the views come from the
// registered targets, the page stack and the dialogs from the navigator.

#include "app/core/registry.h"
#include "app/navigation/navigator.h"
#include "app/ui/widget/chart_parts.h"

#include <QDialog>
#include <QLoggingCategory>
#include <QPainterPath>
#include <QRegion>
#include <QResizeEvent>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace charts {

namespace {

Q_LOGGING_CATEGORY(lcDrillDown, "brevalo.charts.drilldown")

constexpr int kDialogRadius = 20;

// A frameless dialog with all four corners rounded, its content clipped to
// that shape, holding the view at its natural size without any inset.
class DrillDownDialog final : public QDialog {
public:
    explicit DrillDownDialog(QWidget *view, QWidget *parent) : QDialog(parent)
    {
        setObjectName(QStringLiteral("chartDrillDownDialog"));
        setWindowFlag(Qt::FramelessWindowHint);
        setProperty("cornerRadius", kDialogRadius);
        setAttribute(Qt::WA_DeleteOnClose);
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSizeConstraint(QLayout::SetFixedSize);
        layout->addWidget(view);
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QDialog::resizeEvent(event);
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()), kDialogRadius, kDialogRadius);
        setMask(QRegion(path.toFillPolygon().toPolygon()));
    }
};

navigation::Navigator *navigator()
{
    if (!core::Registry::isRegistered<navigation::Navigator>()) {
        qCWarning(lcDrillDown) << "no navigator: the drill-down is not shown";
        return nullptr;
    }
    return &core::Registry::find<navigation::Navigator>();
}

} // namespace

ChartDrillDownTargets &drillDownTargets()
{
    static ChartDrillDownTargets targets;
    return targets;
}

void openDailyComparison(const DailyComparisonArgs &args)
{
    const auto &build = drillDownTargets().dailyComparisonPage;
    if (!build) {
        qCDebug(lcDrillDown) << "no daily comparison page registered";
        return;
    }
    navigation::Navigator *nav = navigator();
    if (!nav)
        return;
    if (QWidget *page = build(args))
        nav->push(page);
}

void openInDrillDownDialog(QWidget *view)
{
    if (!view)
        return;
    navigation::Navigator *nav = navigator();
    if (!nav) {
        delete view;
        return;
    }
    QWidget *parent = nav->current() ? nav->current() : nav->stack();
    nav->showDialog(new DrillDownDialog(view, parent), navigation::Navigator::Dismiss::byOutsideClick);
}

} // namespace charts
