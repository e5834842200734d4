/*
 * Lets the user add four fixed annotations to a template PDF and open the result. The state's
 * build lays out a check box and a button; the box writes _flatten, and the button starts a
 * coroutine that reads the template, adds the annotations with the chosen flag and hands the bytes
 * to saveAndOpen.
 */
#include "gallery/samples/pdf/annotations.h"

#include "gallery/samples/pdf/helper/pdf_assets.h"
#include "gallery/samples/pdf/helper/pdf_sample_frame.h"

#include "pdf/pdf_editing.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>

namespace annotations {

namespace {

using namespace pdf;

// A demo value: the author every annotation carries.
const QString kAuthor = QStringLiteral("Lena Holm");

// Shapes come in two forms: the line and the polygon give a list of points and an empty rectangle,
// the ellipse and the rectangle the reverse. Each braced list follows the member order of
// PdfAnnotation, so a change there must be matched here.
std::vector<PdfAnnotation> sampleAnnotations()
{
    PdfAnnotation line{PdfAnnotationKind::Line,
                       {{60, 710}, {187, 710}},
                       {},
                       {0, 0, 255},
                       QStringLiteral("Introduction"),
                       kAuthor,
                       2};
    PdfAnnotation ellipse{PdfAnnotationKind::Ellipse,
                          {},
                          {475, 771, 74, 44},
                          {255, 0, 0},
                          QStringLiteral("Page Number"),
                          kAuthor,
                          2};
    PdfAnnotation rectangle{PdfAnnotationKind::Rectangle,
                            {},
                            {57, 250, 508, 99},
                            {255, 170, 0},
                            QStringLiteral("Usage"),
                            kAuthor,
                            2};
    // Six corners but seven points: the last repeats the first, {129, 356}, so the outline is
    // closed in the data itself.
    PdfAnnotation polygon{PdfAnnotationKind::Polygon,
                          {{129, 356}, {486, 356}, {532, 333}, {486, 310}, {129, 310}, {83, 333}, {129, 356}},
                          {},
                          {255, 0, 0},
                          QStringLiteral("Chapter 1 Conceptual Overview"),
                          kAuthor,
                          2};
    return {line, ellipse, rectangle, polygon};
}

class _AnnotationsPdfState : public pdf_samples::PdfSampleState {
public:
    QWidget *build() override
    {
        pdf_samples::PdfScreen screen = makeScreen();
        screen.addDescription(QStringLiteral("This sample shows how to create annotations such as rectangle, "
                                             "ellipse, polygon, and line in a PDF document. "));
        screen.addGap(10);
        auto *row = new QWidget;
        auto *layout = new QHBoxLayout(row);
        layout->setContentsMargins(0, 0, 0, 0);
        QCheckBox *box = pdf_samples::newCheckBox();
        box->setObjectName(QStringLiteral("flattenAnnotation"));
        // Set before the connection below, so restoring the stored choice does not run the toggled
        // handler.
        box->setChecked(_flatten);
        // The tick in the accent colour on the page's white box. A style sheet for
        // the indicator would take the style's own tick away.
        QPalette accent; // only this role set: the rest comes from the page
        accent.setColor(QPalette::Text, QColor(0x00, 0x74, 0xE3));
        box->setPalette(accent);
        // With the box as context object, the connection ends when the box is destroyed.
        QObject::connect(box, &QCheckBox::toggled, box,
                         [this](bool on) { runAction([this, on] { _flatten = on; }); });
        layout->addWidget(box);
        // Beside its box on the start side in either direction.
        QLabel *label = screen.startLabel(QStringLiteral("Flatten Annotation"));
        // The label is a separate widget, so this link is what relates it to the box.
        label->setBuddy(box);
        layout->addWidget(label, 1);
        screen.addWidget(row);
        screen.addGap(10);
        screen.addButtons({{QStringLiteral("Generate PDF"), [this] { _generatePDF(); }}});
        addStatus(screen);
        return screen.finish(false);
    }

    bool flatten() const { return _flatten; }

private:
    // Static because the coroutine lambda that calls it captures no this.
    static QByteArray _readDocumentData()
    {
        return pdf_samples::readPdfAsset(QStringLiteral("assets/pdf/annotation_template.pdf"));
    }

    void _generatePDF()
    {
        // Copied when the button is pressed, so a later change of the box leaves this run as it
        // was started.
        const bool flatten = _flatten;
        startAction([flatten]() -> QCoro::Task<QString> {
            QByteArray bytes = addAnnotations(_readDocumentData(), 0, sampleAnnotations(), flatten);
            QCoro::Task<QString> save = saveAndOpen(std::move(bytes), QStringLiteral("Annotations.pdf"));
            co_return co_await std::move(save);
        });
    }

    bool _flatten = false;
};

} // namespace

} // namespace annotations

std::unique_ptr<ViewState> AnnotationsPdf::createState() const
{
    return std::make_unique<annotations::_AnnotationsPdfState>();
}
