#pragma once

// A screen's controller for as long as the screen lives: a fresh one at the
// screen's opening (any earlier one of its type is deleted first), dropped
// from the registry when the screen closes, unless a newer screen of the
// same kind has taken the registry's slot meanwhile.
//
// \code
//   AlertAttachmentView::AlertAttachmentView(const QVariantMap &arguments)
//       : _controller(arguments) // navigation::RouteController<AlertAttachmentController>
//   {
//   }
// \endcode

#include "app/core/registry.h"
#include "app/navigation/route_arguments.h"

#include <memory>

namespace navigation {

template <class C> class RouteController {
public:
    RouteController()
    {
        core::Registry::delete_<C>();
        _controller = core::Registry::findShared<C>();
    }
    // The same, with the arguments of the screen's route for the controller
    // built by the lookup (route_arguments.h).
    explicit RouteController(const QVariantMap &arguments)
    {
        RouteArguments::Scope route(arguments);
        core::Registry::delete_<C>();
        _controller = core::Registry::findShared<C>();
    }
    ~RouteController()
    {
        if (core::Registry::isPrepared<C>() && core::Registry::findShared<C>() == _controller)
            core::Registry::delete_<C>();
    }
    RouteController(const RouteController &) = delete;
    RouteController &operator=(const RouteController &) = delete;
    C *operator->() const { return _controller.get(); }
    C &operator*() const { return *_controller; }
    C *get() const { return _controller.get(); }
    std::shared_ptr<C> shared() const { return _controller; }

private:
    std::shared_ptr<C> _controller;
};

} // namespace navigation
