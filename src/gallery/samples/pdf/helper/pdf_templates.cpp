#include "gallery/samples/pdf/helper/pdf_templates.h"

#include "gallery/samples/pdf/header_and_footer.h"

#include <QHash>

namespace pdf_samples {

std::function<QByteArray()> templateMaker(const QString &path)
{
    static const QHash<QString, std::function<QByteArray()>> table{
        {QStringLiteral("assets/pdf/pdf_succinctly.pdf"), [] { return header_and_footer::makeBook(); }},
    };
    return table.value(path);
}

} // namespace pdf_samples
