#include "app/ui/widget/safe_html_browser.h"

#include "app/ui/widget/network_image_loader.h"
#include "platform/platform_services.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QLoggingCategory>
#include <QPalette>
#include <QPointer>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>
#include <QtMath>

#include <algorithm>
#include <memory>

namespace {

Q_LOGGING_CATEGORY(lcHtml, "brevalo.html")

// The picture of a "data:" address whose type is an image, decoded for the
// box; anything else is no picture.
QImage dataImage(const QUrl &url, const untrusted_bytes::Box &box)
{
    const QByteArray encoded = url.toEncoded();
    const qsizetype comma = encoded.indexOf(',');
    if (comma < 0)
        return {};
    const QByteArray header = encoded.mid(5, comma - 5).toLower(); // after "data:"
    if (!header.startsWith("image/"))
        return {};
    QByteArray payload = QByteArray::fromPercentEncoding(encoded.mid(comma + 1));
    if (header.endsWith(";base64"))
        payload = QByteArray::fromBase64(payload);
    return untrusted_bytes::decodeImage(payload, nullptr, box).value_or(QImage());
}

bool isData(const QUrl &url)
{
    return url.scheme().compare(QLatin1String("data"), Qt::CaseInsensitive) == 0;
}

// Drops what must never reach the layout: scripts (which the layout would
// otherwise show as text), and audio, video and frames, which are not drawn.
QString withoutActiveContent(QString html)
{
    static const QRegularExpression blocks(
        QStringLiteral("<(script|iframe|frame|frameset|object|embed|audio|video|noscript)\\b[^>]*>.*?</\\1\\s*>"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression single(
        QStringLiteral("<(script|iframe|frame|object|embed|audio|video|source|track|link|meta|base)\\b[^>]*/?>"),
        QRegularExpression::CaseInsensitiveOption);
    html.remove(blocks);
    html.remove(single);
    return html;
}

} // namespace

// The document asks this for every resource; returning nothing here leaves it
// unloaded (the base document would read local files and resources itself).
class SafeHtmlDocument final : public QTextDocument {
public:
    SafeHtmlDocument(SafeHtmlBrowser *browser, std::function<QVariant(int, const QUrl &)> load)
        : QTextDocument(browser), _load(std::move(load))
    {
    }

protected:
    QVariant loadResource(int type, const QUrl &name) override { return _load(type, name); }

private:
    std::function<QVariant(int, const QUrl &)> _load;
};

SafeHtmlBrowser::SafeHtmlBrowser(QWidget *parent) : QTextBrowser(parent)
{
    setObjectName(QStringLiteral("safeHtmlBrowser"));
    setDocument(new SafeHtmlDocument(this, [this](int type, const QUrl &name) { return loadResource(type, name); }));
    setOpenLinks(false);
    setOpenExternalLinks(false);
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // The card shows through; only the base colour is set here, so the text
    // keeps following the theme's palette.
    QPalette clear;
    clear.setColor(QPalette::Base, Qt::transparent);
    setPalette(clear);
    viewport()->setAutoFillBackground(false);
    connect(this, &QTextBrowser::anchorClicked, this, &SafeHtmlBrowser::openLink);
    connect(document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
            &SafeHtmlBrowser::fitHeight);
    _refit = new QTimer(this);
    _refit->setObjectName(QStringLiteral("pictureRefit"));
    _refit->setSingleShot(true);
    connect(_refit, &QTimer::timeout, this, &SafeHtmlBrowser::fetchPictures);
}

SafeHtmlBrowser::ImageFetch &SafeHtmlBrowser::imageFetcher()
{
    static ImageFetch fetch = [](const QUrl &url, const untrusted_bytes::Box &box, QObject *context,
                                 std::function<void(const QImage &)> done) {
        NetworkImageLoader::fetch(url, box, context, std::move(done));
    };
    return fetch;
}

void SafeHtmlBrowser::setSafeHtml(const QString &html)
{
    _requested.clear();
    _pictures.clear();
    _shown.clear();
    setHtml(withoutActiveContent(html));
    // Keys do nothing in a text as tall as its document but go from link to
    // link: a Tab stop only for a text with one (a click still takes the
    // focus, for a selection's copy).
    bool linked = false;
    for (QTextBlock block = document()->begin(); block.isValid() && !linked; block = block.next())
        for (auto fragment = block.begin(); !fragment.atEnd() && !linked; ++fragment)
            linked = fragment.fragment().charFormat().isAnchor();
    setFocusPolicy(linked ? Qt::StrongFocus : Qt::ClickFocus);
    fitHeight();
}

QVariant SafeHtmlBrowser::loadResource(int type, const QUrl &name)
{
    const bool firstAsk = !_requested.contains(name);
    if (firstAsk)
        _requested << name;
    if (type != QTextDocument::ImageResource)
        return {};
    // The copies that measure the text's height ask here too.
    if (const auto shown = _shown.constFind(name); shown != _shown.constEnd())
        return *shown;
    if (isData(name)) {
        if (_pictures.contains(name))
            return {}; // no picture, at this box
        const untrusted_bytes::Box box = pictureBox(name);
        _pictures.insert(name, box);
        const QImage image = dataImage(name, box);
        if (image.isNull())
            return {};
        QImage shown = image;
        shown.setDevicePixelRatio(devicePixelRatioF());
        _shown.insert(name, shown);
        document()->addResource(QTextDocument::ImageResource, name, shown);
        return shown;
    }
    if (name.scheme().toLower() != QLatin1String("https") || name.host().isEmpty()) {
        if (firstAsk)
            qCDebug(lcHtml) << "picture not loaded: only embedded and https pictures are shown";
        return {};
    }
    if (!_pictures.contains(name)) {
        _pictures.insert(name, std::nullopt);
        // Asked for once the browser shows, at the width its layout gives it.
        if (isVisible() && !_refit->isActive())
            _refit->start(0);
    }
    return {};
}

untrusted_bytes::Box SafeHtmlBrowser::pictureBox(const QUrl &name) const
{
    const qreal ratio = devicePixelRatioF();
    const qreal textWidth = document()->textWidth() >= 0 ? document()->textWidth() : viewport()->width();
    const int across = std::max(1, qCeil((textWidth - 2 * document()->documentMargin()) * ratio));
    // The largest place wins; 0 is no limit that way.
    int width = -1;
    int height = -1;
    const auto widen = [](int &side, int value) {
        if (side != 0)
            side = value == 0 ? 0 : std::max(side, value);
    };
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            const QTextCharFormat format = fragment.fragment().charFormat();
            if (!format.isImageFormat())
                continue;
            const QTextImageFormat image = format.toImageFormat();
            if (document()->baseUrl().resolved(QUrl(image.name())) != name)
                continue;
            const bool hasWidth = image.hasProperty(QTextFormat::ImageWidth);
            const bool hasHeight = image.hasProperty(QTextFormat::ImageHeight);
            if (!hasWidth && !hasHeight) {
                // Whole within the text's width, its line within the room's height.
                widen(width, across);
                widen(height, qCeil(pictureHeightIn(block, format) * ratio));
                continue;
            }
            widen(width, hasWidth ? std::max(1, qCeil(image.width() * ratio)) : 0);
            widen(height, hasHeight ? std::max(1, qCeil(image.height() * ratio)) : 0);
        }
    }
    if (width < 0) // not in the text (any more): as wide as the text
        return {across, 0};
    return {width, height};
}

