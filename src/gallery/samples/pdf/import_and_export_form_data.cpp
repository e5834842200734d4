/*
 * Builds the screen that fills a PDF form from an XFDF, JSON or XML data file, or shows a filled
 * form's values in one of those formats. The option groups write the chosen format and direction
 * into the state's fields, and the buttons act on those fields when pressed. Viewing a template
 * and importing both end in a PDF passed to saveAndOpen, while exporting ends in a dialog and
 * saves no file.
 */
#include "gallery/samples/pdf/import_and_export_form_data.h"

#include "gallery/samples/pdf/helper/pdf_assets.h"
#include "gallery/samples/pdf/helper/pdf_sample_frame.h"

#include "pdf/pdf_form.h"

#include <QPointer>
#include <QPushButton>

namespace import_and_export_form_data {

namespace {

using namespace pdf;

class _ImportAndExportFormDataState : public pdf_samples::PdfSampleState {
public:
    QWidget *build() override
    {
        pdf_samples::PdfScreen screen = makeScreen();
        screen.addDescription(
            QStringLiteral("This sample shows how to import or export form data from the PDF "
                           "document. It supports XFDF, FDF, XML, and JSON format for import and "
                           "export."));
        screen.addGap(20);
        // The position of each label is the index _dataTypeChanged maps: 0 for XFDF, 1 for JSON, 2
        // for XML. Moving or adding a label means changing that mapping as well.
        screen.addOptionGroup(QStringLiteral("Choose the data type for import or export:"),
                              {QStringLiteral("XFDF"), QStringLiteral("JSON"), QStringLiteral("XML")},
                              _dataTypeIndex, [this](int index) { _dataTypeChanged(index); });
        screen.addGap(20);
        screen.addOptionGroup(QStringLiteral("Select import or export:"),
                              {QStringLiteral("Import"), QStringLiteral("Export")}, _processIndex,
                              [this](int index) { _processChanged(index); });
        screen.addGap(20);
        // back() takes the last button of the row, so the process button has to stay last in this
        // list, or _processChanged would rename another one. Its label comes from _buttonText, so
        // a rebuilt screen shows the current choice.
        _processButton = screen
                             .addButtons({{QStringLiteral("View Template"), [this] { _viewTemplate(); }},
                                          {_buttonText, [this] { _processData(); }}},
                                         30)
                             .back();
        addStatus(screen);
        return screen.finish(true);
    }

private:
    // The options show the choices, and the process button is named anew:
    // the screen stays as it is.
    void _dataTypeChanged(int index)
    {
        // Format and extension change together, because the format drives the conversion while the
        // extension picks the data file and titles the export dialog. An index other than 0 or 1
        // falls through to XML.
        runAction([this, index] {
            _dataTypeIndex = index;
            _dataFormat = index == 0   ? PdfFormDataFormat::Xfdf
                          : index == 1 ? PdfFormDataFormat::Json
                                       : PdfFormDataFormat::Xml;
            _fileExtension = index == 0   ? QStringLiteral("xfdf")
                             : index == 1 ? QStringLiteral("json")
                                          : QStringLiteral("xml");
        });
    }

    void _processChanged(int index)
    {
        runAction([this, index] {
            _processIndex = index;
            _buttonText =
                index != 0 ? QStringLiteral("Export Form Data") : QStringLiteral("Import Form Data");
            // The QPointer is null before build() and again once the button is destroyed; the
            // fields are still updated then.
            if (_processButton)
                _processButton->setText(_buttonText);
        });
    }

    static QByteArray _readDocumentData(const QString &name)
    {
        return pdf_samples::readPdfAsset(QStringLiteral("assets/pdf/") + name);
    }

    void _viewTemplate()
    {
        const QString name =
            _processIndex != 0 ? QStringLiteral("export_template.pdf") : QStringLiteral("form_template.pdf");
        startAction([name]() -> QCoro::Task<QString> {
            QCoro::Task<QString> save =
                saveAndOpen(_readDocumentData(name), QStringLiteral("form_template.pdf"));
            co_return co_await std::move(save);
        });
    }

    void _processData()
    {
        if (_processIndex != 0)
            _exportData();
        else
            _importData();
    }

    void _importData()
    {
        // Both values are copied at the press, so the data file read and the format it is parsed
        // as stay a matching pair if the choice changes later. With JSON chosen, the file is
        // "import_data.json".
        const PdfFormDataFormat format = _dataFormat;
        const QString extension = _fileExtension;
        startAction([format, extension]() -> QCoro::Task<QString> {
            const QByteArray document = _readDocumentData(QStringLiteral("form_template.pdf"));
            const QByteArray data = _readDocumentData(QStringLiteral("import_data.") + extension);
            // The import finishes before the save starts, so a failure here means no
            // "form_import.pdf" is written.
            QByteArray bytes = importFormData(document, data, format);
            QCoro::Task<QString> save = saveAndOpen(std::move(bytes), QStringLiteral("form_import.pdf"));
            co_return co_await std::move(save);
        });
    }

    void _exportData()
    {
        startAction([this]() -> QCoro::Task<QString> {
            // The format is read from the state when the action runs. Nothing is awaited between
            // this and the dialog, so the title and the data belong to the same choice.
            const QByteArray data =
                exportFormData(_readDocumentData(QStringLiteral("export_template.pdf")), _dataFormat);
            _showDialog(QString::fromUtf8(data));
            co_return QString();
        });
    }

    void _showDialog(const QString &text)
    {
        pdf_samples::showResultDialog(view(), _fileExtension.toUpper() + QStringLiteral(" Data"), text);
    }

    // The starting values must agree with each other: index 2 goes with Xml and "xml" below, and
    // process index 0 goes with the import label.
    int _dataTypeIndex = 2;
    int _processIndex = 0;
    QString _buttonText = QStringLiteral("Import Form Data");
    QPointer<QPushButton> _processButton;
    PdfFormDataFormat _dataFormat = PdfFormDataFormat::Xml;
    QString _fileExtension = QStringLiteral("xml");
};

} // namespace

} // namespace import_and_export_form_data

std::unique_ptr<ViewState> ImportAndExportFormData::createState() const
{
    return std::make_unique<import_and_export_form_data::_ImportAndExportFormDataState>();
}
