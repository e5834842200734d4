#pragma once

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

// What the glyphs of the embedded faces stand for in one document, so that its
// text reads back (copy, search, extraction) as it was written. A cluster is
// the glyphs one piece of text was shaped into; a glyph is mapped in its
// font's ToUnicode only where it stands for the same text everywhere (a
// cluster of that glyph alone, always of the same text), and any other cluster
// is marked with the text it came from (ActualText), which readers take
// instead of the glyphs' own.
namespace pdf::shaped {

struct Face;

// A glyph placed in a layout: face is an index into the layout's faces,
// cluster into its clusters.
struct PlacedGlyph {
    int face = 0;
    quint32 glyph = 0;
    double x = 0, y = 0;
    int cluster = 0;
};

// The glyphs of the cluster that starts at first (a cluster's glyphs stand
// together, all of one face); end is set to the index past them.
QList<quint32> clusterAt(const QList<PlacedGlyph> &glyphs, qsizetype first, qsizetype &end);

class GlyphTexts {
public:
    // One cluster drawn with face: its glyphs, left to right, and its text.
    void addCluster(const Face *face, const QList<quint32> &glyphs, const QString &text);
    // Every cluster of other, as if added here.
    void merge(const GlyphTexts &other);

    // Whether the cluster needs its text marked: it is not one glyph that
    // stands for that text everywhere.
    bool marked(const Face *face, const QList<quint32> &glyphs, const QString &text) const;
    // The text each used glyph of face stands for: its own where it stands for
    // one text everywhere; for a glyph drawn only within marked clusters, the
    // character the face maps to it (readers that find a cluster's text among
    // its font's take the mark); none for a glyph of several texts.
    QHash<quint32, QString> toUnicode(const Face &face, const QSet<quint32> &used) const;

private:
    struct Uses {
        QHash<quint32, QString> alone; // glyphs drawn alone, always for one text
        QSet<quint32> mixed;           // glyphs drawn alone for different texts
    };
    void addAlone(Uses &uses, quint32 glyph, const QString &text);
    QHash<const Face *, Uses> _faces;
};

} // namespace pdf::shaped
