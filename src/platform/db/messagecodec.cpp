/*
 * Converts between QVariant values and the raw message buffers of the Firebird client. For
 * results, describe() turns metadata into Columns, and read() uses their offsets and types to pull
 * each value out. For parameters, prepareBinding() picks a storage kind and encodes text,
 * textLength() sizes the text slot, and write() stores the value in the layout of that kind. Blob
 * contents travel through callbacks, as the buffer holds only their id.
 */
#include "platform/db/messagecodec.h"

#include "platform/db/dberror.h"
#include "platform/db/fbclient.h"
#include "platform/db/win1254.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <cmath>
#include <cstring>
#include <limits>

namespace yt::db::codec
{
namespace
{

constexpr unsigned charSetNone = 0;
constexpr unsigned charSetOctets = 1;
constexpr qint64 julianDayOfDateZero = 2400001; // ISC_DATE counts days from 17 November 1858
constexpr unsigned maxTextBytes = 32765;

unsigned bytesPerCharacter(unsigned charSet)
{
    switch (charSet) {
    case 3: // UNICODE_FSS
        return 3;
    case 4: // UTF8
        return 4;
    default:
        return 1;
    }
}

template <typename T> T load(const unsigned char* p)
{
    // Copying the bytes works at whatever offset the field has; casting p to a T pointer would
    // assume alignment and break the aliasing rules.
    T value;
    std::memcpy(&value, p, sizeof value);
    return value;
}

template <typename T> void store(unsigned char* p, T value)
{
    std::memcpy(p, &value, sizeof value);
}

QDate toDate(ISC_DATE date)
{
    // Day 0 maps to Julian day 2400001 and day 1 to 2400002; dates before the base are negative,
    // which the signed ISC_DATE can hold.
    return QDate::fromJulianDay(qint64(date) + julianDayOfDateZero);
}

QTime toTime(ISC_TIME time)
{
    // ISC_TIME counts ten-thousandths of a second, so 12345 units become 1234 ms and the last
    // digit is dropped.
    return QTime::fromMSecsSinceStartOfDay(int(time / 10));
}

ISC_DATE fromDate(const QDate& date)
{
    return ISC_DATE(date.toJulianDay() - julianDayOfDateZero);
}

ISC_TIME fromTime(const QTime& time)
{
    return ISC_TIME(time.msecsSinceStartOfDay()) * 10;
}

double scaled(qint64 raw, int scale)
{
    // The scale is a power of ten: raw 12345 with scale -2 gives 123.45. The result is a binary
    // double, not an exact decimal.
    return double(raw) * std::pow(10.0, scale);
}

bool isTextType(unsigned sqlType)
{
    return sqlType == SQL_TEXT || sqlType == SQL_VARYING;
}

} // namespace

QMetaType::Type valueType(unsigned sqlType, int subType, int scale, unsigned charSet)
{
    switch (sqlType) {
    case SQL_TEXT:
    case SQL_VARYING:
        // Only OCTETS is treated as raw bytes; character set NONE still yields a string here,
        // unlike for blobs below.
        return charSet == charSetOctets ? QMetaType::QByteArray : QMetaType::QString;
    case SQL_SHORT:
    case SQL_LONG:
        return scale < 0 ? QMetaType::Double : QMetaType::Int;
    case SQL_INT64:
        return scale < 0 ? QMetaType::Double : QMetaType::LongLong;
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        return QMetaType::Double;
    case SQL_TYPE_DATE:
        return QMetaType::QDate;
    case SQL_TYPE_TIME:
        return QMetaType::QTime;
    case SQL_TIMESTAMP:
        return QMetaType::QDateTime;
    case SQL_BOOLEAN:
        return QMetaType::Bool;
    case SQL_BLOB:
        // A blob is text only when it has subtype 1 and a real character set. read() relies on
        // this choice to decide whether to decode the bytes.
        return (subType == 1 && charSet != charSetNone && charSet != charSetOctets) ? QMetaType::QString
                                                                                    : QMetaType::QByteArray;
    default:
        return QMetaType::UnknownType;
    }
}

QList<Column> describe(Firebird::IMessageMetadata* metadata)
{
    QList<Column> columns;
    if (!metadata)
        return columns;
    fb::Status status;
    const unsigned count = metadata->getCount(status.get());
    status.check();
    columns.reserve(int(count));
    for (unsigned i = 0; i < count; ++i) {
        Column c;
        c.name = QString::fromUtf8(metadata->getAlias(status.get(), i));
        c.field = QString::fromUtf8(metadata->getField(status.get(), i));
        c.relation = QString::fromUtf8(metadata->getRelation(status.get(), i));
        // The low bit of an SQL type is the nullable flag; left in, it would make the type miss
        // its case in valueType() and read().
        c.sqlType = metadata->getType(status.get(), i) & ~1u;
        c.subType = metadata->getSubType(status.get(), i);
        c.scale = metadata->getScale(status.get(), i);
        // The low byte is the character set and the next one the collation; the mask lets
        // comparisons with the constants work whatever the collation.
        c.charSet = metadata->getCharSet(status.get(), i) & 0xFF;
        c.length = metadata->getLength(status.get(), i);
        c.offset = metadata->getOffset(status.get(), i);
        c.nullOffset = metadata->getNullOffset(status.get(), i);
        c.nullable = metadata->isNullable(status.get(), i);
        status.check();
        c.type = valueType(c.sqlType, c.subType, c.scale, c.charSet);
        // Metadata lengths are in bytes: a UTF8 column of 40 bytes gets a width of 10 characters.
        // Types other than text get 0.
        c.width = isTextType(c.sqlType) ? int(c.length / bytesPerCharacter(c.charSet)) : 0;
        columns.append(c);
    }
    return columns;
}

namespace
{

// An invalid date, time or timestamp (an empty date box) is stored as null.
bool isInvalidMoment(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::QDate:
        return !value.toDate().isValid();
    case QMetaType::QTime:
        return !value.toTime().isValid();
    case QMetaType::QDateTime:
        return !value.toDateTime().isValid();
    default:
        return false;
    }
}

} // namespace

