#pragma once

// The main() of a test program that also serves as its own child process:
// started again with childVariable set in its environment, it runs child
// (which makes its own application object) instead of the tests. The tests
// run in an application of the type given (QGuiApplication for fonts).
//
//   int main(int argc, char **argv)
//   {
//       return testsupport::testOrChildMain<TestThing>(argc, argv, kChild, runChild);
//   }

#include <QCoreApplication>
#include <QTest>

namespace testsupport {

template <class Test, class Application = QCoreApplication>
int testOrChildMain(int argc, char **argv, const char *childVariable, int (*child)(int, char **))
{
    if (qEnvironmentVariableIsSet(childVariable))
        return child(argc, argv);
    Application app(argc, argv);
    Test test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

} // namespace testsupport
