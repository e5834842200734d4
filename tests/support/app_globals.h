#pragma once

// What a test program's app leaves behind in the process: the registries, the
// routes, the session controllers, the language and the text direction. A
// test that starts the app more than once resets them between starts.

#include "app/controller/base_controller.h"
#include "app/core/registry.h"
#include "app/l10n/localization_scope.h"
#include "app/navigation/routes.h"

#include <QGuiApplication>
#include <QLocale>

namespace testsupport {

inline void resetAppGlobals()
{
    core::Registry::reset();
    core::Locator::reset();
    navigation::Routes::reset();
    BaseController::clearSessionControllers();
    BaseController::setSignInNavigation({});
    QLocale::setDefault(QLocale(QLocale::English));
    // Whatever the machine's language, messages made before a language is
    // stored read English unless a test says otherwise.
    l10n::setSystemLocale(QLocale(QLocale::English));
    // An Arabic case leaves the application right to left.
    QGuiApplication::setLayoutDirection(Qt::LeftToRight);
}

} // namespace testsupport
