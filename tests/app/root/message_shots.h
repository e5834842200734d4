#pragma once

// Pictures of a window and of a message shown over it (testsupport::shoot),
// in the dark theme, in the light one and in Arabic, right to left; the
// theme and the language are set back after (dark, the first language).

#include "app/constants/app_global.h"
#include "app/ui/theme/my_locale.h"
#include "app/ui/theme/my_theme.h"
#include "support/screenshot.h"

#include <QGuiApplication>
#include <QScopeGuard>
#include <QTest>

namespace apptest {

inline void shootMessage(QWidget *window, QWidget *message, const QString &name)
{
    const auto restore = qScopeGuard([] {
        core::Locator::get<MyLocale>().switchLocal(app_global::gLanguageModelList().first().name);
        QGuiApplication::setLayoutDirection(Qt::LeftToRight);
        core::Locator::get<MyTheme>().switchTheme(true);
    });
    testsupport::shoot(window, name + QStringLiteral("_dark"));
    testsupport::shoot(message, name + QStringLiteral("_dark_message"));
    core::Locator::get<MyTheme>().switchTheme(false);
    QCoreApplication::processEvents();
    testsupport::shoot(window, name + QStringLiteral("_light"));
    testsupport::shoot(message, name + QStringLiteral("_light_message"));
    core::Locator::get<MyLocale>().switchLocal(app_global::gLanguageModelList().last().name);
    QTRY_COMPARE(message->layoutDirection(), Qt::RightToLeft);
    testsupport::shoot(window, name + QStringLiteral("_arabic"));
    testsupport::shoot(message, name + QStringLiteral("_arabic_message"));
}

} // namespace apptest
