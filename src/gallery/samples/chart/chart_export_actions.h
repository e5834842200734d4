#pragma once

#include <QCoroTask>
#include <QPointer>
#include <QString>

class FloatingMessage;
class QImage;
class QThreadPool;
class QWidget;
class SampleView;
class ViewState;

// The two exports of the chart export samples. The chart is found by its key
// and drawn at pixel ratio 3: as a PNG written into the documents folder and
// shown on a page of its own, or as a one-page PDF of that picture handed to
// FileSaveHelper::saveAndLaunchFile, which writes and opens it.
//
//     _export = std::make_unique<ChartExportActions>(*this, _chartKey,
//         ChartExportActions::Files{"chart.png", "chart.pdf"});
//     _export->attach(screen); // in every build
//     connect(button, &QToolButton::clicked, [this] { _export->exportImage(); });
//
// The chart is drawn on the UI thread (widgets are drawn there only); the PNG
// encoding and the PDF are made on a worker of their own, so the window paints
// and answers while they are made. The PDF export's "being exported" message is
// painted before the chart is drawn.
//
// The image export says so at the press, as the PDF export says it has begun; a
// failure then takes that message back and is shown as the view's failure
// message, which stays until a later export goes well. The PDF export's success
// comes once the file is written; a PDF written but not opened says so until read. A press while an export
// runs is ignored; after a failure the next press tries again. A view closed while an export runs is left
// alone: no page, message or PDF follows (a PNG being made is still written).
class ChartExportActions {
public:
    struct Files {
        QString image; // in the documents folder
        QString pdf;   // in the support folder, then opened
    };

    static constexpr double kPixelRatio = 3.0;

    ChartExportActions(ViewState &state, QString chartKey, Files files);

    // The screen the messages float over and the picture page opens on.
    void attach(QWidget *screen);
    // opener: the control that asked, which gets the focus back when the
    // picture's page closes.
    void exportImage(QWidget *opener = nullptr);
    void exportPdf();
    bool exporting() const { return _exporting; }

    // The one thread the files are made on; not Qt's global pool, which Qt
    // paints with. Tests hold it to look at a sample while its export works.
    static QThreadPool &workers();

private:
    // The chart drawn at kPixelRatio; throws when it is not on the screen.
    QImage grabChart() const;
    QCoro::Task<> renderImage(QPointer<SampleView> guard);
    QCoro::Task<> renderPdf(QPointer<SampleView> guard);
    // Ends the export that succeeded; an earlier failure no longer holds.
    void succeeded(SampleView &view);
    void showMessage(const QString &text, int durationMs);

    ViewState &_state;
    QString _chartKey;
    Files _files;
    QPointer<QWidget> _screen;
    QPointer<FloatingMessage> _message;
    QPointer<QWidget> _opener;
    bool _exporting = false;
};