int SafeHtmlBrowser::pictureHeightIn(const QTextBlock &block, const QTextCharFormat &format) const
{
    if (_pictureHeight <= 0)
        return 0;
    // What the line of the picture takes beside it: the frame (a pixel more
    // for the focus's border), the document's margins, the paragraph's (the
    // layout leaves them out at the document's start and end), and the
    // font's descent under the line the picture stands on.
    const int frame = (viewport()->height() > 0 ? height() - viewport()->height() : 2 * frameWidth()) + 2;
    const QTextBlockFormat paragraph = block.blockFormat();
    const qreal margins = (block.previous().isValid() ? paragraph.topMargin() : 0) +
                          (block.next().isValid() ? paragraph.bottomMargin() : 0);
    const QFont font = format.font().resolve(document()->defaultFont());
    const int around =
        frame + qCeil(2 * document()->documentMargin() + margins + QFontMetricsF(font).descent());
    return std::max(1, _pictureHeight - around);
}

void SafeHtmlBrowser::fetchPictures()
{
    if (!isVisible())
        return; // asked for once the browser shows
    _fitted = QSize(viewport()->width(), _pictureHeight);
    QPointer<SafeHtmlBrowser> self(this);
    for (auto picture = _pictures.begin(); picture != _pictures.end(); ++picture) {
        const QUrl name = picture.key();
        const untrusted_bytes::Box box = pictureBox(name);
        if (picture.value() == box)
            continue;
        picture.value() = box;
        if (isData(name)) {
            const QImage image = dataImage(name, box);
            if (!image.isNull())
                showPicture(name, image);
            continue;
        }
        imageFetcher()(name, box, this, [self, name, box](const QImage &image) {
            // An answer for a box given up since (the text has another width
            // now) is shown only while the picture has none yet.
            if (!self || image.isNull() ||
                (self->_pictures.value(name) != box && self->_shown.contains(name)))
                return;
            self->showPicture(name, image);
        });
    }
}

