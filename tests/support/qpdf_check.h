#pragma once

// qpdf's own check of a document (what `qpdf --check` runs, through libqpdf):
// its structure, cross-reference table, every object and every page's content
// streams. Include only in test programs compiled with GCC (QPDF_MATCHING).

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <qpdf/QPDFJob.hh>
#include <qpdf/QPDFLogger.hh>

#include <exception>
#include <sstream>

namespace testsupport {

// True when qpdf finds neither error nor warning; report says what it found.
inline bool qpdfCheckPasses(const QByteArray &document, QString &report)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("checked.pdf"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(document) != document.size()) {
        report = QStringLiteral("the document cannot be written for the check");
        return false;
    }
    file.close();
    const QByteArray name = path.toLocal8Bit();
    const char *const argv[] = {"qpdf", "--check", name.constData(), nullptr};
    std::ostringstream out, errors;
    try {
        QPDFJob job;
        auto logger = QPDFLogger::create();
        logger->setOutputStreams(&out, &errors);
        job.setLogger(logger);
        job.initializeFromArgv(argv);
        job.run();
        report = QString::fromStdString(out.str() + errors.str());
        return job.getExitCode() == 0;
    } catch (const std::exception &error) {
        report = QString::fromStdString(out.str() + errors.str()) + QString::fromUtf8(error.what());
        return false;
    }
}

} // namespace testsupport
