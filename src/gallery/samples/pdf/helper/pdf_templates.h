#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <functional>

namespace pdf_samples {

// The maker of a template PDF or data file of the PDF samples by its asset path
// ("assets/pdf/annotation_template.pdf"); empty for another path.
std::function<QByteArray()> templateMaker(const QString &path);

// The values of the import data files and of the filled export template.
const QList<QPair<QString, QString>> &importDataValues();
const QList<QPair<QString, QString>> &exportTemplateValues();

} // namespace pdf_samples
