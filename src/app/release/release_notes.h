#pragma once

#include <QList>
#include <QString>

// One entry of the app's version history, as the version dialog lists it.
struct ReleaseNotes {
    QString version; // "2.6.0"
    QString date;    // "22 APR 2024"
    QString text;
};

// The release history, newest first; the first entry is this build's version.
const QList<ReleaseNotes> &releaseNotes();
