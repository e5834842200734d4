#pragma once

#include <QString>

#include <functional>
#include <vector>

class QWidget;

namespace chart_demo {

// How the demo shows its charts; pages build their charts to match.
struct DemoStyle {
    bool dark = false;
    bool rightToLeft = false;
};

struct DemoPage {
    QString title;
    std::function<QWidget *(const DemoStyle &)> build;
};

// The pages in order of registration.
std::vector<DemoPage> &demoPages();

// A file adds its page with a static instance of this.
struct DemoPageRegistration {
    DemoPageRegistration(const QString &title, std::function<QWidget *(const DemoStyle &)> build);
};

// The demo window: one tab per page.
QWidget *buildDemoWindow(const DemoStyle &style);

} // namespace chart_demo