void SafeHtmlBrowser::showPicture(const QUrl &name, QImage image)
{
    // Drawn at its size in the layout's pixels: no wider than its box.
    image.setDevicePixelRatio(devicePixelRatioF());
    _shown.insert(name, image);
    document()->addResource(QTextDocument::ImageResource, name, image);
    document()->markContentsDirty(0, document()->characterCount());
    fitHeight();
}

void SafeHtmlBrowser::openLink(const QUrl &url)
{
    // Only whole web addresses leave the application; anchors, scripts, mail
    // and local addresses do nothing.
    if (url.isRelative() || url.host().isEmpty())
        return;
    const QString scheme = url.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        return;
    platform::services().urls().open(url);
}

int SafeHtmlBrowser::heightForWidth(int width) const
{
    // The copy asks this browser's document for its resources, so it loads no
    // more than the document itself (a copy of its own would read local files).
    std::unique_ptr<QTextDocument> copy(document()->clone(document()));
    const QMargins m = contentsMargins();
    copy->setTextWidth(std::max(1, width - m.left() - m.right()));
    return int(std::ceil(copy->size().height())) + m.top() + m.bottom();
}

QSize SafeHtmlBrowser::sizeHint() const
{
    const int width = std::max(200, this->width());
    return {QTextBrowser::sizeHint().width(), heightForWidth(width)};
}

QSize SafeHtmlBrowser::minimumSizeHint() const
{
    // The height follows the width (heightForWidth); a minimum taken at the
    // current, possibly still tiny, width would make a short text scroll.
    return {50, QFontMetrics(font()).height()};
}

void SafeHtmlBrowser::resizeEvent(QResizeEvent *event)
{
    QTextBrowser::resizeEvent(event);
    fitHeight();
    refitLater();
}

void SafeHtmlBrowser::showEvent(QShowEvent *event)
{
    QTextBrowser::showEvent(event);
    refitLater();
}

void SafeHtmlBrowser::setPictureHeight(int height)
{
    _pictureHeight = std::max(0, height);
    refitLater();
}

void SafeHtmlBrowser::refitLater()
{
    // The pictures follow the text's size a moment after its last change;
    // the first fit comes at once.
    if (!isVisible() || _pictures.isEmpty() || QSize(viewport()->width(), _pictureHeight) == _fitted)
        return;
    if (!_fitted.isValid())
        _refit->start(0);
    else
        _refit->start(kRefitDelayMs);
}

void SafeHtmlBrowser::focusInEvent(QFocusEvent *event)
{
    QTextBrowser::focusInEvent(event);
    // Qt stops on the text first with no link chosen, which shows nothing;
    // the next Tab only then chose the first link. The focus that comes by
    // the keys goes to the link at once.
    const bool forward = event->reason() == Qt::TabFocusReason;
    if (!forward && event->reason() != Qt::BacktabFocusReason)
        return;
    QTextCursor from(document());
    from.movePosition(forward ? QTextCursor::Start : QTextCursor::End);
    setTextCursor(from);
    QTextBrowser::focusNextPrevChild(forward);
}

void SafeHtmlBrowser::fitHeight()
{
    // The whole document shows at once: the page around it scrolls, never the browser.
    verticalScrollBar()->setValue(0);
    updateGeometry();
}
