#pragma once

// Work for a later turn of the event loop, once the input and paint events
// waiting now have run: a part of a large change that the window shows
// first (a list) and what can follow it (the card beside it) then take
// a turn each. A timer, not a posted call: posted calls, QTimer::singleShot
// with no delay among them, may all run in one pass of the event loop,
// before any input or paint.
//
//   later_turn::run(panel, [panel] { panel->layout()->addWidget(card()); });

#include <QObject>

#include <functional>

namespace later_turn {

// Runs work in a later turn while context lives; never once it has gone.
void run(QObject *context, std::function<void()> work);

} // namespace later_turn
