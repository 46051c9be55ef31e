#include "platform/terminal/sbwire.h"

namespace yt::terminal::sb
{

// Fields must be non-empty and free of white space, because fields() collapses runs of blanks and
// would drop or split them.
QByteArray line(const QList<QByteArray>& f)
{
    return f.join(' ') + '\n';
}

QList<QByteArray> fields(const QByteArray& line)
{
    // An empty line still yields one field, an empty one, so first() on the result is valid.
    return line.simplified().split(' ');
}

QByteArray number(qint64 value)
{
    return QByteArray::number(value);
}

std::optional<qint64> toNumber(const QByteArray& field)
{
    bool ok = false;
    const qint64 v = field.toLongLong(&ok);
    return ok ? std::optional<qint64>(v) : std::nullopt;
}

QByteArray hex(const QByteArray& data)
{
    // The bytes 0A FF become "0aff". Empty data needs the dash, since an empty field would vanish
    // when the line is split.
    return data.isEmpty() ? QByteArray("-") : data.toHex();
}

std::optional<QByteArray> fromHex(const QByteArray& field)
{
    if (field == "-")
        return QByteArray();
    // QByteArray::fromHex skips characters it does not know, so damaged input has to be caught
    // before it.
    for (const char c : field)
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            return std::nullopt;
    if (field.size() % 2)
        return std::nullopt;
    return QByteArray::fromHex(field);
}

namespace
{

std::optional<QList<int>> numbers(const QByteArray& line, qsizetype count)
{
    const QList<QByteArray> f = fields(line);
    if (f.size() != count)
        return std::nullopt;
    QList<int> values;
    for (const QByteArray& field : f) {
        const auto v = toNumber(field);
        // toNumber works in 64 bits. Without this check 2147483648 would change its value when
        // narrowed to int.
        if (!v || *v < INT_MIN || *v > INT_MAX)
            return std::nullopt;
        values.append(int(*v));
    }
    return values;
}

} // namespace

QByteArray formatLogRecord(const SbLogRecord& r)
{
    const TerminalTime& t = r.time;
    return line({number(r.number), number(r.terminalMachine), number(r.user), number(r.enrollMachine),
                 number(r.verifyMethod), number(t.year), number(t.month), number(t.day), number(t.hour),
                 number(t.minute), number(t.second)});
}

std::optional<SbLogRecord> parseLogRecord(const QByteArray& line)
{
    const auto v = numbers(line, 11);
    if (!v)
        return std::nullopt;
    return SbLogRecord{
        (*v)[1], (*v)[2], (*v)[3], (*v)[4], {(*v)[5], (*v)[6], (*v)[7], (*v)[8], (*v)[9], (*v)[10]}, (*v)[0]};
}

QByteArray formatEnrollmentId(const SbEnrollmentId& id)
{
    return line({number(id.user), number(id.enrollMachine), number(id.backupNumber), number(id.privilege),
                 number(id.enabled)});
}

std::optional<SbEnrollmentId> parseEnrollmentId(const QByteArray& line)
{
    const auto v = numbers(line, 5);
    if (!v)
        return std::nullopt;
    return SbEnrollmentId{(*v)[0], (*v)[1], (*v)[2], (*v)[3], (*v)[4]};
}

} // namespace yt::terminal::sb