BoundValue prepareBinding(const QVariant& value, unsigned declaredType)
{
    BoundValue bound;
    bound.value = value;
    if (!value.isValid() || value.isNull() || isInvalidMoment(value))
        return bound;
    // The declared type matters only for choosing a blob. Otherwise the value's own type decides,
    // so a string bound to a numeric parameter still goes out as text and its conversion is left
    // to the server.
    const bool toBlob = declaredType == SQL_BLOB;
    switch (value.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Long:
    case QMetaType::ULong:
        bound.kind = BindKind::Int64;
        break;
    case QMetaType::ULongLong:
        // The target is signed, so 9223372036854775807 passes and the next number is refused
        // rather than wrapping to a negative one.
        if (value.toULongLong() > quint64(std::numeric_limits<qint64>::max()))
            throw DbError(QStringLiteral("Tamsayı değeri çok büyük: %1").arg(value.toULongLong()));
        bound.kind = BindKind::Int64;
        break;
    case QMetaType::Double:
    case QMetaType::Float:
        bound.kind = BindKind::Double;
        break;
    case QMetaType::QDate:
        bound.kind = BindKind::Date;
        break;
    case QMetaType::QTime:
        bound.kind = BindKind::Time;
        break;
    case QMetaType::QDateTime:
        bound.kind = BindKind::Timestamp;
        break;
    case QMetaType::QByteArray:
        bound.bytes = value.toByteArray();
        bound.kind = toBlob ? BindKind::Blob : BindKind::Bytes;
        break;
    default:
        bound.bytes = win1254::encode(value.toString());
        bound.kind = toBlob ? BindKind::Blob : BindKind::Text;
        break;
    }
    if ((bound.kind == BindKind::Text || bound.kind == BindKind::Bytes) &&
        unsigned(bound.bytes.size()) > maxTextBytes)
        throw DbError(QStringLiteral("Metin değeri çok uzun (%1 bayt).").arg(bound.bytes.size()));
    return bound;
}

unsigned textLength(const BoundValue& bound, unsigned declaredType, unsigned declaredLength)
{
    const unsigned needed = unsigned(bound.bytes.size());
    // A text parameter keeps at least its declared length, while a longer value widens the slot
    // instead of being cut here.
    if (isTextType(declaredType))
        return std::max(needed, declaredLength);
    // Rounds up to a multiple of 64 and adds 64 spare: 10 bytes give 128 and 65 give 192. Sizes
    // near the limit are capped at 32765, which still fits the longest value prepareBinding()
    // accepts.
    return std::min(maxTextBytes, (needed + 63) / 64 * 64 + 64);
}

