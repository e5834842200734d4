// Draws the dashboard, frame and slide pictures that the demo server sends
// as rendered snapshots: draw_snapshots <target folder>. Each picture is a
// plain report page (title band, figures, a bar chart and a trend line) made
// from a fixed seed, so the output is the same on every run.
#include <QColor>
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QTextStream>

#include <cmath>
#include <vector>

namespace {

// One picture to draw. The texts point at string literals; title and subtitle are read as UTF-8,
// the file name as Latin-1. The fixed layout takes 356 px of the height, so only a taller page
// leaves room for the plot.
struct Page {
    const char *file;
    const char *title;
    const char *subtitle;
    QColor accent;
    unsigned seed;
    int width;
    int height;
};

// A small linear congruential generator: the same seed, the same picture.
struct Random {
    unsigned state;
    double next()
    {
        // Wraps at 32 bits by the rules of unsigned arithmetic, which serves as the modulus.
        state = state * 1103515245u + 12345u;
        return double((state >> 8) & 0xffff) / 65535.0;
    }
};

// Takes 35 random numbers in a fixed order: four figures, the starting level, then one for each
// bar. An extra draw among the figures would reshape the whole chart.
void drawPage(const Page &page, const QString &folder)
{
    QImage image(page.width, page.height, QImage::Format_RGB32);
    image.fill(QColor("#f4f6f9"));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    Random random{page.seed};
    const int w = page.width, h = page.height;

    p.fillRect(0, 0, w, 90, page.accent);
    QFont title(QStringLiteral("DejaVu Sans"), 26, QFont::Bold);
    p.setFont(title);
    p.setPen(Qt::white);
    p.drawText(QRect(32, 8, w - 64, 50), Qt::AlignLeft | Qt::AlignVCenter, QString::fromUtf8(page.title));
    p.setFont(QFont(QStringLiteral("DejaVu Sans"), 14));
    p.drawText(QRect(32, 50, w - 64, 32), Qt::AlignLeft | Qt::AlignVCenter, QString::fromUtf8(page.subtitle));

    // Figures.
    const char *labels[] = {"Energy kWh", "Peak kW", "Water m\u00b3", "Open alerts"};
    // Four tiles and three gaps fill the width between the 32 px margins: at 1280 that is (1280 -
    // 64 - 72) / 4 = 286 px a tile.
    const int tiles = 4, gap = 24, tileW = (w - 64 - gap * (tiles - 1)) / tiles;
    for (int i = 0; i < tiles; ++i) {
        const QRect tile(32 + i * (tileW + gap), 116, tileW, 110);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawRoundedRect(tile, 10, 10);
        p.setBrush(page.accent);
        p.drawRoundedRect(QRect(tile.left(), tile.top(), 8, tile.height()), 4, 4);
        p.setPen(QColor("#5f6b7a"));
        p.setFont(QFont(QStringLiteral("DejaVu Sans"), 12));
        p.drawText(tile.adjusted(24, 12, -12, 0), Qt::AlignLeft | Qt::AlignTop, QString::fromUtf8(labels[i]));
        p.setPen(QColor("#1d2733"));
        p.setFont(QFont(QStringLiteral("DejaVu Sans"), 24, QFont::Bold));
        // The alert count is a whole number, 14 only if the generator returns exactly 1. The other
        // figures lie between 200 and 48200.
        const double value = i == 3 ? std::floor(random.next() * 14) : 200 + random.next() * 48000;
        p.drawText(tile.adjusted(24, 40, -12, 0), Qt::AlignLeft | Qt::AlignTop,
                   QLocale(QLocale::English).toString(value, 'f', i == 3 ? 0 : 1));
    }

    // Bars per day and a trend line over them.
    const QRect chart(32, 252, w - 64, h - 252 - 32);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRoundedRect(chart, 10, 10);
    // The 44 px left at the bottom hold the day labels, which start 8 px below the plot and are 24
    // high. A 1280 by 720 page gets a plot of 1132 by 364.
    const QRect plot = chart.adjusted(56, 28, -28, -44);
    p.setPen(QColor("#dde3ea"));
    for (int g = 0; g <= 4; ++g) {
        // Multiplied before dividing, so the quarters lose no more than a fraction of a pixel: 0,
        // 91, 182, 273 and 364 above the base at a plot height of 364.
        const int y = plot.bottom() - g * plot.height() / 4;
        p.drawLine(plot.left(), y, plot.right(), y);
    }
    const int bars = 30;
    const double slot = double(plot.width()) / bars;
    std::vector<QPointF> trend;
    double level = 0.45 + random.next() * 0.2;
    for (int b = 0; b < bars; ++b) {
        // A random walk: a day moves at most 0.09 from the one before, and the clamp keeps each
        // bar visible and below the plot's top.
        level = std::clamp(level + (random.next() - 0.5) * 0.18, 0.15, 0.95);
        const double barH = level * plot.height();
        const QRectF bar(plot.left() + b * slot + slot * 0.18, plot.bottom() - barH, slot * 0.64, barH);
        p.setPen(Qt::NoPen);
        // The last two days of every seven are paler: days 6, 7, 13, 14 and so on.
        p.setBrush(page.accent.lighter(b % 7 == 5 || b % 7 == 6 ? 150 : 110));
        p.drawRect(bar);
        // The line is a flattened copy of the bars, crossing their tops at level 0.5. A level of
        // 0.15 is drawn at 0.22, above its bar, and 0.95 at 0.86, inside it.
        trend.emplace_back(bar.center().x(), plot.bottom() - (level * 0.8 + 0.1) * plot.height());
    }
    QPainterPath line(trend.front());
    for (size_t i = 1; i < trend.size(); ++i)
        line.lineTo(trend[i]);
    // The last bar's brush is still set and would fill the area under the open line.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor("#e07a2f"), 3));
    p.drawPath(line);
    p.setPen(QColor("#5f6b7a"));
    p.setFont(QFont(QStringLiteral("DejaVu Sans"), 11));
    // Labels stand at days 1, 6, 11, 16, 21 and 26, each with the width of five bars to itself.
    for (int d = 0; d < bars; d += 5)
        p.drawText(QRectF(plot.left() + d * slot, plot.bottom() + 8, slot * 5, 24), Qt::AlignLeft,
                   QStringLiteral("%1 May").arg(d + 1));
    // Painting must be finished before the image is written, and the painter would otherwise live
    // until the function returns.
    p.end();
    image.save(folder + QLatin1Char('/') + QString::fromLatin1(page.file));
}

} // namespace

