#pragma once

// Internal to the data-access layer: QVariant values in and out of Firebird message buffers.

#include "platform/db/column.h"

#include <QByteArray>
#include <QVariant>

#include <functional>

#include <firebird/Interface.h>

namespace yt::db::codec
{

enum class BindKind : unsigned char { Null, Int64, Double, Text, Bytes, Date, Time, Timestamp, Blob };

struct BoundValue {
    BindKind kind = BindKind::Null;
    QVariant value;
    QByteArray bytes; // Text, Bytes and Blob: the bytes to send
};

// How a value is sent for a parameter the statement declares as `declaredType`.
BoundValue prepareBinding(const QVariant& value, unsigned declaredType);

// Describes every field of a message (metadata owned by the caller).
QList<Column> describe(Firebird::IMessageMetadata* metadata);

// Length a text parameter is sent with: never below the declared length, so that the metadata
// built for one row fits the next.
unsigned textLength(const BoundValue& bound, unsigned declaredType, unsigned declaredLength);

// Writes one bound value into the input buffer at the field's place; blobs are stored through
// `writeBlob`, which returns the blob id.
void write(unsigned char* buffer, const Column& field, const BoundValue& bound,
           const std::function<ISC_QUAD(const QByteArray&)>& writeBlob);

// Reads one field of an output buffer; blobs through `readBlob`.
QVariant read(const unsigned char* buffer, const Column& field,
              const std::function<QByteArray(const ISC_QUAD&)>& readBlob);

QMetaType::Type valueType(unsigned sqlType, int subType, int scale, unsigned charSet);

} // namespace yt::db::codec
