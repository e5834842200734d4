#pragma once

// The controller of one opening of a page: the page looks it up by type when
// it opens, after dropping any earlier one, so every opening starts afresh
// (and runs the controller's first load again); when the page goes, the
// controller goes from the registry too, unless a newer page of the same
// kind took its place meanwhile.
//
// \code
//   class TicketHistoryListPage : public MenuPageScaffold {
//       PageController<TicketHistoryListController> _controller;
//       ...
//       _controller->open(ticketId);
// \endcode
//
// A page whose controller reads the route's arguments at its start hands
// them over with the lookup (route_arguments.h):
//
// \code
//   AlertAttachmentView::AlertAttachmentView(const QVariantMap &arguments) : _controller(arguments) {}
// \endcode

#include "app/core/registry.h"
#include "app/navigation/route_arguments.h"

#include <memory>

template <class T> class PageController {
public:
    PageController()
    {
        core::Registry::delete_<T>();
        _controller = core::Registry::findShared<T>();
    }
    explicit PageController(const QVariantMap &arguments)
    {
        navigation::RouteArguments::Scope route(arguments);
        core::Registry::delete_<T>();
        _controller = core::Registry::findShared<T>();
    }
    ~PageController()
    {
        if (core::Registry::isPrepared<T>() && core::Registry::findShared<T>() == _controller)
            core::Registry::delete_<T>();
    }
    PageController(const PageController &) = delete;
    PageController &operator=(const PageController &) = delete;

    T &operator*() const { return *_controller; }
    T *operator->() const { return _controller.get(); }
    T *get() const { return _controller.get(); }
    const std::shared_ptr<T> &shared() const { return _controller; }

private:
    std::shared_ptr<T> _controller;
};
