#pragma once

// Controllers of features that still show a stand-in page. The menu deletes
// them before it opens their pages, as it will delete the real ones, so a
// page always starts with a fresh controller.

#include "app/controller/base_controller.h"

namespace standin {

enum class Feature {
    dashboard,
};

template <Feature F> class FeatureController : public BaseController {
public:
    using BaseController::BaseController;
};

using DashboardController = FeatureController<Feature::dashboard>;

} // namespace standin
