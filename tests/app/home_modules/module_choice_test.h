#pragma once

// Table rows of a menu choice for QTest: building one and printing it.

#include "app/controller/home_modules/modules_page_table.h"

#include <QTest>

inline ModuleChoice made(const MenuPage &page,
                         ModuleChoice::FreshController fresh = ModuleChoice::FreshController::none)
{
    return ModuleChoice{page, fresh};
}

inline char *toString(const ModuleChoice &choice)
{
    return QTest::toString(describe(choice.page) + QStringLiteral(" fresh %1").arg(int(choice.fresh)));
}

Q_DECLARE_METATYPE(ModuleChoice)
