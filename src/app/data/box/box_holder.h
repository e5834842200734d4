#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

// Common face of the per-record box holders, so the start-up and server
// set-up code can open them in order without knowing their record types.
class BoxHolder {
public:
    virtual ~BoxHolder() = default;

    // Opens the holder's box (named for the current server code, except the
    // settings model box) and keeps it. Throws when the box cannot be opened.
    virtual QCoro::Task<> openBox() = 0;

    // The box name this holder opens now ("HomeModulesBoxV3_" + code, ...).
    virtual QString getBoxName() const = 0;

    virtual bool isOpen() const = 0;
};
