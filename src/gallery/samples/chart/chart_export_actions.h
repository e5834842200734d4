#pragma once

#include <QCoroTask>
#include <QPointer>
#include <QString>

class FloatingMessage;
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
// Each message says what happened once it has happened: success only after the
// file is written, "Export failed: ..." otherwise. A press while an export runs
// is ignored; after a failure the next press tries again. A view closed while an
// export runs is left alone.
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
    void exportImage();
    void exportPdf();
    bool exporting() const { return _exporting; }

private:
    QByteArray readImageData() const;
    QCoro::Task<> renderImage(QPointer<SampleView> guard);
    QCoro::Task<> renderPdf(QPointer<SampleView> guard);
    void failed(const std::exception &error);
    void showMessage(const QString &text, int durationMs);

    ViewState &_state;
    QString _chartKey;
    Files _files;
    QPointer<QWidget> _screen;
    QPointer<FloatingMessage> _message;
    bool _exporting = false;
};
