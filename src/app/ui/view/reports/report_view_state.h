#pragma once

// The state of a report view that follows one controller's status: it holds
// the controller, makes the view's body once, shows the status in it at every
// build, and rebuilds when the status changes. It keeps the sample view
// base's start and end.
//
//     class _MyReportViewState : public ReportViewState<MyController> {
//         using ReportViewState::ReportViewState;
//         QWidget *makeBody() override { return area = new ReportStatusArea; }
//         void showStatus() override { area->showLoading(); }
//     };

#include "app/core/observable.h"
#include "gallery/model/sample_view.h"

#include <QPointer>
#include <QWidget>

#include <memory>

template <class Controller> class ReportViewState : public SampleViewState {
public:
    explicit ReportViewState(std::shared_ptr<Controller> controller) : controller(std::move(controller)) {}

    void initState() override
    {
        SampleViewState::initState();
        _status = controller->status.watch([this](const auto &) { view()->rebuild(); });
    }

    QWidget *build() override
    {
        if (!_body)
            _body = makeBody();
        showStatus();
        return _body;
    }

    void dispose() override
    {
        _status.cancel();
        SampleViewState::dispose();
    }

    std::shared_ptr<Controller> controller;

protected:
    // The body, made at the first build; the view owns it.
    virtual QWidget *makeBody() = 0;
    // Shows the controller's current status in the body.
    virtual void showStatus() = 0;

private:
    QPointer<QWidget> _body;
    core::Subscription _status;
};
