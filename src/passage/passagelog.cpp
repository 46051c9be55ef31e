/*
 * Formats a terminal record as one comma-separated log line and appends such lines to a file.
 * Names and lines are cleaned of CR and LF before writing, so one record stays one line. The
 * append works in steps of folder, open, write and flush, and the first that fails ends it with an
 * error text.
 */
#include "passage/passagelog.h"

#include "passage/passagetexts.h"
#include "platform/db/win1254.h"
#include "platform/sys/formats.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace yt::passage
{

namespace
{

QString cleanedName(QString name)
{
    name.replace(QLatin1Char('\r'), QLatin1Char(' '));
    name.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return name;
}

// 42 becomes "000042", -42 becomes "-000042", and 1234567 stays as it is because padding never
// cuts.
QString userNumberText(qint64 userNumber)
{
    // The pattern "000000": at least six digits, zeros in front, the sign before them.
    const QString digits = QString::number(userNumber < 0 ? -userNumber : userNumber);
    return (userNumber < 0 ? QStringLiteral("-") : QString()) + digits.rightJustified(6, QLatin1Char('0'));
}

} // namespace

QString passageLogLine(int terminalNumber, qint64 userNumber, const QDate& date, const QTime& time,
                       const std::optional<QString>& name)
{
    QString line = QString::number(terminalNumber) + QLatin1Char(',') + userNumberText(userNumber) +
                   QLatin1Char(',') + kEntry + QLatin1Char(',') + sys::formatDate(date) + QLatin1Char(',') +
                   sys::formatTime(time);
    if (name)
        line += QLatin1Char(',') + cleanedName(*name);
    return line;
}

QString passageLogName(bool known, const QString& firstName, const QString& surname)
{
    return known ? firstName + QLatin1Char(' ') + surname : QStringLiteral(" ");
}

bool AppendPassageLog(const QString& filePath, const QString& line, QString* error)
{
    // The error pointer may be null; the caller then learns of the failure only from the return
    // value.
    auto fail = [&](const QString& text) {
        if (error)
            *error = text;
        return false;
    };
    const QString folder = QFileInfo(filePath).absolutePath();
    if (!QDir().mkpath(folder))
        return fail(QStringLiteral("%1 klasörü oluşturulamadı.").arg(folder));

    QFile file(filePath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return fail(file.errorString());
    // The line end is added after the cleaning, which would otherwise turn it into blanks.
    QByteArray bytes = db::win1254::encode(cleanedName(line));
    bytes += "\r\n";
    if (file.write(bytes) != bytes.size())
        return fail(file.errorString());
    // The write may only have filled the buffer, so a full disk can first show up here, before
    // success is reported.
    if (!file.flush())
        return fail(file.errorString());
    file.close();
    return true;
}

} // namespace yt::passage
