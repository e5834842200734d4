#include "app/helpers/functions.h"

#include <QRegularExpression>

namespace functions {

namespace {

QString stripTags(const QString &text, const QString &lineBreak)
{
    static const QRegularExpression tag(QStringLiteral(R"(<(?!br\s*/?>)[^>]*>)"));
    QString result = text;
    result.remove(tag);
    return result.replace(QStringLiteral("<br>"), lineBreak);
}

QString moduleName(int moduleId)
{
    switch (moduleId) {
    case 1:
        return QStringLiteral("Dashboard");
    case 12:
        return QStringLiteral("Location Reporting");
    case 18:
        return QStringLiteral("Advanced Reporting");
    default:
        return QStringLiteral("None");
    }
}

QString frequencyName(int specialType)
{
    switch (specialType) {
    case 1:
        return QStringLiteral("Scheduled");
    case 2:
        return QStringLiteral("On Demand");
    default:
        return QStringLiteral("None");
    }
}

} // namespace

QString removeHtmlTags(const QString &text)
{
    return stripTags(text, QStringLiteral("\n"));
}

QString removeAllHtmlTags(const QString &text)
{
    return stripTags(text, QStringLiteral(" "));
}

QString replaceString(const QString &text)
{
    QString result = text;
    return result.replace(QStringLiteral("| "), QStringLiteral("\n"));
}

QString getPageTitle(int moduleId, int specialType)
{
    return moduleName(moduleId) + QStringLiteral(" / ") + frequencyName(specialType);
}

} // namespace functions
