#pragma once

// The base of every QTest program's test class: each test ends with nothing
// in flight. After the test (and its own cleanup()) it waits until the
// app's worker has handed back every work it started
// (off_ui_thread::unfinished() is 0), so that none is handed back into the
// next test, and fails the test that left work behind.
//
// With BREVALO_TEST_WORKER_LATE_MS set (say 300), every work of the app's
// worker and of its pictures' worker starts that many milliseconds late, as
// on a machine whose cores are all busy: a test that does not wait for what
// it started fails then on any machine.
//
//   class TestThing : public testsupport::TestCase {
//       Q_OBJECT
//   private slots:
//       void cleanup()                 // only where the test has one of its own
//       {
//           ...
//           TestCase::cleanup();
//       }
//       void aThing();
//   };

#include <QObject>

namespace testsupport {

class TestCase : public QObject {
    Q_OBJECT

public:
    // Applies BREVALO_TEST_WORKER_LATE_MS.
    explicit TestCase(QObject *parent = nullptr);

    // Works still on the worker, or handed back and not yet run (0 in a
    // program without the app).
    static int unfinishedWorks();

protected:
    // The rows of a test's data in English and in Arabic (its column "arabic").
    static void englishAndArabicRows();
    // The rows of a test's data by Tab and by Shift+Tab (its column "backwards").
    static void tabAndShiftTabRows();

public slots:
    // Run after each test (QTest calls it, or the test's own cleanup()).
    void cleanup();
};

} // namespace testsupport
