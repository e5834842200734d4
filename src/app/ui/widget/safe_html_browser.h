#pragma once

// Shows HTML that the server or an alert sent, safely: no script runs, no link
// is followed in place, and nothing is read from local files or resources.
// Pictures come only from embedded "data:" images or over https through the
// application's network fetcher; a clicked link opens outside the application
// through the URL launcher, and only when it is an absolute http or https
// address. Audio, video and frames are not drawn. The browser is as tall as
// its document, so a surrounding scroll view scrolls a long text; Tab stops
// at it only while its text holds a link, and then on the link itself (the
// first by Tab, the last by Shift+Tab), shown chosen.

#include <QTextBrowser>
#include <QUrl>

#include <functional>

class QImage;

class SafeHtmlBrowser : public QTextBrowser {
    Q_OBJECT
public:
    explicit SafeHtmlBrowser(QWidget *parent = nullptr);

    // Lays out the HTML (scripts and styles sheets from outside are dropped).
    void setSafeHtml(const QString &html);

    // Fetches a picture over https and calls done with it (a null picture on
    // failure); replaceable so that tests see what would be fetched.
    using ImageFetch = std::function<void(const QUrl &, QObject *context, std::function<void(const QImage &)>)>;
    static ImageFetch &imageFetcher();

    // The addresses this browser asked to load, in order, allowed or not.
    const QList<QUrl> &requestedResources() const { return _requested; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    QVariant loadResource(int type, const QUrl &name) override;
    void resizeEvent(QResizeEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;

private:
    void openLink(const QUrl &url);
    void fitHeight();

    QList<QUrl> _requested;
    QList<QUrl> _pending;
};