void write(unsigned char* buffer, const Column& field, const BoundValue& bound,
           const std::function<ISC_QUAD(const QByteArray&)>& writeBlob)
{
    const bool isNull = bound.kind == BindKind::Null;
    // The flag is written for values that are not null too, since a reused buffer could still hold
    // -1 from an earlier one.
    store<short>(buffer + field.nullOffset, isNull ? -1 : 0);
    if (isNull)
        return;
    unsigned char* p = buffer + field.offset;
    // The layout follows bound.kind, not field.sqlType, so the caller must pass a field laid out
    // for that kind and, for text, with room for a two-byte length plus all the bytes.
    switch (bound.kind) {
    case BindKind::Null:
        break;
    case BindKind::Int64:
        store<ISC_INT64>(p, bound.value.toLongLong());
        break;
    case BindKind::Double:
        store<double>(p, bound.value.toDouble());
        break;
    case BindKind::Text:
    case BindKind::Bytes:
        store<unsigned short>(p, static_cast<unsigned short>(bound.bytes.size()));
        std::memcpy(p + sizeof(unsigned short), bound.bytes.constData(), size_t(bound.bytes.size()));
        break;
    case BindKind::Date:
        store<ISC_DATE>(p, fromDate(bound.value.toDate()));
        break;
    case BindKind::Time:
        store<ISC_TIME>(p, fromTime(bound.value.toTime()));
        break;
    case BindKind::Timestamp: {
        const QDateTime dt = bound.value.toDateTime();
        ISC_TIMESTAMP ts{fromDate(dt.date()), fromTime(dt.time())};
        store<ISC_TIMESTAMP>(p, ts);
        break;
    }
    case BindKind::Blob:
        store<ISC_QUAD>(p, writeBlob(bound.bytes));
        break;
    }
}

QVariant read(const unsigned char* buffer, const Column& field,
              const std::function<QByteArray(const ISC_QUAD&)>& readBlob)
{
    // A null keeps the column's type, so a null date can still be told from a null string. The
    // test comes before the type switch, so a null in an unsupported type does not throw.
    if (load<short>(buffer + field.nullOffset) != 0)
        return QVariant(QMetaType(field.type));
    const unsigned char* p = buffer + field.offset;
    switch (field.sqlType) {
    case SQL_TEXT:
        if (field.charSet == charSetOctets)
            return QByteArray(reinterpret_cast<const char*>(p), int(field.length));
        // SQL_TEXT has no length prefix, unlike SQL_VARYING, so all field.length bytes are handed
        // to the decoder, blank padding included.
        return win1254::decode(reinterpret_cast<const char*>(p), field.length);
    case SQL_VARYING: {
        const auto length = load<unsigned short>(p);
        const char* text = reinterpret_cast<const char*>(p + sizeof(unsigned short));
        if (field.charSet == charSetOctets)
            return QByteArray(text, length);
        return win1254::decode(text, length);
    }
    case SQL_SHORT:
        return field.scale < 0 ? QVariant(scaled(load<short>(p), field.scale))
                               : QVariant(int(load<short>(p)));
    case SQL_LONG:
        return field.scale < 0 ? QVariant(scaled(load<ISC_LONG>(p), field.scale))
                               : QVariant(int(load<ISC_LONG>(p)));
    case SQL_INT64:
        return field.scale < 0 ? QVariant(scaled(load<ISC_INT64>(p), field.scale))
                               : QVariant(qlonglong(load<ISC_INT64>(p)));
    case SQL_FLOAT:
        return QVariant(double(load<float>(p)));
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        return QVariant(load<double>(p));
    case SQL_TYPE_DATE:
        return QVariant(toDate(load<ISC_DATE>(p)));
    case SQL_TYPE_TIME:
        return QVariant(toTime(load<ISC_TIME>(p)));
    case SQL_TIMESTAMP: {
        const auto ts = load<ISC_TIMESTAMP>(p);
        return QVariant(QDateTime(toDate(ts.timestamp_date), toTime(ts.timestamp_time)));
    }
    case SQL_BOOLEAN:
        return QVariant(*p != 0);
    case SQL_BLOB: {
        const QByteArray bytes = readBlob(load<ISC_QUAD>(p));
        if (field.type == QMetaType::QString)
            return win1254::decode(bytes);
        return bytes;
    }
    default:
        throw DbError(
            QStringLiteral("Desteklenmeyen sütun tipi %1 (%2).").arg(field.sqlType).arg(field.name));
    }
}

} // namespace yt::db::codec
