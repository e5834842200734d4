#pragma once

// The main() of a test program that also serves as its own child process:
// started again with childVariable set in its environment, it runs child
// (which makes its own application object) instead of the tests.
//
//   int main(int argc, char **argv)
//   {
//       return testsupport::testOrChildMain<TestThing>(argc, argv, kChild, runChild);
//   }

#include <QCoreApplication>
#include <QTest>

namespace testsupport {

template <class Test>
int testOrChildMain(int argc, char **argv, const char *childVariable, int (*child)(int, char **))
{
    if (qEnvironmentVariableIsSet(childVariable))
        return child(argc, argv);
    QCoreApplication app(argc, argv);
    Test test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

} // namespace testsupport
