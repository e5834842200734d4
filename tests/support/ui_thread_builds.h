#pragma once

// Counts the stored records built on the UI thread, for tests that hold that
// the UI thread builds none: after a restart nothing is built, and building
// thousands there held the window for seconds. Counted wherever a record is
// built: a box's read (it builds a stored record on its first read) and a
// read ahead of its unbuilt records, which belongs on the app's worker
// (records built there and handed to the box are not counted). The first one's box is named, and with
// BREVALO_BREAK_AT_UI_BUILD set the first one aborts the test where it is
// built, for a debugger to show who read it. Boxes of a size of their own
// (the app's settings, say) may be left out by name.
//
// \code
//   testsupport::UiThreadBuilds builds;
//   signIn(env, ...);
//   QVERIFY2(builds.none(), builds.describe("sign-in"));
// \endcode

#include "boxstore/box.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QThread>
#include <QtGlobal>

namespace testsupport {

class UiThreadBuilds {
public:
    explicit UiThreadBuilds(QStringList leftOut = {}) : _leftOut(std::move(leftOut))
    {
        boxstore::Box::watchBuilds([this](const QString &box) { built(box); });
    }
    ~UiThreadBuilds() { boxstore::Box::watchBuilds({}); }
    UiThreadBuilds(const UiThreadBuilds &) = delete;
    UiThreadBuilds &operator=(const UiThreadBuilds &) = delete;

    bool none() const { return _count == 0; }
    int count() const { return _count; }
    // For a failure message: how many since the last reset, in which boxes,
    // the first one's box first. Valid until the next call.
    const char *describe(const char *step)
    {
        QStringList boxes;
        for (auto at = _byBox.constBegin(); at != _byBox.constEnd(); ++at)
            boxes << QStringLiteral("%1: %2").arg(at.key()).arg(at.value());
        _message = QStringLiteral("%1 built %2 stored records on the UI thread, the first of box %3 (%4)")
                       .arg(QLatin1String(step))
                       .arg(_count)
                       .arg(_first, boxes.join(QStringLiteral(", ")))
                       .toUtf8();
        return _message.constData();
    }
    void reset()
    {
        _count = 0;
        _first.clear();
        _byBox.clear();
    }

private:
    // On the thread that builds: only the UI thread's builds touch the counts.
    void built(const QString &box)
    {
        const QCoreApplication *app = QCoreApplication::instance();
        if (!app || QThread::currentThread() != app->thread() ||
            _leftOut.contains(box, Qt::CaseInsensitive))
            return;
        if (_count++ == 0)
            _first = box;
        ++_byBox[box];
        if (qEnvironmentVariableIsSet("BREVALO_BREAK_AT_UI_BUILD"))
            qFatal("A stored record of box %s was built on the UI thread", qPrintable(box));
    }

    QStringList _leftOut;
    int _count = 0;
    QString _first;
    QMap<QString, int> _byBox;
    QByteArray _message;
};

} // namespace testsupport
