#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class SampleView;

// The gallery's registry: every sample screen by its key, in registry order, each
// with the builder that makes a new view of its one sample class. Keys are exact
// (case-sensitive). A sample that is not built yet opens a placeholder view that
// names its key.
//
//     const sample_list::SampleRegistry registry = sample_list::getSampleWidget();
//     if (const auto *entry = registry.find(QStringLiteral("default_pie_chart")))
//         SampleView *view = entry->builder(entry->key);
namespace sample_list {

// Makes a new sample view carrying viewKey; keeps no state.
using SampleBuilder = std::function<SampleView *(const QString &viewKey)>;

// The families the gallery window lists the samples by, in listing order (Pdf last).
enum class SampleGroup {
    Line,
    Spline,
    Area,
    Column,
    Bar,
    Bubble,
    Scatter,
    StepLine,
    RangeColumn,
    Stacked,
    Statistical,
    Waterfall,
    AxisTypes,
    Financial,
    AxisFeatures,
    SeriesFeatures,
    Legend,
    Indicators,
    TrendLines,
    Interactions,
    LiveData,
    DataSource,
    Export,
    Localization,
    Circular,
    Pie,
    Doughnut,
    RadialBar,
    Funnel,
    Pyramid,
    Pdf
};
QString groupTitle(SampleGroup group);
QList<SampleGroup> allGroups();

struct SampleEntry {
    QString key;
    QString viewClass;
    SampleGroup group;
    SampleBuilder builder;
    bool built = false; // false while the key opens a placeholder
};

class SampleRegistry {
public:
    int size() const { return int(_entries.size()); }
    const QList<SampleEntry> &entries() const { return _entries; }
    QStringList keys() const;
    // The entry of key (exact spelling), or null.
    const SampleEntry *find(const QString &key) const;
    // A new view of key's sample carrying viewKey, or null for an unknown key.
    SampleView *build(const QString &key, const QString &viewKey) const;

    QList<SampleEntry>::const_iterator begin() const { return _entries.cbegin(); }
    QList<SampleEntry>::const_iterator end() const { return _entries.cend(); }

private:
    friend SampleRegistry getSampleWidget();
    void add(SampleEntry entry);

    QList<SampleEntry> _entries;
    QHash<QString, int> _index;
};

// A new registry with all sample keys in registry order.
SampleRegistry getSampleWidget();

// Makes the shared sample model build the registry when it is first made
// (the gallery calls this at start; the app does not link the samples).
void installIntoSampleModel();

} // namespace sample_list
