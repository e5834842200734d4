#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

namespace pdf_samples {

// The maker of a template PDF or data file of the PDF samples by its asset path
// ("assets/pdf/annotation_template.pdf"); empty for another path.
std::function<QByteArray()> templateMaker(const QString &path);

} // namespace pdf_samples
