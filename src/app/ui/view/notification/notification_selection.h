#pragma once

// The entries selected for deletion (or those the tabs have listed): their
// message ids in the order they were added (for the selection, the order the
// multi-delete sends their server ids in), with a set beside the list so that
// asking about an id, or adding and removing thousands of them, never walks
// the list once per id.

#include <QSet>
#include <QString>
#include <QStringList>

class NotificationSelection {
public:
    const QStringList &ids() const { return _ids; }
    bool contains(const QString &id) const { return _members.contains(id); }
    bool isEmpty() const { return _ids.isEmpty(); }
    qsizetype size() const { return _ids.size(); }

    // Adds the ids not selected yet, in their order. Room for all of them is
    // made at once: ten thousand ids listed at a first open grow the set once,
    // not once per doubling.
    void add(const QStringList &ids)
    {
        _members.reserve(_members.size() + ids.size());
        _ids.reserve(_ids.size() + ids.size());
        for (const QString &id : ids)
            if (!_members.contains(id)) {
                _members.insert(id);
                _ids << id;
            }
    }
    // Removes the ids given; the others keep their order.
    void remove(const QSet<QString> &ids)
    {
        if (!_members.intersects(ids))
            return;
        _members.subtract(ids);
        _ids.removeIf([&](const QString &id) { return ids.contains(id); });
    }
    // Selects the id, or unselects it when it is selected.
    void toggle(const QString &id)
    {
        if (contains(id))
            remove({id});
        else
            add({id});
    }
    void clear()
    {
        _ids.clear();
        _members.clear();
    }

private:
    QStringList _ids;
    QSet<QString> _members;
};
