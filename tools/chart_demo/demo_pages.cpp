/*
 * Keeps the list of pages that static objects fill at start-up and turns each entry into a tab.
 */
#include "demo_pages.h"

#include <QTabWidget>

namespace chart_demo {

std::vector<DemoPage> &demoPages()
{
    // Created on the first call, so registrations from other sources find it ready whatever order
    // they are initialised in.
    static std::vector<DemoPage> pages;
    return pages;
}

DemoPageRegistration::DemoPageRegistration(const QString &title,
                                           std::function<QWidget *(const DemoStyle &)> build)
{
    demoPages().push_back({title, std::move(build)});
}

QWidget *buildDemoWindow(const DemoStyle &style)
{
    auto *tabs = new QTabWidget;
    tabs->setWindowTitle(QStringLiteral("Brevalo chart demo"));
    tabs->setLayoutDirection(style.rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    for (const auto &page : demoPages())
        tabs->addTab(page.build(style), page.title);
    return tabs;
}

} // namespace chart_demo
