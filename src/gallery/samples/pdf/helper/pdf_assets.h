#pragma once

#include <QByteArray>
#include <QString>

namespace pdf_samples {

// The bytes of an asset of the PDF samples by its bundle path: the template
// PDFs ("assets/pdf/form_template.pdf"), the data files, the certificate, the
// font ("assets/fonts/Roboto-Regular.ttf") and the pictures ("images/pdf/cover.jpg").
// The templates and pictures are the project's own, made by code on first use
// and kept for the process; the font comes from Debian's fonts-roboto.
// Throws std::runtime_error for an unknown path.
QByteArray readPdfAsset(const QString &path);

} // namespace pdf_samples
