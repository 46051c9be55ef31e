#pragma once

#include <QList>
#include <QString>

namespace yt::messaging
{

// One entry of the bulk e-mail window's address list: an address followed by ";", ticked or not.
struct MailEntry {
    QString text;
    bool ticked = true;
};

// The entry of an address.
QString mailEntryText(const QString& address);
// "Toplam : ( <n> )".
QString mailCountLabel(int entries);

// The recipients: the ticked entries joined in order, without the last character (the final ";"). An
// unticked entry is left out.
QString recipientsText(const QList<MailEntry>& entries);

// The checks of "Mail Gönder", in their order.
enum class MailCheck { Ok, NoSender, NoRecipients, NoSubject };
MailCheck checkMail(const QString& sender, const QList<MailEntry>& entries, const QString& subject);
// The message of a failed check; empty for Ok.
QString mailCheckText(MailCheck check);

// What the window tells after the hand-over: nothing when the mail client has the message.
QString mailResultText(int result);

} // namespace yt::messaging
