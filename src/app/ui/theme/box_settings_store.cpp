/*
 * Translates settings between QVariant and the typed values of a box. Writes pass through
 * toBoxValue, which fixes the kind a setting is stored as; reads map that kind back to a plain
 * QVariant. No copy is held here, so a read always goes to the box.
 */
#include "app/ui/theme/box_settings_store.h"

#include "boxstore/box.h"

#include <stdexcept>

namespace {

// The key serves only the error text. An invalid QVariant has none of the listed types, so it
// throws too instead of being stored as null.
boxstore::Value toBoxValue(const QString &key, const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Bool:
        return boxstore::Value(value.toBool());
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
        return boxstore::Value(value.toLongLong());
    case QMetaType::Double:
        return boxstore::Value(value.toDouble());
    case QMetaType::QString:
        return boxstore::Value(value.toString());
    default:
        throw std::invalid_argument("settings key " + key.toStdString() +
                                    ": only booleans, numbers and texts");
    }
}

} // namespace

BoxSettingsStore::BoxSettingsStore(std::shared_ptr<boxstore::Box> box) : _box(std::move(box)) {}

QVariant BoxSettingsStore::value(const QString &key) const
{
    const boxstore::Value *stored = _box->find(boxstore::Key(key));
    if (!stored)
        return {};
    switch (stored->kind()) {
    case boxstore::Value::Kind::Null:
        return {};
    case boxstore::Value::Kind::Bool:
        return stored->toBool();
    case boxstore::Value::Kind::Int:
        return stored->toInt();
    case boxstore::Value::Kind::Real:
        return stored->toReal();
    case boxstore::Value::Kind::Text:
        return stored->toText();
    default:
        // Lists, maps and records: nothing of the theme or language is stored that way.
        return QVariant::fromValue(QByteArray());
    }
}

void BoxSettingsStore::put(const QString &key, const QVariant &value)
{
    _box->put(boxstore::Key(key), toBoxValue(key, value));
}

void BoxSettingsStore::putAll(const QList<std::pair<QString, QVariant>> &entries)
{
    // Conversion finishes before the box is touched: one unsupported value throws out of the loop
    // and none of the entries is written.
    std::vector<std::pair<boxstore::Key, boxstore::Value>> frames;
    frames.reserve(entries.size());
    for (const auto &[key, value] : entries)
        frames.emplace_back(boxstore::Key(key), toBoxValue(key, value));
    _box->putAll(frames);
}
