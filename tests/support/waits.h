#pragma once

// Helpers for waits that read a list the code under test is still filling.
// QTRY_COMPARE(list.last().x, ...) evaluates its expression before the first
// element arrives, and last() of an empty list aborts a Debug build: the
// whole program ends instead of the wait going on. Read such lists through
// firstOf/lastOf, which give a default-made value while the list is empty.
//
//   QTRY_COMPARE(testsupport::lastOf(env.navigator().snackbars()).title, "Failed!");
//   QTRY_COMPARE(testsupport::firstOf(tickets) ? testsupport::firstOf(tickets)->subject : QString(), ...);
//
// A wait with QTest::qWaitFor must check what it returns: use
// QVERIFY(testsupport::waitFor(...)) in a test, testsupport::waitOrFail(...) in
// a helper.

#include <QElapsedTimer>
#include <QTest>
#include <QThread>

#include <iterator>
#include <memory>
#include <type_traits>

namespace testsupport {

// Where a helper was called from (std::source_location is missing in clang 14
// with libstdc++ 12; both compilers have the builtins under it).
struct CallSite {
    const char *file = "";
    int line = 0;
    static CallSite current(const char *file = __builtin_FILE(), int line = __builtin_LINE())
    {
        return {file, line};
    }
};

template <typename List> auto firstOf(const List &list) -> std::decay_t<decltype(*std::begin(list))>
{
    if (std::begin(list) == std::end(list))
        return {};
    return *std::begin(list);
}

template <typename List> auto lastOf(const List &list) -> std::decay_t<decltype(*std::begin(list))>
{
    if (std::begin(list) == std::end(list))
        return {};
    return *std::prev(std::end(list));
}

// The element at index, or a default-made value while the list is shorter.
template <typename List>
auto elementOf(const List &list, qsizetype index) -> std::decay_t<decltype(*std::begin(list))>
{
    if (index < 0 || index >= qsizetype(std::size(list)))
        return {};
    return *std::next(std::begin(list), index);
}

// QTest::qWaitFor, [[nodiscard]]: a wait whose time ran out must fail the test.
template <typename Condition> [[nodiscard]] bool waitFor(Condition condition, int timeoutMs = 5000)
{
    return QTest::qWaitFor(condition, timeoutMs);
}

// Runs the event loop until a call queued now has run: the calls that the
// code under test queued before it (QMetaObject::invokeMethod queued, or
// QTimer::singleShot with no delay) have run by then, in the order they
// were queued. False when timeoutMs pass first.
[[nodiscard]] inline bool waitForQueuedCalls(int timeoutMs = 5000)
{
    auto ran = std::make_shared<bool>(false);
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [ran] { *ran = true; }, Qt::QueuedConnection);
    return QTest::qWaitFor([ran] { return *ran; }, timeoutMs);
}

// A wait for a state that lasts only some turns of the event loop (a write
// that goes a slice per turn): the condition is looked at after each single
// pass. QTest::qWaitFor hands the loop its whole time at once, which may run
// every turn of that state before the first look.
template <typename Condition> [[nodiscard]] bool waitForInTurns(Condition condition, int timeoutMs = 5000)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents();
        QThread::msleep(1);
    }
    return true;
}

// For helpers that cannot leave the test function with QVERIFY (they return
// a page, a controller or nothing): waits like QTest::qWaitFor and, when the
// time runs out, records a failure of the running test at the helper's call.
template <typename Condition>
bool waitOrFail(Condition condition, int timeoutMs = 5000, CallSite where = CallSite::current())
{
    if (QTest::qWaitFor(condition, timeoutMs))
        return true;
    QTest::qFail("the wait ran out of time", where.file, where.line);
    return false;
}

} // namespace testsupport
