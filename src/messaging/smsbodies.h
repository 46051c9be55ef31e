#pragma once

#include <QString>

namespace yt::messaging
{

// The first SMSCONNECT row: the account every SMS is sent with.
struct SmsAccount {
    QString kullanici; // provider user name
    QString sifre;     // provider password: it travels only inside the request body, never shown or logged
    QString client;    // dealer code, joined to the user name
    QString orgin;     // SMS kind: "CMFCELL" selects the first provider
};

// A value as the request bodies carry it: "&", "<" and ">" as character references, and the control
// characters XML does not allow (all below U+0020 except tab, line feed and carriage return, and
// unpaired surrogates) left out, so that the body stays well formed whatever was typed.
QString xmlValue(const QString& value);

// The first provider's body: one message to one number.
QString firstSmsBody(const SmsAccount& account, const QString& text, const QString& number);
// The second provider's body.
QString secondSmsBody(const SmsAccount& account, const QString& text, const QString& number);

} // namespace yt::messaging
