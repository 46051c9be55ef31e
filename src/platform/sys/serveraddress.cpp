/*
 * Checks the text of a server address and splits it into host and port. parse() cuts at the first
 * '/', tests the port and then the host, and fills an object only when both pass. Its result
 * therefore holds a port from 1 to 65535, or 0 for none given, and clientForm() can join the two
 * parts again without further checks.
 */
#include "platform/sys/serveraddress.h"

#include <QHostAddress>
#include <QRegularExpression>

namespace yt::sys
{

namespace
{

bool isHostName(const QString& host)
{
    // RFC 1123 labels: letters, digits and inner hyphens, 1 to 63 characters each.
    static const QRegularExpression label(QStringLiteral("^[A-Za-z0-9]([A-Za-z0-9-]{0,61}[A-Za-z0-9])?$"));
    if (host.isEmpty() || host.size() > 253)
        return false;
    const QStringList labels = host.split(QLatin1Char('.'));
    // A leading, trailing or doubled dot produces an empty label, which the pattern refuses.
    for (const QString& l : labels) {
        if (!label.match(l).hasMatch())
            return false;
    }
    // A dotted all-digit name must be a real IPv4 address, not "999.1.1.1".
    static const QRegularExpression digitsAndDots(QStringLiteral("^[0-9.]+$"));
    if (digitsAndDots.match(host).hasMatch()) {
        QHostAddress address;
        // Four parts are demanded besides the address check, so "10.1" is refused whatever
        // setAddress() makes of it.
        return labels.size() == 4 && address.setAddress(host) &&
               address.protocol() == QAbstractSocket::IPv4Protocol;
    }
    return true;
}

bool isBracketedIpv6(const QString& host)
{
    // The shortest bracketed address is "[::]", four characters.
    if (host.size() < 4 || !host.startsWith(QLatin1Char('[')) || !host.endsWith(QLatin1Char(']')))
        return false;
    const QString inner = host.mid(1, host.size() - 2);
    if (inner.contains(QLatin1Char('%'))) // no scope ids: they could carry anything
        return false;
    QHostAddress address;
    return address.setAddress(inner) && address.protocol() == QAbstractSocket::IPv6Protocol;
}

} // namespace

std::optional<ServerAddress> ServerAddress::parse(const QString& text)
{
    const QString value = text.trimmed();
    QString host = value;
    int port = 0;
    const qsizetype slash = value.indexOf(QLatin1Char('/'));
    if (slash >= 0) {
        host = value.left(slash);
        const QString portText = value.mid(slash + 1);
        static const QRegularExpression digits(QStringLiteral("^[0-9]{1,5}$"));
        // Five digits at most keep toInt() from overflowing. "host/" fails here for its empty
        // port, while "host/70000" passes and is stopped by the range check below.
        if (!digits.match(portText).hasMatch())
            return std::nullopt;
        port = portText.toInt();
        if (port < 1 || port > 65535)
            return std::nullopt;
    }
    if (!isHostName(host) && !isBracketedIpv6(host))
        return std::nullopt;
    ServerAddress result;
    result.m_host = host;
    result.m_port = port;
    return result;
}

QString ServerAddress::clientForm() const
{
    return m_port ? m_host + QLatin1Char('/') + QString::number(m_port) : m_host;
}

} // namespace yt::sys
