/*
 * Tests the one SampleModel that all sample views share: when it is made, its starting values, and
 * how it keeps and calls listeners. The model outlives the views and the test functions, so order
 * matters: the registry builder is installed first, and the next test makes the model. Each test
 * that changes the theme or adds listeners undoes it, because later tests see the same object.
 */
#include "gallery/model/model.h"
#include "gallery/model/sample_view.h"
#include "support/test_case.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPalette>
#include <QtTest>

namespace {

// Runs over the whole process and is never reset, so the expected value of 1 covers every earlier
// use of the model too.
int registryBuilds = 0;

struct CountingListener : SampleModel::Listener {
    int calls = 0;
    // Optional; runs after the call is counted, so a listener that changes the list during a
    // notification has still recorded its own call.
    std::function<void()> onCall;
    void sampleModelChanged() override
    {
        ++calls;
        if (onCall)
            onCall();
    }
};

// A report-style view on the base: it only takes the shared model.
class ReportState : public SampleViewState {
public:
    QWidget *build() override { return new QLabel(QStringLiteral("report")); }
};

class ReportView : public SampleView {
public:
    using SampleView::SampleView;

protected:
    std::unique_ptr<ViewState> createState() const override { return std::make_unique<ReportState>(); }
};

} // namespace

class TestSampleModel : public testsupport::TestCase {
    Q_OBJECT
private slots:
    // Qt Test runs this slot once, ahead of the others. If something had already made the model,
    // the builder would come too late to be counted.
    void initTestCase()
    {
        // Installed before anything makes the model, as the gallery does at start.
        QVERIFY(!SampleModel::hasInstance());
        SampleModel::setRegistryBuilder([] { ++registryBuilds; });
    }

    void twoViewsOneAfterTheOtherMakeTheModelAndTheRegistryOnce()
    {
        auto first = std::make_unique<ReportView>(QStringLiteral("annual"));
        first->ensureBuilt();
        QVERIFY(SampleModel::hasInstance());
        // The first view is gone before the second is made, so the model can't have been kept
        // alive by a view.
        first.reset();
        auto second = std::make_unique<ReportView>(QStringLiteral("monthly"));
        second->ensureBuilt();
        auto *secondState = static_cast<SampleViewState *>(second->state());

        QCOMPARE(registryBuilds, 1);
        QCOMPARE(secondState->model, &SampleModel::instance());
        QVERIFY(secondState->isCardView);
    }

    void startsWithTheFixedLocaleDirectionAndColours()
    {
        const SampleModel &model = SampleModel::instance();
        QCOMPARE(model.locale().language(), QLocale::Arabic);
        QCOMPARE(model.locale().territory(), QLocale::UnitedArabEmirates);
        QCOMPARE(model.textDirection(), Qt::RightToLeft);
        // The application's theme, so samples that take colours from it can.
        QVERIFY(model.themeData().has_value());
        QCOMPARE(*model.themeData(), QGuiApplication::palette());
        // Compared as alpha, red, green, blue, so the leading FF also demands full opacity.
        QCOMPARE(model.accentColor().rgba(), 0xFF0074E3u);
        QCOMPARE(model.textColor().rgba(), 0xFF333333u);
        QCOMPARE(model.thirdColor(), QColor(Qt::black));
        QCOMPARE(model.fourthColor(), QColor(Qt::white));
        QCOMPARE(model.fifthColor(), QColor(Qt::white));
        for (int i = 0; i < SampleModel::furtherFlagCount; ++i)
            QVERIFY(!model.furtherFlag(i));
    }

    void theFrameSwitchesTheTheme()
    {
        SampleModel &model = SampleModel::instance();
        // A copy, so it still holds the old palette after setThemeData and can be put back at the
        // end.
        const QPalette before = *model.themeData();
        QPalette dark;
        dark.setColor(QPalette::Window, Qt::black);
        dark.setColor(QPalette::WindowText, Qt::white);
        model.setThemeData(dark);
        QCOMPARE(model.themeData()->color(QPalette::WindowText), QColor(Qt::white));
        model.setThemeData(before);
    }
    void disposeSetsTheFlagBackToTrue()
    {
        SampleModel &model = SampleModel::instance();
        ReportView view(QStringLiteral("operator"));
        view.ensureBuilt();
        // Turned off first, so that a true value afterwards can only come from dispose(). The view
        // must be built by then, since the state is what gets disposed.
        model.setFirstFlag(false);
        view.dispose();
        QVERIFY(model.firstFlag());
    }

    void sameListenerIsKeptOnce()
    {
        SampleModel &model = SampleModel::instance();
        CountingListener listener;
        model.addListener(&listener);
        model.addListener(&listener);
        QCOMPARE(model.listenerCount(), 1);
        model.notifyListeners();
        QCOMPARE(listener.calls, 1);
        // One removal undoes both additions, since the second one added nothing.
        model.removeListener(&listener);
        QCOMPARE(model.listenerCount(), 0);
    }

    void removingAnAbsentListenerChangesNothing()
    {
        SampleModel &model = SampleModel::instance();
        CountingListener kept;
        CountingListener absent;
        model.addListener(&kept);
        model.removeListener(&absent);
        // Null is accepted and treated like a listener that was never added.
        model.removeListener(nullptr);
        QCOMPARE(model.listenerCount(), 1);
        QVERIFY(model.hasListener(&kept));
        // The listener lives on the stack and the model does not, so leaving it registered would
        // leave a dangling pointer for the next test.
        model.removeListener(&kept);
    }

    void aListenerRemovedWhileNotifiedIsNotCalledAfterwards()
    {
        SampleModel &model = SampleModel::instance();
        CountingListener first;
        CountingListener second;
        // Works because listeners are called in the order they were added: first runs, takes
        // second out of the list in mid-notification, and second must then be skipped although it
        // was registered when the round began.
        first.onCall = [&] { model.removeListener(&second); };
        model.addListener(&first);
        model.addListener(&second);
        model.notifyListeners();
        QCOMPARE(first.calls, 1);
        QCOMPARE(second.calls, 0);
        model.removeListener(&first);
    }
};

QTEST_MAIN(TestSampleModel)
#include "test_sample_model.moc"
