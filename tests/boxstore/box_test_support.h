#pragma once

#include "boxstore/binary_reader.h"
#include "boxstore/binary_writer.h"
#include "boxstore/box_store.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <memory>

namespace boxtest {

// A small record written in the field-numbered layout, as the app's records are.
struct Sample {
    qint64 id = 0;
    QString name;
    double score = 0.0;
};

class SampleAdapter : public boxstore::TypeAdapterFor<Sample> {
public:
    static constexpr int kTypeId = 5;
    int typeId() const override { return kTypeId; }
    void write(boxstore::BinaryWriter &writer, const Sample &value) const override
    {
        writer.writeFieldCount(3);
        writer.writeField(0, value.id);
        writer.writeField(1, value.name);
        writer.writeField(2, value.score);
    }
    Sample read(boxstore::BinaryReader &reader) const override
    {
        const boxstore::FieldTable fields = reader.readFields();
        return Sample{fields.intOr(0), fields.textOr(1), fields.realOr(2)};
    }
    // read() takes any field: only the layout can fail.
    void skipObject(boxstore::BinaryReader &reader) const override
    {
        boxstore::StoredFields fields;
        reader.readStoredFields(fields);
    }
};

inline std::shared_ptr<Sample> sample(qint64 id, const QString &name = QStringLiteral("name"),
                                      double score = 0.5)
{
    return std::make_shared<Sample>(Sample{id, name, score});
}

inline QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}

} // namespace boxtest
