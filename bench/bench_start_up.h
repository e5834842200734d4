#pragma once

// Start-up as the benchmarks run it: over preferences of their own, with no
// credential store.

#include "app/data/shared/my_shared_preferences.h"
#include "app/start_up.h"

#include <qcoro/qcorotask.h>

#include <memory>

namespace bench_support {

class BenchStartUp : public StartUp {
public:
    explicit BenchStartUp(std::shared_ptr<MySharedPreferences> preferences)
        : _preferences(std::move(preferences))
    {
    }

protected:
    std::shared_ptr<MySharedPreferences> loadPreferences() override { return _preferences; }
    // No credential store here: the session stands without a token.
    QCoro::Task<> dropSessionWithoutToken() override { co_return; }

private:
    std::shared_ptr<MySharedPreferences> _preferences;
};

} // namespace bench_support
