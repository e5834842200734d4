#pragma once

#include <QCoroTask>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <exception>
#include <functional>
#include <memory>

class QLabel;
class QVBoxLayout;
class SampleModel;
class SampleView;

// The state of a stateful view: made when the view is first built, it runs
// initState once, build on the first show and on every rebuild, and dispose once
// when the view leaves the screen. Everything it does runs at the view's boundary
// (SampleView::runGuarded): an exception leaves the screen as it was and shows a
// failure message; it never reaches the event loop.
//
//     class _MyChartState : public SampleViewState {
//         void initState() override { _data = makeData(); SampleViewState::initState(); }
//         QWidget *build() override { return makeChart(_data); }
//     };
class ViewState {
public:
    virtual ~ViewState();

    virtual void initState() {}
    // The view's content for the current state: a new widget, or the one returned
    // by the previous build to keep it. The view owns what it is given.
    virtual QWidget *build() = 0;
    // Stops timers and releases lists; the state is not built again afterwards.
    virtual void dispose() {}

    SampleView *view() const { return _view; }
    // Between initState and dispose.
    bool mounted() const { return _mounted; }

    // Runs change and asks the view for a rebuild on the next turn of the event
    // loop. Does nothing once disposed. When change throws, nothing is rebuilt.
    void setState(const std::function<void()> &change = {});
    // Runs a control's handler, a timer's tick or a callback at the boundary;
    // false when it failed (or the state is disposed).
    bool runAction(const std::function<void()> &action);
    // Runs an asynchronous step (a file save, a picture load); its failure is
    // shown like an action's. Nothing is reported once the view is gone.
    void runTask(QCoro::Task<> task);

private:
    friend class SampleView;
    SampleView *_view = nullptr;
    bool _mounted = false;
};

// The state base of the gallery samples and of the report views that share the
// gallery's model: initState sets model and isCardView, dispose sets the model's
// flag back to true.
class SampleViewState : public ViewState {
public:
    void initState() override;
    void dispose() override;

    // The shared model; null until initState.
    SampleModel *model = nullptr;
    // True from initState on: every sample shows its compact form.
    bool isCardView = false;
};

// A stateful view that carries the key it was made with and creates its own
// state. The state is made and built on the first show (or ensureBuilt), rebuilt
// on request, and disposed when the view is disposed or deleted.
class SampleView : public QWidget {
    Q_OBJECT
public:
    explicit SampleView(QString key, QWidget *parent = nullptr);
    ~SampleView() override;

    const QString &key() const { return _key; }
    ViewState *state() const { return _state.get(); }
    // What the last successful build returned.
    QWidget *content() const { return _content; }

    // Makes the state, runs initState and the first build; later calls do nothing.
    void ensureBuilt();
    // Builds now. A build that throws keeps the current content.
    void rebuild();
    // Builds on the next turn of the event loop; several requests make one build.
    void scheduleRebuild();
    bool rebuildPending() const { return _rebuildPending; }
    // Runs the state's dispose once; the view shows nothing afterwards.
    void dispose();
    bool isDisposed() const { return _disposed; }

    // Runs action; an exception is logged and shown as the failure message,
    // and false returned. Never throws.
    bool runGuarded(const std::function<void()> &action);
    // Shows message (plain text) below the content until the next build: in
    // the content's failure room where it has one (scrolled into sight),
    // else at the view's foot.
    void showFailure(const QString &message);
    // Takes the failure message away (a later step went well).
    void clearFailure();
    // The failure shown now; empty when none.
    QString failureMessage() const;
    // The message a failure is shown with: an exception's own text.
    static QString describeFailure(const std::exception_ptr &failure);

    // The object name of a content's failure room: a hidden, empty widget with
    // a box layout, in the flow of a content that scrolls. Shown at the view's foot,
    // the failure shortened the scrolled view and cut the button at its end
    // that had just been pressed; in the flow it moves and hides nothing
    // above it.
    static constexpr const char *kFailureRoom = "sampleFailureRoom";

signals:
    // After every successful build.
    void built();
    void failed(const QString &message);
    // The failure shown was taken away (a later step went well, or a new build).
    void failureCleared();

protected:
    virtual std::unique_ptr<ViewState> createState() const = 0;
    void showEvent(QShowEvent *event) override;

private:
    // The failure label back at the view's foot, before its room goes with the content.
    void takeFailureBack();
    // Scrolls a content that scrolls until the failure in its room is in sight
    // (at a narrow or low window it stood below the fold, unseen).
    void bringFailureIntoView();

    QString _key;
    std::unique_ptr<ViewState> _state;
    QPointer<QWidget> _content;
    QVBoxLayout *_layout = nullptr;
    QLabel *_failure = nullptr;
    bool _initFailed = false;
    bool _rebuildPending = false;
    bool _disposed = false;
};
