#pragma once

#include "gallery/model/sample_view.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

// "certificate": a certificate of course completion for the name, course and
// date on the screen; "Certificate.pdf".
class CourseCompletionCertificatePdf : public SampleView {
    Q_OBJECT
public:
    using SampleView::SampleView;

protected:
    std::unique_ptr<ViewState> createState() const override;
};

namespace certificate {

// The certificate for a name, a course and a date, a document made at created;
// and, for each of its texts with characters no installed font has (drawn as
// boxes), a note for the status line. The same texts and moment give the same
// file whatever was made before. Throws pdf::PdfError when it cannot be made.
struct Certificate {
    QByteArray document;
    QStringList undrawn;
};
Certificate makeCertificate(const QString &name, const QString &course, const QString &date,
                            const QDateTime &created);

} // namespace certificate