int main(int argc, char *argv[])
{
    // Must exist before the first page is drawn, since text needs Qt's font database.
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        QTextStream(stderr) << "usage: draw_snapshots <target folder>\n";
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(folder);
    const Page pages[] = {
        {"portfolio_energy.png", "Portfolio energy overview", "Harbour Tower, Riverside Plaza, North Campus B2, Old Mill Offices", QColor("#1f5f8b"), 11, 1280, 720},
        {"harbour_tower.png", "Harbour Tower", "Daily consumption and peak demand", QColor("#2a7f62"), 23, 1280, 720},
        {"riverside_plaza.png", "Riverside Plaza", "Tenant sub-metering summary", QColor("#7b3fa0"), 37, 1280, 720},
        {"north_campus.png", "North Campus B2", "HVAC and lighting load", QColor("#b5452c"), 41, 1280, 720},
        {"old_mill.png", "Old Mill Offices", "Water and gas usage", QColor("#3c6e71"), 53, 1280, 720},
        {"lobby_screen.png", "Lobby screen", "Today in the building", QColor("#284b63"), 67, 1920, 1080},
        {"sustainability.png", "Sustainability slide", "CO\u2082 avoided this month", QColor("#386641"), 71, 1920, 1080},
        {"operations_frame.png", "Operations frame", "Open tickets and alerts", QColor("#9c6644"), 83, 1024, 768},
    };
    // Every page starts its own generator from its own seed, so pages can be added, removed or
    // reordered without changing the others.
    for (const Page &page : pages)
        drawPage(page, folder);
    return 0;
}
