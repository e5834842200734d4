#pragma once

// Counts the stored records read on the UI thread, for tests that hold that
// the UI thread reads no whole store: after a restart nothing is built, and
// building thousands there held the window for seconds, as does walking
// their stored bytes for an index. Counted wherever a stored record is read:
// a box's read (it builds a stored record on its first read), and a read
// ahead of its unbuilt records, built or walked, which belongs on the app's
// worker (records read there are not counted). The first one's box is named,
// and with BREVALO_BREAK_AT_UI_READ set the first one aborts the test where
// it is read, for a debugger to show who read it. Boxes of a size of their
// own (the app's settings, say) may be left out by name.
//
// \code
//   testsupport::UiThreadReads reads;
//   signIn(env, ...);
//   QVERIFY2(reads.none(), reads.describe("sign-in"));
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

class UiThreadReads {
public:
    explicit UiThreadReads(QStringList leftOut = {}) : _leftOut(std::move(leftOut))
    {
        boxstore::Box::watchStoredReads([this](const QString &box) { read(box); });
    }
    ~UiThreadReads() { boxstore::Box::watchStoredReads({}); }
    UiThreadReads(const UiThreadReads &) = delete;
    UiThreadReads &operator=(const UiThreadReads &) = delete;

    bool none() const { return _count == 0; }
    int count() const { return _count; }
    // For a failure message: how many since the last reset, in which boxes,
    // the first one's box first. Valid until the next call.
    const char *describe(const char *step)
    {
        QStringList boxes;
        for (auto at = _byBox.constBegin(); at != _byBox.constEnd(); ++at)
            boxes << QStringLiteral("%1: %2").arg(at.key()).arg(at.value());
        _message = QStringLiteral("%1 read %2 stored records on the UI thread, the first of box %3 (%4)")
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
    // On the thread that reads: only the UI thread's reads touch the counts.
    void read(const QString &box)
    {
        const QCoreApplication *app = QCoreApplication::instance();
        if (!app || QThread::currentThread() != app->thread() || _leftOut.contains(box, Qt::CaseInsensitive))
            return;
        if (_count++ == 0)
            _first = box;
        ++_byBox[box];
        if (qEnvironmentVariableIsSet("BREVALO_BREAK_AT_UI_READ"))
            qFatal("A stored record of box %s was read on the UI thread", qPrintable(box));
    }

    QStringList _leftOut;
    int _count = 0;
    QString _first;
    QMap<QString, int> _byBox;
    QByteArray _message;
};

} // namespace testsupport
