#include "pdf/pdf_qpdf.h"

#include "pdf/pdf_font.h"
#include "pdf/pdf_graphics.h"

#include <qpdf/Buffer.hh>
#include <qpdf/BufferInputSource.hh>

#include <cstring>

namespace pdf::qpdf_helpers {

QPDFObjectHandle name(const std::string &value)
{
    return QPDFObjectHandle::newName(value);
}

QPDFObjectHandle real(double value)
{
    return QPDFObjectHandle::parse(pdfNumber(value).toStdString());
}

QPDFObjectHandle rect(double left, double bottom, double right, double top)
{
    auto array = QPDFObjectHandle::newArray();
    for (const double value : {left, bottom, right, top})
        array.appendItem(real(value));
    return array;
}

std::unique_ptr<QPDF> open(const QByteArray &bytes, const QString &password)
{
    auto document = std::make_unique<QPDF>();
    document->setSuppressWarnings(true);
    // The input source owns its copy of the bytes for the document's life.
    auto *buffer = new Buffer(size_t(bytes.size()));
    if (!bytes.isEmpty())
        std::memcpy(buffer->getBuffer(), bytes.constData(), size_t(bytes.size()));
    auto source = std::make_shared<BufferInputSource>("document", buffer, true);
    const QByteArray secret = password.toUtf8();
    try {
        document->processInputSource(source, password.isEmpty() ? nullptr : secret.constData());
    } catch (const std::exception &error) {
        throw PdfError(std::string("the document cannot be read: ") + error.what());
    }
    return document;
}

QByteArray takeBuffer(QPDFWriter &writer)
{
    std::shared_ptr<Buffer> buffer = writer.getBufferSharedPointer();
    return QByteArray(reinterpret_cast<const char *>(buffer->getBuffer()), qsizetype(buffer->getSize()));
}

QByteArray write(QPDF &document)
{
    try {
        QPDFWriter writer(document);
        writer.setOutputMemory();
        // The identifier from the content, not the clock: the same document, the
        // same file (qpdf keeps an encrypted input's encryption, whose identifier
        // must come first).
        writer.setDeterministicID(!document.isEncrypted());
        writer.write();
        return takeBuffer(writer);
    } catch (const std::exception &error) {
        throw PdfError(std::string("the document cannot be written: ") + error.what());
    }
}

} // namespace pdf::qpdf_helpers
