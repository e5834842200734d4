#include "app/data/model/fcm/app_remote_message_model.h"

#include "app/data/record/record_description.h"

namespace {

using namespace record;
using M = AppRemoteMessageModel;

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

boxstore::Value AppRemoteMessageModel::dataValue(const QString &key) const
{
    for (const boxstore::MapEntry &item : data)
        if (item.key.kind() == boxstore::Value::Kind::Text && item.key.toText() == key)
            return item.value;
    return {};
}

QString AppRemoteMessageModel::dataText(const QString &key) const
{
    const boxstore::Value value = dataValue(key);
    switch (value.kind()) {
    case boxstore::Value::Kind::Text:
        return value.toText();
    case boxstore::Value::Kind::Int:
        return QString::number(value.toInt());
    default:
        return {};
    }
}

std::optional<qint64> AppRemoteMessageModel::dataInt(const QString &key) const
{
    const boxstore::Value value = dataValue(key);
    if (value.kind() == boxstore::Value::Kind::Int)
        return value.toInt();
    if (value.kind() != boxstore::Value::Kind::Text)
        return std::nullopt;
    bool ok = false;
    const qint64 number = value.toText().trimmed().toLongLong(&ok, 10);
    return ok ? std::optional<qint64>(number) : std::nullopt;
}
