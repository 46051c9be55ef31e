#pragma once

#include <QString>

#include <optional>

namespace yt::sys
{

// The address of a database server as the settings record stores it (`REGISTER`): a host name, an IPv4
// address or a bracketed IPv6 address, optionally followed by "/port". Anything else is refused, so the
// value can never carry a path or a second ':' into a connection string.
class ServerAddress
{
public:
    // The checked address; surrounding blanks are ignored. nullopt for an empty or malformed value.
    static std::optional<ServerAddress> parse(const QString& text);

    QString host() const { return m_host; } // as written, IPv6 with its brackets
    int port() const { return m_port; }     // 0 when none was given
    // The form the database client takes before ':' ("host", "host/3051", "[::1]/3051").
    QString clientForm() const;

private:
    QString m_host;
    int m_port = 0;
};

} // namespace yt::sys
