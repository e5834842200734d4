// Fuzz target for the frame reader: any bytes as a box file. Loading must
// neither crash nor allocate by a stored length, and opening's check of a
// value must agree with building it: a value that passed the check builds,
// and the frame where loading stopped with a good CRC does not decode.
#include "boxstore/adapter_registry.h"
#include "boxstore/binary_reader.h"
#include "boxstore/binary_writer.h"
#include "boxstore/box_error.h"
#include "boxstore/frame_loader.h"

#include <QBuffer>
#include <QtEndian>

#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

#include <zlib.h>

using namespace boxstore;

namespace {

// Field 0 an integer (required), 1 a text or absent, 2 absent or a list of
// these records; any other field number is skipped.
struct Strict {
    qint64 id = 0;
    QString name;
    std::vector<std::shared_ptr<Strict>> children;
};

[[noreturn]] void unreadable()
{
    throw BoxError(QStringLiteral("Cannot read Strict."));
}

class StrictAdapter : public TypeAdapterFor<Strict> {
public:
    int typeId() const override { return 1; }
    void write(BinaryWriter &writer, const Strict &value) const override
    {
        writer.writeFieldCount(value.children.empty() ? 2 : 3);
        writer.writeField(0, value.id);
        writer.writeField(1, value.name);
        if (!value.children.empty()) {
            ValueList children;
            for (const auto &child : value.children)
                children.emplace_back(child);
            writer.writeField(2, Value(std::move(children)));
        }
    }
    Strict read(BinaryReader &reader) const override
    {
        const FieldTable fields = reader.readFields();
        Strict record;
        const Value *id = fields.find(0);
        if (!id || id->kind() != Value::Kind::Int)
            unreadable();
        record.id = id->toInt();
        if (const Value *name = fields.find(1); name && !name->isNull()) {
            if (name->kind() != Value::Kind::Text)
                unreadable();
            record.name = name->toText();
        }
        if (const Value *children = fields.find(2); children && !children->isNull()) {
            if (children->kind() != Value::Kind::List)
                unreadable();
            for (const Value &child : children->toList()) {
                auto strict = child.as<Strict>();
                if (!strict)
                    unreadable();
                record.children.push_back(std::move(strict));
            }
        }
        return record;
    }
    void skipObject(BinaryReader &reader) const override
    {
        StoredFields fields;
        reader.readStoredFields(fields);
        const StoredValue *id = fields.find(0);
        if (!id || id->kind() != Value::Kind::Int)
            unreadable();
        if (const StoredValue *name = fields.find(1);
            name && !name->isNull() && name->kind() != Value::Kind::Text)
            unreadable();
        if (const StoredValue *children = fields.find(2); children && !children->isNull()) {
            const bool ok =
                children->kind() == Value::Kind::List && children->allElements([](const StoredValue &child) {
                    const TypeAdapter *adapter = child.adapter();
                    return adapter && adapter->valueType() == typeid(Strict);
                });
            if (!ok)
                unreadable();
        }
    }
};

// Any fields; checked by building it (the default skipObject()).
struct Loose {
    FieldTable fields;
};

class LooseAdapter : public TypeAdapterFor<Loose> {
public:
    int typeId() const override { return 2; }
    void write(BinaryWriter &writer, const Loose &) const override { writer.writeFieldCount(0); }
    Loose read(BinaryReader &reader) const override { return Loose{reader.readFields()}; }
};

enum class Flag : quint8 { off, on };

class FlagAdapter : public TypeAdapterFor<Flag> {
public:
    int typeId() const override { return 3; }
    void write(BinaryWriter &writer, const Flag &value) const override { writer.writeByte(quint8(value)); }
    Flag read(BinaryReader &reader) const override { return reader.readByte() ? Flag::on : Flag::off; }
};

const AdapterRegistry &registry()
{
    static const AdapterRegistry instance = [] {
        AdapterRegistry r;
        r.registerAdapter(std::make_shared<StrictAdapter>());
        r.registerAdapter(std::make_shared<LooseAdapter>());
        r.registerAdapter(std::make_shared<FlagAdapter>());
        return r;
    }();
    return instance;
}

[[noreturn]] void fail(const char *what, const QString &detail = {})
{
    std::fprintf(stderr, "box_frames_fuzz: %s %s\n", what, qPrintable(detail));
    std::abort();
}

// Builds a frame's key and value the way the reader did before values were
// checked without building them.
void decodeWhole(const char *body, qsizetype size)
{
    BinaryReader reader(body, size, &registry());
    const quint8 kind = reader.readByte();
    if (kind == IntKeyKind)
        reader.readUint32();
    else if (kind == TextKeyKind)
        reader.readUtf8(reader.readByte());
    else
        throw BoxError(QStringLiteral("Unsupported key type."));
    if (reader.remaining() > 0)
        reader.readValue();
}

// The walk over a file read in pieces must find exactly the frames of the
// walk over the whole file, and stop at the same offset, or fail on the
// same frame that this version cannot read (-1 for the end).
void checkPieces(QByteArrayView file)
{
    std::vector<std::pair<qint64, quint32>> whole;
    qint64 wholeEnd = -1;
    try {
        wholeEnd = loadFrames(file, registry(), [&](LoadedFrame &&loaded) {
            whole.emplace_back(loaded.offset, loaded.body.valueAt);
        });
    } catch (const BoxError &) {
    }
    QByteArray bytes = file.toByteArray();
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    std::vector<std::pair<qint64, quint32>> pieces;
    qint64 piecesEnd = -1;
    try {
        piecesEnd = loadFramesFrom(buffer, bytes.size(), registry(), [&](LoadedFrame &&loaded) {
            pieces.emplace_back(loaded.offset, loaded.body.valueAt);
        });
    } catch (const BoxError &) {
    }
    if (wholeEnd != piecesEnd || whole != pieces)
        fail("the walk in pieces differs from the walk over the whole file");
}

// Loads the bytes as a box file and checks what loading did.
void checkFile(QByteArrayView file)
{
    const qint64 size = file.size();
    qint64 expectedOffset = 0;
    const auto walk = [&](const std::function<void(LoadedFrame &&)> &apply) {
        try {
            return std::pair(loadFrames(file, registry(), apply), false);
        } catch (const BoxError &error) {
            if (error.kind() != BoxError::Kind::unreadable)
                fail("the walk failed for another reason:", error.message());
            return std::pair(expectedOffset, true);
        }
    };
    const auto [end, unreadable] = walk([&](LoadedFrame &&loaded) {
        if (loaded.offset != expectedOffset)
            fail("frames are not contiguous");
        expectedOffset += loaded.length;
        if (loaded.body.isDeletion())
            return;
        try {
            const Value value = loaded.body.decodeValue(registry());
            // What was read writes again (records of Loose write no fields).
            BinaryWriter writer(&registry());
            writer.writeValue(value);
        } catch (const BoxError &error) {
            fail("a checked value did not build:", error.message());
        }
    });
    if (end != expectedOffset || end > size)
        fail("the good part does not end after the last frame");

    // Loading never stops at a frame with a sound length and CRC: it fails
    // on it, and only when that frame does not decode.
    bool soundFrame = false;
    if (size - end >= 4) {
        const char *frame = file.data() + end;
        const quint32 length = qFromLittleEndian<quint32>(frame);
        if (length >= 8 && size - end >= qint64(length)) {
            const uLong crc = crc32_z(0, reinterpret_cast<const Bytef *>(frame), length - 4);
            soundFrame = quint32(crc) == qFromLittleEndian<quint32>(frame + length - 4);
            if (soundFrame) {
                try {
                    decodeWhole(frame + 4, length - 8);
                    fail("a frame that decodes failed the walk");
                } catch (const BoxError &) {
                }
            }
        }
    }
    if (soundFrame != unreadable)
        fail("a sound frame was taken for damage, or damage for a sound frame");
}

// The same bytes with every frame's CRC made right, so that mutations
// reach the decoding of keys and values instead of stopping at the CRC.
QByteArray withGoodCrcs(QByteArrayView file)
{
    QByteArray bytes = file.toByteArray();
    qint64 offset = 0;
    while (bytes.size() - offset >= 4) {
        const quint32 length = qFromLittleEndian<quint32>(bytes.constData() + offset);
        if (length < 8 || bytes.size() - offset < qint64(length))
            break;
        char *frame = bytes.data() + offset;
        const uLong crc = crc32_z(0, reinterpret_cast<const Bytef *>(frame), length - 4);
        qToLittleEndian(quint32(crc), frame + length - 4);
        offset += length;
    }
    return bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView file(reinterpret_cast<const char *>(data), qsizetype(size));
    checkFile(file);
    const QByteArray repaired = withGoodCrcs(file);
    checkFile(repaired);
    checkPieces(repaired);
    return 0;
}
