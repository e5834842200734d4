#pragma once

#include "pdf/pdf_graphics.h"

#include <QDateTime>
#include <QStringList>

#include <memory>
#include <vector>

namespace pdf {

enum class PdfConformance { None, A1B, A2B, A3B };

class PdfDocument;
class PdfSection;

// A header or footer: drawn on every page of the section that carries it,
// with its page fields filled in per page.
class PdfPageTemplate {
public:
    explicit PdfPageTemplate(const QRectF &bounds) : _bounds(bounds), _graphics(bounds.size()) {}
    const QRectF &bounds() const { return _bounds; }
    PdfGraphics &graphics() { return _graphics; }
    const PdfGraphics &graphics() const { return _graphics; }

private:
    QRectF _bounds;
    PdfGraphics _graphics;
};

// An interactive form field placed on a page when the document is written.
struct PdfFormField {
    enum class Kind { Text, CheckBox, ComboBox, Signature };
    Kind kind = Kind::Text;
    QString name;
    QRectF bounds;     // client coordinates
    QString value;     // text; the chosen item; "Yes" or "Off" for a check box
    QStringList items; // a combo box's choices
    double fontSize = 11;
};

class PdfPage {
public:
    PdfPage(PdfDocument &document, PdfSection &section);

    // The page less its margins and its section's header and footer.
    QSizeF clientSize() const;
    PdfGraphics &graphics() { return _graphics; }
    const PdfGraphics &graphics() const { return _graphics; }
    PdfSection &section() const { return *_section; }
    PdfDocument &document() const { return *_document; }
    // 0-based position in the document.
    int index() const;

    // A link whose rectangle (client coordinates) leads to a point of a page.
    void addDocumentLink(const QRectF &bounds, const PdfPage &target, QPointF destination);

    // A client position in the page's PDF coordinates (origin bottom-left, y up).
    QPointF toPdf(QPointF client) const;

    struct Link {
        QRectF bounds;
        const PdfPage *target;
        QPointF destination;
    };
    const std::vector<Link> &links() const { return _links; }

    // Fields are written in the order added, page by page.
    void addField(PdfFormField field) { _fields.push_back(std::move(field)); }
    const std::vector<PdfFormField> &fields() const { return _fields; }

private:
    PdfDocument *_document;
    PdfSection *_section;
    PdfGraphics _graphics;
    std::vector<Link> _links;
    std::vector<PdfFormField> _fields;
};

class PdfSection {
public:
    explicit PdfSection(PdfDocument &document) : _document(&document) {}
    PdfPage &addPage();
    void setTop(std::shared_ptr<PdfPageTemplate> top) { _top = std::move(top); }
    void setBottom(std::shared_ptr<PdfPageTemplate> bottom) { _bottom = std::move(bottom); }
    const std::shared_ptr<PdfPageTemplate> &top() const { return _top; }
    const std::shared_ptr<PdfPageTemplate> &bottom() const { return _bottom; }

private:
    PdfDocument *_document;
    std::shared_ptr<PdfPageTemplate> _top, _bottom;
};

class PdfBookmark {
public:
    PdfBookmark(QString title, const PdfPage *page, QPointF location, PdfColor color)
        : title(std::move(title)), page(page), location(location), color(color)
    {
    }
    PdfBookmark &add(const QString &title, const PdfPage &page, QPointF location, PdfColor color = {});

    QString title;
    const PdfPage *page;
    QPointF location; // client coordinates of page
    PdfColor color;
    std::vector<std::unique_ptr<PdfBookmark>> children;
};

struct PdfAttachment {
    QString fileName;
    QString description;
    QByteArray data;
    QString mimeType = QStringLiteral("text/plain");
};

// A new document built page by page and written with qpdf.
//
//     PdfDocument document;
//     PdfPage &page = document.addPage();
//     page.graphics().drawString(QStringLiteral("Hello"), font, PdfBrush::black(), {0, 0, 200, 20});
//     const QByteArray bytes = document.save();
//
// Pages are A4 portrait with margins of 40 points. Pages added to the document
// join its last section. save() throws PdfError when the document cannot be written.
class PdfDocument {
public:
    static constexpr double kPageWidth = 595, kPageHeight = 842, kMargin = 40;

    explicit PdfDocument(PdfConformance conformance = PdfConformance::None);
    ~PdfDocument();
    PdfDocument(const PdfDocument &) = delete;
    PdfDocument &operator=(const PdfDocument &) = delete;

    PdfConformance conformance() const { return _conformance; }
    PdfPage &addPage();
    PdfSection &addSection();
    int pageCount() const { return int(_pages.size()); }
    PdfPage &page(int index) { return *_pages.at(size_t(index)); }
    int indexOf(const PdfPage &page) const;
    // The page after page in its section, added when there is none.
    PdfPage &nextPage(const PdfPage &page);

    PdfBookmark &addBookmark(const QString &title, const PdfPage &page, QPointF location,
                             PdfColor color = {});
    const std::vector<std::unique_ptr<PdfBookmark>> &bookmarks() const { return _bookmarks; }
    // Only a PDF/A-3 document (or one without conformance) may carry attachments.
    void addAttachment(PdfAttachment attachment);

    void setTitle(const QString &title) { _title = title; }
    // The creation time written into the document; now by default.
    void setCreationDate(const QDateTime &when) { _created = when; }

    QByteArray save() const;

private:
    friend class PdfSection;
    PdfPage &addPageTo(PdfSection &section);

    PdfConformance _conformance;
    std::vector<std::unique_ptr<PdfSection>> _sections;
    std::vector<std::unique_ptr<PdfPage>> _pages;
    std::vector<std::unique_ptr<PdfBookmark>> _bookmarks;
    std::vector<PdfAttachment> _attachments;
    QString _title;
    QDateTime _created;
};

// The ICC profile of the PDF/A output intent (sRGB, from Debian's icc-profiles-free).
QByteArray srgbProfile();

} // namespace pdf
