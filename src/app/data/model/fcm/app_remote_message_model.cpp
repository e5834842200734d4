/*
 * Describes how an entry is laid out in its box and reads single values out of its data map. The
 * typed readers go through findData and differ in what they make of the value found. facts() runs
 * five of these lookups once and keeps the results inside the entry.
 */
#include "app/data/model/fcm/app_remote_message_model.h"

#include "app/data/record/record_description.h"

namespace {

using namespace record;
using M = AppRemoteMessageModel;

// keptFacts has no row here, so it stays out of the stored fields. The numbers are the members'
// places in the box: changing one would make entries already stored read into the wrong member.
constexpr auto kFields = describe<M>(
    "AppRemoteMessageModel",
    boxField(&M::title,     0,   box::required()),
    boxField(&M::body,      1,   box::required()),
    boxField(&M::data,      2,   box::required()),
    boxField(&M::isViewed,  3,   box::required()),
    boxField(&M::isFocused, 4,   box::required()),
    boxField(&M::messageId, 5,   box::required()));

} // namespace

AppRemoteMessageModelAdapter::AppRemoteMessageModelAdapter() : RecordAdapter(16, kFields) {}

// Scans in order, so the first matching key wins, and keys that are not text are skipped before
// textView() is asked for.
const boxstore::Value *AppRemoteMessageModel::findData(QStringView key) const
{
    // Looked up many times for every entry a list shows: the keys are
    // compared where they are, and nothing is copied.
    for (const boxstore::MapEntry &item : data)
        if (item.key.kind() == boxstore::Value::Kind::Text && item.key.textView() == key)
            return &item.value;
    return nullptr;
}

boxstore::Value AppRemoteMessageModel::dataValue(const QString &key) const
{
    const boxstore::Value *value = findData(key);
    return value ? *value : boxstore::Value();
}

QString AppRemoteMessageModel::dataText(const QString &key) const
{
    const boxstore::Value *value = findData(key);
    // An absent key is treated like a Null value, so both end in the default branch.
    switch (value ? value->kind() : boxstore::Value::Kind::Null) {
    case boxstore::Value::Kind::Text:
        return value->toText();
    case boxstore::Value::Kind::Int:
        return QString::number(value->toInt());
    default:
        return {};
    }
}

std::optional<qint64> AppRemoteMessageModel::dataInt(const QString &key) const
{
    const boxstore::Value *value = findData(key);
    if (!value)
        return std::nullopt;
    if (value->kind() == boxstore::Value::Kind::Int)
        return value->toInt();
    if (value->kind() != boxstore::Value::Kind::Text)
        return std::nullopt;
    bool ok = false;
    // The whole trimmed text must be a decimal number that fits qint64: " 42 " gives 42, while
    // "42x", "4.2" and the empty text give nothing.
    const qint64 number = value->textView().trimmed().toLongLong(&ok, 10);
    return ok ? std::optional<qint64>(number) : std::nullopt;
}

// The reference holds until the entry is destroyed or assigned to, since assignment resets the
// kept facts.
const AppRemoteMessageModel::Facts &AppRemoteMessageModel::facts() const
{
    if (!keptFacts.facts)
        keptFacts.facts = std::make_unique<const Facts>(
            Facts{dataInt(QStringLiteral("user_id")), dataInt(QStringLiteral("notification_type")),
                  dataInt(QStringLiteral("notification_id")), dataText(QStringLiteral("alert_source_id")),
                  dataText(QStringLiteral("created_time"))});
    return *keptFacts.facts;
}
