#pragma once

// Work for a later turn of the event loop, once the input and paint events
// waiting now have run: a part of a large change that the window shows
// first (a list) and what can follow it (the card beside it) then take
// a turn each. A timer, not a posted call: posted calls, QTimer::singleShot
// with no delay among them, may all run in one pass of the event loop,
// before any input or paint.
//
//   later_turn::run(panel, [panel] { panel->layout()->addWidget(card()); });
//
// A coroutine waits for one the same way, tied to its object's life:
//
//   const later_turn::Turn turn{stillHere()};
//   co_await turn; // named: GCC 12 destroys a temporary awaiter twice

#include <QCoreApplication>
#include <QObject>

#include <coroutine>
#include <functional>

namespace later_turn {

// Runs work in a later turn while context lives; never once it has gone.
void run(QObject *context, std::function<void()> work);

// Resumes the awaiting coroutine in a later turn while waited() says its
// object is still there; otherwise it is never resumed.
struct Turn {
    std::function<bool()> waited;

    bool await_ready() const noexcept { return !QCoreApplication::instance(); }
    void await_suspend(std::coroutine_handle<> waiting) const
    {
        run(QCoreApplication::instance(), [waiting, waited = waited] {
            if (waited())
                waiting.resume();
        });
    }
    void await_resume() const noexcept {}
};

} // namespace later_turn
