#include "gallery/samples/chart/chart_export_actions.h"

#include "gallery/model/sample_view.h"
#include "gallery/samples/chart/floating_message.h"
#include "gallery/samples/focus_frame.h"
#include "gallery/samples/pdf/helper/save_file_mobile.h"

#include "charts/core/chart_export.h"
#include "charts/core/chart_view.h"

#include <QCoroFuture>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QThreadPool>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

#include <stdexcept>

namespace {

const QString kImageExported = QStringLiteral("Chart has been exported as PNG image");

// The picture's page holds the keyboard: Tab and Shift+Tab stay on its one
// control, never on the sample's controls it covers.
class ImagePage : public QWidget {
public:
    using QWidget::QWidget;
    QPointer<QWidget> back;

protected:
    bool focusNextPrevChild(bool) override
    {
        if (back)
            back->setFocus(Qt::TabFocusReason);
        return true;
    }
};

// The page the exported picture opens on: a bar with a back control over the
// picture, centred on white. It opens with the focus on back, which closes it
// and gives the focus back to the control that asked for the picture.
QWidget *imagePage(QWidget *host, QImage image, QPointer<QWidget> opener)
{
    auto *page = new ImagePage(host);
    page->setObjectName(QStringLiteral("exportedImagePage"));
    page->setAutoFillBackground(true);
    QPalette palette = page->palette();
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::WindowText, Qt::black);
    page->setPalette(palette);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *bar = new QHBoxLayout;
    QToolButton *back = focus_frame::toolButton(QColor::fromRgba(0xFF0074E3));
    page->back = back;
    back->setObjectName(QStringLiteral("backButton"));
    back->setArrowType(page->layoutDirection() == Qt::RightToLeft ? Qt::RightArrow : Qt::LeftArrow);
    back->setAutoRaise(true);
    // An arrow alone says nothing to a screen reader or to a pointer resting on it.
    back->setToolTip(QStringLiteral("Back"));
    back->setAccessibleName(back->toolTip());
    QObject::connect(back, &QToolButton::clicked, page, [page, opener] {
        if (opener && opener->isVisible())
            opener->setFocus(Qt::OtherFocusReason);
        page->deleteLater();
    });
    bar->addWidget(back);
    bar->addStretch(1);
    layout->addLayout(bar);
    auto *picture = new QLabel;
    picture->setObjectName(QStringLiteral("exportedImage"));
    picture->setAlignment(Qt::AlignCenter);
    // At the chart's own size.
    image.setDevicePixelRatio(ChartExportActions::kPixelRatio);
    picture->setPixmap(QPixmap::fromImage(image));
    layout->addWidget(picture, 1);
    page->setGeometry(host->rect());
    page->show();
    page->raise();
    back->setFocus(Qt::OtherFocusReason);
    return page;
}

} // namespace

ChartExportActions::ChartExportActions(ViewState &state, QString chartKey, Files files)
    : _state(state), _chartKey(std::move(chartKey)), _files(std::move(files))
{
}

void ChartExportActions::attach(QWidget *screen)
{
    _screen = screen;
    _message = screen ? new FloatingMessage(screen) : nullptr;
}

QThreadPool &ChartExportActions::workers()
{
    struct Worker : QThreadPool {
        Worker() { setMaxThreadCount(1); }
    };
    static Worker worker;
    return worker;
}

QImage ChartExportActions::grabChart() const
{
    const charts::ChartView *chart = charts::ChartView::findByKey(_chartKey);
    if (!chart)
        throw std::runtime_error("the chart is not on the screen");
    QImage picture = chart->toImage(kPixelRatio);
    if (picture.isNull())
        throw std::runtime_error("the chart could not be drawn");
    return picture;
}

void ChartExportActions::exportImage(QWidget *opener)
{
    if (_exporting)
        return;
    _exporting = true;
    _opener = opener;
    // Told at the press, painted before the chart is drawn; a failure takes it back.
    showMessage(kImageExported, 100);
    if (_message)
        _message->repaint();
    QCoro::Task<> task = renderImage(QPointer<SampleView>(_state.view()));
    _state.runTask(std::move(task));
}

void ChartExportActions::exportPdf()
{
    if (_exporting)
        return;
    _exporting = true;
    showMessage(QStringLiteral("Chart is being exported as PDF document"), 2000);
    // Painted now: drawing the chart holds the window for a moment.
    if (_message)
        _message->repaint();
    QCoro::Task<> task = renderPdf(QPointer<SampleView>(_state.view()));
    _state.runTask(std::move(task));
}

// The PNG replaces the last one of its name; the page shows what was written.
// A failure goes on to the view's boundary, which shows it until read.
QCoro::Task<> ChartExportActions::renderImage(QPointer<SampleView> guard)
{
    const QString fileName = _files.image; // this is gone with the view
    QImage written;
    try {
        QFuture<QByteArray> encoding = QtConcurrent::run(&workers(), charts::imageToPng, grabChart());
        const QByteArray bytes = co_await encoding;
        if (bytes.isEmpty())
            throw std::runtime_error("the picture could not be encoded");
        QCoro::Task<QString> save = FileSaveHelper::saveFile(bytes, fileName, SaveFolder::Documents);
        const QString path = co_await std::move(save);
        if (!guard || !_state.mounted())
            co_return;
        // Read back from the file just written (never a cached decode).
        QFuture<QImage> reading = QtConcurrent::run(&workers(), [path] { return QImage(path); });
        written = co_await reading;
    } catch (...) {
        if (guard && _state.mounted()) {
            _exporting = false;
            if (_message && _message->shownText() == kImageExported)
                _message->dismiss();
        }
        throw;
    }
    if (!guard || !_state.mounted())
        co_return;
    succeeded(*guard);
    if (_screen)
        imagePage(_screen, written, _opener);
}

// A one-page PDF exactly the image's pixel size, without margins.
QCoro::Task<> ChartExportActions::renderPdf(QPointer<SampleView> guard)
{
    const QString fileName = _files.pdf;
    try {
        QFuture<QByteArray> making = QtConcurrent::run(&workers(), charts::imageToPdf, grabChart());
        const QByteArray document = co_await making;
        // Closed while the document was made: nothing is saved.
        if (!guard || !_state.mounted())
            co_return;
        if (document.isEmpty())
            throw std::runtime_error("the PDF document could not be made");
        QCoro::Task<> save = FileSaveHelper::saveAndLaunchFile(document, fileName);
        co_await std::move(save);
    } catch (const FileNotOpenedError &unopened) {
        // Written, only not shown: not a failed export.
        if (guard && _state.mounted()) {
            succeeded(*guard);
            // Stays until read, as the PDF samples keep theirs.
            showMessage(QString::fromUtf8(unopened.what()) + QLatin1Char('.'), FloatingMessage::kUntilRead);
        }
        co_return;
    } catch (...) {
        if (guard && _state.mounted())
            _exporting = false;
        throw;
    }
    if (!guard || !_state.mounted())
        co_return;
    succeeded(*guard);
    showMessage(QStringLiteral("Chart has been exported as PDF document."), 200);
}

void ChartExportActions::succeeded(SampleView &view)
{
    _exporting = false;
    view.clearFailure();
}

// Replaces the message shown now, if any.
void ChartExportActions::showMessage(const QString &text, int durationMs)
{
    if (_message)
        _message->showMessage(text, durationMs);
}
