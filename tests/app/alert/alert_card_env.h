#pragma once

// Alerts as the server sends them with a chart and attachments, and the
// attachment answers, for the tests of the alert card, the attachments
// viewer and the full-screen chart.

#include "app/alert/alert_env.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>

namespace alerttest {

// The widget kinds by the server's number: a column chart, a gauge, HTML.
inline constexpr int kColumnChart = 21;
inline constexpr int kGauge = 9;
inline constexpr int kHtml = 7;

inline boost::json::object chartWidget(int kind = kColumnChart, bool status = true)
{
    boost::json::array rows;
    for (int day = 1; day <= 7; ++day)
        rows.push_back({{"date", "2026-12-0" + std::to_string(day)},
                        {"day_total", 500.0 + 40 * day},
                        {"night_total", 200.0 + 15 * day},
                        {"value", 40 + day},
                        {"min", 0},
                        {"max", 100}});
    return {{"title", "Chiller 2 - day and night usage"},
            {"status", status},
            {"basic_widget_id", kind},
            {"basic_widget_group_id", 5},
            {"y_label", "kWh"},
            {"graphs",
             boost::json::array{{{"valueField", "day_total"}, {"title", "Day"}, {"color", "#3366CC"}},
                                {{"valueField", "night_total"}, {"title", "Night"}, {"color", "#DC3912"}}}},
            {"chart_data", rows}};
}

// An alert of user 1 with a column chart, an image and a PDF attachment and
// every ticket right.
inline boost::json::object cardAlertJson(qint64 id, int type = 1)
{
    boost::json::object alert = alertJson(id, 1, type);
    alert["alert_text"] = "<b>High Consumption</b>: Chiller 2";
    alert["alert_source"] = "User";
    alert["alert_content"] = "Harbour View Towers | Plant Room B2<br>Usage 534.5 kWh against a mean of 400.1 kWh";
    alert["location_name"] = "Harbour View Towers, Plant Room B2";
    alert["server_id"] = 3;
    alert["is_chart_data"] = true;
    alert["chart_data"] = boost::json::array{chartWidget()};
    alert["attachments"] = boost::json::array{
        {{"attachment_id", 7103}, {"attachment_name", "Chiller photo"}, {"attachment_extension", "jpg"},
         {"attachment_type", 1}},
        {{"attachment_id", 9105}, {"attachment_name", "Service report"}, {"attachment_extension", "pdf"},
         {"attachment_type", 2}}};
    alert["is_ticket"] = true;
    alert["is_ticket_module"] = true;
    alert["is_ticket_datapoint_access"] = true;
    alert["datapoint_id"] = 33101;
    alert["datapoint_type_id"] = 405;
    alert["measurement_notification_type_id"] = 7;
    return alert;
}

inline std::shared_ptr<UserAlertNotificationListModel> alertOf(const boost::json::object &json)
{
    return std::make_shared<UserAlertNotificationListModel>(UserAlertNotificationListModel::fromJson(json));
}

// A picture of the given size in the given format ("PNG", "JPEG"), filled
// with one colour, with a transparent left half when alpha is asked.
inline QByteArray pictureBytes(int width, int height, const char *format = "PNG", QColor fill = QColor(200, 40, 40),
                               bool transparentHalf = false)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(fill);
    if (transparentHalf) {
        QPainter painter(&image);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.fillRect(0, 0, width / 2, height, Qt::transparent);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// The smallest PDF that loads, with one page that reads text.
inline QByteArray pdfBytes(const std::string &text = "Service report")
{
    const std::string stream = "BT /F1 18 Tf 30 70 Td (" + text + ") Tj ET";
    std::string pdf = "%PDF-1.4\n";
    std::vector<size_t> offsets;
    const auto object = [&](const std::string &body) {
        offsets.push_back(pdf.size());
        pdf += std::to_string(offsets.size()) + " 0 obj\n" + body + "\nendobj\n";
    };
    object("<</Type/Catalog/Pages 2 0 R>>");
    object("<</Type/Pages/Kids[3 0 R]/Count 1>>");
    object("<</Type/Page/Parent 2 0 R/MediaBox[0 0 300 144]/Contents 4 0 R/Resources<</Font<</F1 5 0 R>>>>>>");
    object("<</Length " + std::to_string(stream.size()) + ">>\nstream\n" + stream + "\nendstream");
    object("<</Type/Font/Subtype/Type1/BaseFont/Helvetica>>");
    const size_t xref = pdf.size();
    pdf += "xref\n0 " + std::to_string(offsets.size() + 1) + "\n0000000000 65535 f \n";
    for (size_t offset : offsets) {
        char line[24];
        std::snprintf(line, sizeof line, "%010zu 00000 n \n", offset);
        pdf += line;
    }
    pdf += "trailer\n<</Size " + std::to_string(offsets.size() + 1) + "/Root 1 0 R>>\nstartxref\n" +
           std::to_string(xref) + "\n%%EOF\n";
    return QByteArray::fromStdString(pdf);
}

// The answer of "/alert-attachments" for one attachment.
inline QByteArray attachmentAnswer(qint64 id, int type, const QString &name, const QByteArray &content)
{
    const boost::json::object body{{"attachment_id", id},
                                   {"attachment_name", name.toStdString()},
                                   {"attachment_extension", type == 2 ? "pdf" : "png"},
                                   {"attachment_type", type},
                                   {"attachment", content.toBase64().toStdString()}};
    return QByteArray::fromStdString(boost::json::serialize(body));
}

} // namespace alerttest
