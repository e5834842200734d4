// Draws the alert attachments that the demo server sends: inspection photos
// of plant rooms (JPEG), a wiring sketch with a transparent background (PNG)
// and a two-page service report (PDF): draw_attachments <target folder>.
// Every picture comes from a fixed seed, so the output is the same on every run.
#include <QColor>
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QRadialGradient>
#include <QTextStream>

#include <cmath>

namespace {

// Linear congruential generator behind the noise and small variations in the photos. drawRoom
// takes it by reference, so one run of numbers goes through a whole picture: adding or dropping a
// draw early on shifts everything drawn from it later.
struct Random {
    unsigned state;
    double next()
    {
        // Unsigned arithmetic wraps at 32 bits, and that wrap is the generator's modulus. Seed 11
        // turns into 3548745448, whose bits 8 to 23 are 34190, so the first number is about 0.522.
        state = state * 1103515245u + 12345u;
        // The lowest eight bits are left out because in such a generator they repeat after short
        // periods. Both 0 and 1 can come out, so a scaled result can reach its upper end.
        return double((state >> 8) & 0xffff) / 65535.0;
    }
};

// A plant-room wall and floor with noise, so the photo compresses like one.
void drawRoom(QPainter &p, const QSize &size, const QColor &wall, const QColor &floor, Random &random)
{
    // A height of 768 gives 47616 / 100 = 476: the wall takes the upper 476 rows and the floor the
    // other 292. Together the two fills cover the whole image, which matters because a new QImage
    // holds uninitialised pixels. Callers therefore draw the room first.
    const int horizon = size.height() * 62 / 100;
    QLinearGradient wallLight(0, 0, 0, horizon);
    wallLight.setColorAt(0, wall.lighter(125));
    wallLight.setColorAt(1, wall.darker(115));
    p.fillRect(0, 0, size.width(), horizon, wallLight);
    QLinearGradient floorLight(0, horizon, 0, size.height());
    floorLight.setColorAt(0, floor.lighter(110));
    floorLight.setColorAt(1, floor.darker(140));
    p.fillRect(0, horizon, size.width(), size.height() - horizon, floorLight);
    // Each speck takes three numbers, 27000 in all, before the caller draws any of its own.
    // Another count here also moves the drops, breakers and blade shades that follow.
    for (int i = 0; i < 9000; ++i) {
        const int x = int(random.next() * size.width());
        const int y = int(random.next() * size.height());
        // Runs from -20 to 20, so the greys lie between 108 and 148. The low alpha lets the wall
        // and floor show through.
        const int shade = int(random.next() * 40) - 20;
        p.fillRect(x, y, 2, 2, QColor(128 + shade, 128 + shade, 128 + shade, 28));
    }
}

void drawPipe(QPainter &p, QRectF rect, const QColor &colour)
{
    // The gradient runs across the pipe's shorter side, so the highlight follows its length: a 540
    // by 110 barrel is shaded from top to bottom, a 60 by 520 pipe from left to right. A square
    // counts as upright.
    QLinearGradient shine(rect.topLeft(), rect.width() > rect.height() ? rect.bottomLeft() : rect.topRight());
    shine.setColorAt(0, colour.darker(150));
    shine.setColorAt(0.35, colour.lighter(150));
    shine.setColorAt(1, colour.darker(170));
    p.fillRect(rect, shine);
}

// The reading is a fraction of the scale, 0 to 1, and is not clamped. The painter is left with the
// needle's pen and the dial's brush.
void drawGauge(QPainter &p, QPointF centre, double radius, double reading)
{
    p.setPen(QPen(QColor(40, 40, 40), 6));
    p.setBrush(QColor(245, 245, 240));
    p.drawEllipse(centre, radius, radius);
    p.setPen(QPen(QColor(60, 60, 60), 2));
    for (int i = 0; i <= 10; ++i) {
        // The scale sweeps 270 degrees clockwise: mark 0 stands at 225 degrees (lower left), mark
        // 5 at 90 (top) and mark 10 at -45 (lower right). The sine is negated below because y
        // grows downwards.
        const double angle = M_PI * (1.25 - 1.5 * i / 10.0);
        p.drawLine(centre + QPointF(std::cos(angle), -std::sin(angle)) * radius * 0.78,
                   centre + QPointF(std::cos(angle), -std::sin(angle)) * radius * 0.92);
    }
    // The same formula as for the marks, so needle and scale agree. A reading of 0.82 gives 0.02
    // pi, or 3.6 degrees, pointing almost straight right.
    const double angle = M_PI * (1.25 - 1.5 * reading);
    p.setPen(QPen(QColor(200, 30, 30), 4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(centre, centre + QPointF(std::cos(angle), -std::sin(angle)) * radius * 0.8);
}

// Called last in each photo, since the translucent band has to darken what is already there. It
// changes the painter's font and pen.
void drawStamp(QPainter &p, const QSize &size, const QString &line)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(22);
    p.setFont(font);
    const QRect band(0, size.height() - 40, size.width(), 40);
    p.fillRect(band, QColor(0, 0, 0, 120));
    p.setPen(QColor(255, 210, 80));
    p.drawText(band.adjusted(16, 0, -16, 0), Qt::AlignVCenter | Qt::AlignRight, line);
}

QImage chillerPhoto(unsigned seed)
{
    const QSize size(1024, 768);
    QImage image(size, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    Random random{seed};
    drawRoom(p, size, QColor(150, 160, 170), QColor(90, 95, 100), random);
    // The chiller body, its condenser barrel and the water pipes.
    p.fillRect(QRect(140, 250, 620, 300), QColor(40, 90, 150));
    p.fillRect(QRect(140, 250, 620, 24), QColor(30, 70, 120));
    drawPipe(p, QRectF(180, 300, 540, 110), QColor(120, 130, 140));
    drawPipe(p, QRectF(760, 120, 60, 520), QColor(30, 110, 60));
    drawPipe(p, QRectF(860, 120, 60, 520), QColor(180, 40, 40));
    // Each gauge is centred on its pipe (760 + 30 and 860 + 30). At radius 46 the two dials just
    // clear each other, with 8 px between them before the outlines.
    drawGauge(p, QPointF(790, 330), 46, 0.82);
    drawGauge(p, QPointF(890, 330), 46, 0.35);
    p.fillRect(QRect(200, 440, 220, 80), QColor(235, 235, 230));
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(26);
    font.setBold(true);
    p.setFont(font);
    p.setPen(QColor(30, 30, 30));
    p.drawText(QRect(200, 440, 220, 80), Qt::AlignCenter, QStringLiteral("CH-02\n850 kW"));
    drawStamp(p, size, QStringLiteral("2026-12-09 09:42  Harbour View Towers  B2 plant room"));
    return image;
}

QImage leakPhoto(unsigned seed)
{
    const QSize size(1024, 768);
    QImage image(size, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    Random random{seed};
    drawRoom(p, size, QColor(185, 180, 165), QColor(110, 105, 95), random);
    drawPipe(p, QRectF(0, 200, 1024, 70), QColor(150, 150, 155));
    drawPipe(p, QRectF(480, 270, 64, 260), QColor(150, 150, 155));
    // The valve and the puddle under it.
    p.setBrush(QColor(200, 40, 40));
    // Holds for the valve, the puddle and the drops, which would otherwise get outlines. The pipes
    // above need no such care, as fillRect ignores the pen.
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(512, 330), 48, 20);
    // The gradient is round but the puddle is a flat ellipse. Sideways it has faded out at 260,
    // before the edge at 300; at the top and bottom edges, 90 from the centre, alpha is still
    // about 180, so the rim stays visible there.
    QRadialGradient puddle(QPointF(520, 640), 260);
    puddle.setColorAt(0, QColor(70, 110, 150, 220));
    puddle.setColorAt(0.7, QColor(80, 120, 160, 140));
    puddle.setColorAt(1, QColor(80, 120, 160, 0));
    p.setBrush(puddle);
    p.drawEllipse(QPointF(520, 640), 300, 90);
    for (int i = 0; i < 14; ++i) {
        p.setBrush(QColor(90, 140, 190, 200));
        p.drawEllipse(QPointF(500 + 30 * random.next(), 540 + 80 * random.next()), 4, 7);
    }
    // The leak sensor cable on the floor.
    p.setPen(QPen(QColor(240, 200, 40), 8, Qt::SolidLine, Qt::RoundCap));
    QPainterPath cable;
    cable.moveTo(60, 700);
    cable.cubicTo(300, 620, 700, 760, 980, 660);
    // Without this the path would be closed and filled with the last drop's colour.
    p.setBrush(Qt::NoBrush);
    p.drawPath(cable);
    drawStamp(p, size, QStringLiteral("2026-12-12 17:05  Marina Plaza  Level 4 riser"));
    return image;
}

QImage meterPhoto(unsigned seed)
{
    const QSize size(1024, 768);
    QImage image(size, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    Random random{seed};
    drawRoom(p, size, QColor(200, 200, 195), QColor(120, 120, 118), random);
    // A distribution board with three meters.
    p.fillRect(QRect(160, 90, 700, 560), QColor(215, 215, 210));
    p.setPen(QPen(QColor(90, 90, 90), 4));
    // Only an outline, because the painter still has its default empty brush here. A brush set
    // earlier would paint over the panel.
    p.drawRect(QRect(160, 90, 700, 560));
    QFont digits(QStringLiteral("DejaVu Sans Mono"));
    digits.setPixelSize(40);
    digits.setBold(true);
    const char *readings[] = {"048213.7", "012904.2", "133877.0"};
    for (int i = 0; i < 3; ++i) {
        // The meters start at x 210, 430 and 650. The last ends at 830, inside the board's right
        // edge at 860.
        const QRect meter(210 + i * 220, 160, 180, 260);
        p.fillRect(meter, QColor(60, 60, 65));
        p.fillRect(meter.adjusted(14, 30, -14, -170), QColor(150, 190, 140));
        p.setFont(digits);
        p.setPen(QColor(20, 30, 20));
        QFont small = digits;
        // The display is 152 px wide and 60 high. Eight monospaced characters need roughly 125 px
        // at this size and would overflow at 40.
        small.setPixelSize(26);
        p.setFont(small);
        p.drawText(meter.adjusted(14, 30, -14, -170), Qt::AlignCenter, QString::fromLatin1(readings[i]));
        p.setBrush(i == 1 ? QColor(230, 60, 40) : QColor(60, 200, 80));
        p.setPen(Qt::NoPen);
        p.drawEllipse(QPointF(meter.center().x(), meter.bottom() - 50), 12, 12);
    }
    // The twelfth breaker starts at 210 + 11 * 52 = 782 and ends at 812, still on the board. Only
    // the red part varies, from 40 to 70.
    for (int i = 0; i < 12; ++i)
        p.fillRect(QRect(210 + i * 52, 470, 30, 120), QColor(40 + int(random.next() * 30), 40, 45));
    drawStamp(p, size, QStringLiteral("2026-12-10 11:18  Quay Point Offices  MDB-1"));
    return image;
}

QImage fanPhoto(unsigned seed)
{
    const QSize size(1024, 768);
    QImage image(size, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    Random random{seed};
    drawRoom(p, size, QColor(120, 130, 125), QColor(80, 85, 80), random);
    p.fillRect(QRect(120, 140, 780, 460), QColor(170, 175, 170));
    const QPointF hub(510, 370);
    p.setBrush(QColor(50, 50, 55));
    p.setPen(QPen(QColor(30, 30, 30), 6));
    p.drawEllipse(hub, 210, 210);
    p.setPen(Qt::NoPen);
    for (int blade = 0; blade < 7; ++blade) {
        QPainterPath path;
        const double a = blade * 2 * M_PI / 7;
        path.moveTo(hub);
        // The curve's points span at most 0.5 radians, while the blades are about 0.9 apart, so
        // neighbours never overlap. No point lies beyond 200, which keeps the blades inside the
        // ring of 210.
        path.cubicTo(hub + QPointF(std::cos(a) * 120, std::sin(a) * 120),
                     hub + QPointF(std::cos(a + 0.5) * 200, std::sin(a + 0.5) * 200),
                     hub + QPointF(std::cos(a + 0.35) * 190, std::sin(a + 0.35) * 190));
        path.closeSubpath();
        p.setBrush(QColor(140 + int(random.next() * 20), 145, 150));
        p.drawPath(path);
    }
    // The cap goes on after the blades to cover the point where they all meet.
    p.setBrush(QColor(200, 170, 40));
    p.drawEllipse(hub, 30, 30);
    drawStamp(p, size, QStringLiteral("2026-12-11 08:31  Harbour View Towers  AHU-03"));
    return image;
}

// A single-line sketch on a transparent background.
QImage wiringSketch()
{
    QImage image(900, 560, QImage::Format_ARGB32);
    // Needed before painting: the new image's pixels are uninitialised, and whatever is not drawn
    // on must stay transparent in the PNG.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(20, 60, 140), 5));
    p.drawLine(80, 120, 820, 120);
    for (int i = 0; i < 4; ++i) {
        // Drops hang at x 160, 350, 540 and 730, so the boxes reach from 100 to 790, within the
        // busbar's 80 to 820.
        const int x = 160 + i * 190;
        p.drawLine(x, 120, x, 300);
        p.setBrush(QColor(255, 255, 255, 230));
        p.drawRect(QRect(x - 60, 300, 120, 90));
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(22);
        p.setFont(font);
        p.drawText(QRect(x - 60, 300, 120, 90), Qt::AlignCenter, QStringLiteral("DB-%1").arg(i + 1));
    }
    QFont title(QStringLiteral("DejaVu Sans"));
    title.setPixelSize(30);
    title.setBold(true);
    p.setFont(title);
    p.drawText(QRect(80, 440, 740, 60), Qt::AlignLeft, QStringLiteral("MDB-1 single-line sketch"));
    return image;
}

void serviceReport(const QString &path)
{
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QPageSize::A4));
    // Page size and resolution are set before the painter starts and before the width is read,
    // because the layout below is in units of 1/96 inch.
    writer.setResolution(96);
    writer.setTitle(QStringLiteral("Service report"));
    writer.setCreator(QStringLiteral("Brevalo demo server"));
    // Declared after the writer and so destroyed before it: painting ends, and the PDF is
    // completed, while the writer still exists.
    QPainter p(&writer);
    const QRect page(0, 0, writer.width(), writer.height());
    QFont heading(QStringLiteral("DejaVu Sans"));
    heading.setPixelSize(26);
    heading.setBold(true);
    QFont body(QStringLiteral("DejaVu Sans"));
    body.setPixelSize(14);
    const char *rows[][4] = {
        {"2026-12-01", "Chiller 2", "Condenser approach 4.1 K", "OK"},
        {"2026-12-03", "AHU-03 Supply Fan", "Belt tension adjusted", "Done"},
        {"2026-12-05", "Cold Water Meter CW-12", "No pulses for 6 h", "Open"},
        {"2026-12-08", "Boiler B1", "Flue gas O2 5.2 %", "OK"},
        {"2026-12-09", "Leak Sensor L4-07", "Cable replaced", "Done"},
        {"2026-12-11", "Main Incomer MDB-1", "Phase imbalance 7 %", "Open"},
        {"2026-12-12", "Lift Car 4", "Door operator serviced", "Done"},
        {"2026-12-13", "Room Sensor", "Battery low", "Open"},
    };
    for (int pageNumber = 1; pageNumber <= 2; ++pageNumber) {
        if (pageNumber > 1)
            writer.newPage();
        p.fillRect(QRect(0, 0, page.width(), 90), QColor(25, 60, 110));
        p.setPen(Qt::white);
        p.setFont(heading);
        p.drawText(QRect(40, 0, page.width() - 80, 90), Qt::AlignVCenter,
                   QStringLiteral("Service report - Harbour View Towers"));
        p.setFont(body);
        p.setPen(Qt::black);
        // A text baseline, not a top edge. The first row lands at 170, and each further row is 34
        // lower, down to 408.
        int y = 130;
        p.drawText(40, y, QStringLiteral("Page %1 of 2   Period: December 2026   Engineer: R. Haddad").arg(pageNumber));
        y += 40;
        for (int r = 0; r < 8; ++r) {
            // The second page starts three rows on, at the boiler, and wraps round to the chiller
            // at r = 5. The 8 here and in the loop must match the number of rows in the table.
            const auto &row = rows[(r + (pageNumber - 1) * 3) % 8];
            if (r % 2 == 0)
                p.fillRect(QRect(36, y - 20, page.width() - 72, 30), QColor(235, 240, 248));
            p.drawText(40, y, QString::fromLatin1(row[0]));
            p.drawText(170, y, QString::fromLatin1(row[1]));
            p.drawText(390, y, QString::fromLatin1(row[2]));
            p.drawText(page.width() - 110, y, QString::fromLatin1(row[3]));
            y += 34;
        }
    }
}

} // namespace

int main(int argc, char **argv)
{
    // Fonts need a running QGuiApplication, even when painting only to images and a PDF.
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        QTextStream(stderr) << "usage: draw_attachments <target folder>\n";
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    QDir().mkpath(folder.path());
    bool ok = chillerPhoto(11).save(folder.filePath(QStringLiteral("chiller_inspection.jpg")), "JPEG", 72);
    // The save stands before && ok, so one failed picture does not keep the later ones from being
    // drawn, yet the failure is remembered for the exit code.
    ok = leakPhoto(23).save(folder.filePath(QStringLiteral("riser_leak.jpg")), "JPEG", 72) && ok;
    ok = meterPhoto(37).save(folder.filePath(QStringLiteral("meter_panel.jpg")), "JPEG", 72) && ok;
    ok = fanPhoto(41).save(folder.filePath(QStringLiteral("ahu_fan.jpg")), "JPEG", 72) && ok;
    ok = wiringSketch().save(folder.filePath(QStringLiteral("mdb_sketch.png")), "PNG") && ok;
    serviceReport(folder.filePath(QStringLiteral("service_report.pdf")));
    return ok ? 0 : 1;
}
