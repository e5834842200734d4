#pragma once

// The arguments of the page being opened. A page that takes arguments sets
// them while it looks up its controller; a controller built by that lookup
// reads them at its start, as the arguments of its route. Outside such a
// scope there are none.
//
// \code
//   MonthlyPowerUsagePage::MonthlyPowerUsagePage(QVariantMap arguments)
//   {
//       navigation::RouteArguments::Scope route(arguments);
//       _controller = core::Registry::findShared<MonthlyPowerUsageController>();
//   }
// \endcode

#include <QVariantMap>

namespace navigation {

class RouteArguments {
public:
    static QVariantMap current() { return slot(); }

    class Scope {
    public:
        explicit Scope(QVariantMap arguments) : _previous(slot()) { slot() = std::move(arguments); }
        ~Scope() { slot() = _previous; }
        Scope(const Scope &) = delete;
        Scope &operator=(const Scope &) = delete;

    private:
        QVariantMap _previous;
    };

private:
    static QVariantMap &slot()
    {
        static QVariantMap arguments;
        return arguments;
    }
};

} // namespace navigation
