/*
 * Exports a laid-out score to a file, choosing the format by extension. Text is written whole
 * through QSaveFile. A PDF is laid out to the A4 printable width and split into pages of whole
 * lines, each with a page number at its foot. A PNG is one image with a fixed line width.
 * exportScore dispatches on the lowercased suffix, and each writer reports failure by returning
 * false and putting the reason into the optional error string through fail(). The PDF and PNG
 * share drawHeading and paintScore, so their headings and glyphs look alike.
 */
#include "ui/score/ScoreExport.h"

#include "core/score/ScoreText.h"
#include "ui/score/ScorePainter.h"

#include <QFileInfo>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#include <algorithm>
#include <cmath>

namespace lumeko {

namespace {

constexpr int PdfResolution = 300;
constexpr double PdfUnitMillimetres = 6.0; // a digit's size on paper
// PNG sizes are in pixels: a 24 px unit and 40-unit lines. Height is capped at 30000 px, and a
// taller layout is clipped at that height.
constexpr double PngUnit = 24.0;
constexpr double PngLineWidth = 40.0;
constexpr int PngMaxHeight = 30000;

// Stores the reason only when the caller passed an error string. It always returns false, so a
// writer can return its result directly.
bool fail(QString* error, const QString& reason) {
    if (error)
        *error = reason;
    return false;
}

bool writeText(const QString& path, const QString& text, QString* error) {
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves an existing file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return fail(error, file.errorString());
    file.write(text.toUtf8());
    if (!file.commit())
        return fail(error, file.errorString());
    return true;
}

// Draws the optional bold title and then the key, beat and tempo line, starting at y and advancing
// y past them. With a title, y moves 1.8 + 1.5 units; without one, 1.5 units.
void drawHeading(QPainter& painter, const score::ScoreSong& song, int tonic, double unit,
                 double width, double& y) {
    painter.setFont(scoreFont(unit * 1.1, true));
    if (!song.title.isEmpty()) {
        painter.drawText(QRectF(0, y, width, unit * 1.6), Qt::AlignHCenter | Qt::AlignVCenter,
                         song.title);
        y += unit * 1.8;
    }
    painter.setFont(scoreFont(unit * 0.6));
    painter.drawText(QRectF(0, y, width, unit), Qt::AlignLeft | Qt::AlignVCenter,
                     scoreHeading(song, tonic));
    y += unit * 1.5;
}

bool writePdf(const QString& path, const score::ScoreSong& song,
              const score::LayoutOptions& options, QString* error) {
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setResolution(PdfResolution);
    writer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
    writer.setTitle(song.title);
    writer.setCreator(QStringLiteral("Lumeko"));
    QPainter painter;
    if (!painter.begin(&writer))
        return fail(error, QStringLiteral("cannot write %1").arg(path));
    // Converts the 6 mm digit size to pixels: 6 / 25.4 * 300 ≈ 70.9 pixels per unit.
    const double unit = PdfUnitMillimetres / 25.4 * PdfResolution;
    // This is the printable rectangle inside the 15 mm margins, in device pixels.
    const QRectF page = writer.pageLayout().paintRectPixels(PdfResolution);
    const double width = page.width();
    const double height = page.height();
    score::LayoutOptions pageOptions = options;
    // Sets the line width in units so that lines fill the page: A4's 180 mm printable width / 6 mm
    // gives 30 units.
    pageOptions.lineWidth = width / unit;
    const score::ScoreLayout layout = score::layoutScore(song, pageOptions);

    // Lines go onto pages whole; the first page starts under the heading.
    const double footer = unit * 1.2;
    int pageNumber = 1;
    double y = 0;
    drawHeading(painter, song, options.tonic, unit, width, y);
    std::size_t line = 0;
    auto drawPageNumber = [&] {
        painter.setFont(scoreFont(unit * 0.5));
        painter.setPen(Qt::black);
        painter.drawText(QRectF(0, height - footer, width, footer), Qt::AlignCenter,
                         QString::number(pageNumber));
    };
    // Each pass fills one page. It adds lines while the span from the first line's top to the
    // candidate's bottom, in pixels, fits the room left above the footer. On the first page, y
    // already sits under the heading.
    while (line < layout.lines.size()) {
        const double top = layout.lines[line].top;
        std::size_t end = line;
        while (end < layout.lines.size() &&
               (layout.lines[end].bottom - top) * unit <= height - footer - y)
            ++end;
        if (end == line)
            end = line + 1; // a line taller than a page is drawn anyway
        const double bottom = layout.lines[end - 1].bottom;
        ScorePaint paint;
        paint.unit = unit;
        // Shifts the layout so the top of the page's first line lands at y. The visible rect and
        // the line range keep lines that belong to other pages off this one.
        paint.origin = QPointF(0, y - top * unit);
        paint.visible = QRectF(0, y, width, (bottom - top) * unit);
        paint.firstLine = static_cast<int>(line);
        paint.endLine = static_cast<int>(end);
        painter.setPen(Qt::black);
        paintScore(painter, layout, paint);
        drawPageNumber();
        line = end;
        // A new page starts only while lines remain, so no blank page is added at the end.
        if (line < layout.lines.size()) {
            writer.newPage();
            ++pageNumber;
            y = 0;
        }
    }
    // An empty layout still gets the number 1 on its single page.
    if (layout.lines.empty())
        drawPageNumber();
    painter.end();
    // Success is judged by whether the file now exists at the path.
    if (!QFileInfo::exists(path))
        return fail(error, QStringLiteral("cannot write %1").arg(path));
    return true;
}

bool writePng(const QString& path, const score::ScoreSong& song,
              const score::LayoutOptions& options, QString* error) {
    score::LayoutOptions imageOptions = options;
    imageOptions.lineWidth = PngLineWidth;
    const score::ScoreLayout layout = score::layoutScore(song, imageOptions);
    const double margin = PngUnit;
    const double headingHeight = PngUnit * 3.5;
    // The width holds the line, two units of slack and a margin on each side: (40 + 2) * 24 + 2 *
    // 24 = 1056 pixels.
    const int width = qRound((PngLineWidth + 2) * PngUnit + 2 * margin);
    const int height =
        std::min(PngMaxHeight, qRound(layout.height * PngUnit + headingHeight + 2 * margin));
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // Translating by the margin lets the heading and the score be drawn from (0, 0).
    painter.translate(margin, margin);
    double y = 0;
    painter.setPen(Qt::black);
    drawHeading(painter, song, options.tonic, PngUnit, width - 2 * margin, y);
    ScorePaint paint;
    paint.unit = PngUnit;
    // The score starts under the heading, at the y that drawHeading left. The visible rect below
    // covers the whole image, so every line is drawn.
    paint.origin = QPointF(0, y);
    paint.visible = QRectF(0, 0, width, height);
    paintScore(painter, layout, paint);
    painter.end();
    if (!image.save(path, "PNG"))
        return fail(error, QStringLiteral("cannot write %1").arg(path));
    return true;
}

} // namespace

// Beats appear only when the song knows them, and the tempo is rounded, so 119.6 quarters per
// minute shows as ♩=120.
QString scoreHeading(const score::ScoreSong& song, int tonic) {
    QString text = QStringLiteral("1=%1").arg(score::tonicName(tonic));
    if (song.beatsKnown)
        text += QStringLiteral("  %1/%2").arg(song.beatsPerBar).arg(song.beatUnit);
    text += QStringLiteral("  ♩=%1").arg(qRound(song.quartersPerMinute));
    return text;
}

bool exportScore(const QString& path, const score::ScoreSong& song,
                 const score::LayoutOptions& options, QString* error) {
    // The suffix is lowercased, so ".PDF" is accepted. A path with no suffix is refused like any
    // other unknown extension.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("txt"))
        return writeText(path, score::scoreText(song, options), error);
    if (suffix == QLatin1String("pdf"))
        return writePdf(path, song, options, error);
    if (suffix == QLatin1String("png"))
        return writePng(path, song, options, error);
    return fail(error, QStringLiteral("the file name must end in .pdf, .png or .txt"));
}

} // namespace lumeko
