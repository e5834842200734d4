#pragma once

#include <QImage>
#include <QObject>
#include <QUrl>

#include <chrono>
#include <functional>

class AppLocalizations;

// Fetches pictures by address with a disk cache shared by the whole process,
// trusting the same certificate authorities as the HTTP client. A picture
// is at most limits().maxBytes long: a larger one is refused as soon as its
// length is announced or, without one, as soon as that much has arrived, and
// its address is not fetched again while the application runs. A fetch that
// has not ended by limits().deadline is aborted.
//
// A cached picture is asked for once per run: the decoded picture is kept
// (up to kKeptKiB in all) and every later request for its address is
// answered from memory; a request made while the address is being fetched
// waits for that fetch. A failure is not kept: the next request asks again.
class NetworkImageLoader {
public:
    enum class Failure {
        none,
        notAnAddress, // not an http(s) address with a host
        tooLarge,     // over the size limit
        unreachable,  // no answer, a failed status, or the deadline passed
        notAPicture,  // bytes that do not decode into a picture within the allocation limit
    };
    struct Result {
        QImage image; // null on failure
        Failure failure = Failure::none;
    };
    struct Limits {
        qint64 maxBytes = qint64(8) << 20;
        std::chrono::milliseconds deadline{120000};
    };
    // The process's limits; tests make them small.
    static Limits &limits();
    // How much of the decoded pictures of this run is kept.
    static constexpr qsizetype kKeptKiB = 64 * 1024;

    // Calls done, in a later turn of the event loop, with the decoded
    // picture, or with a null picture when the address is not http(s), the
    // fetch fails or the bytes are no picture. Nothing is called once context
    // is destroyed.
    static void fetch(const QUrl &url, QObject *context, std::function<void(const QImage &)> done);
    // The same, with why it failed; cached false always asks the server
    // (the picture it gets is kept for the cached requests that follow).
    static void load(const QUrl &url, bool cached, QObject *context,
                     std::function<void(const Result &)> done);

    // Why a picture is missing, in a sentence for people; empty for none.
    static QString describe(Failure failure, const AppLocalizations &texts);
};
