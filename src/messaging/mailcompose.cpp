/*
 * Composes the texts of the bulk e-mail window and checks that a message has a sender, recipients
 * and a subject. Each address carries its own semicolon, so recipientsText can join the ticked
 * entries by plain concatenation, and checkMail runs the same join to learn whether anybody is
 * left to write to. Nothing here keeps state; the outcome of a check or a hand-over becomes a
 * message that is empty when there is nothing to report.
 */
#include "messaging/mailcompose.h"

#include "platform/mail/sendmapimail.h"

namespace yt::messaging
{

QString mailEntryText(const QString& address)
{
    return address + u';';
}

QString mailCountLabel(int entries)
{
    return QStringLiteral("Toplam : ( ") + QString::number(entries) + QStringLiteral(" )");
}

QString recipientsText(const QList<MailEntry>& entries)
{
    QString joined;
    for (const MailEntry& entry : entries)
        if (entry.ticked)
            joined += entry.text;
    // Entries "a;" and "b;" become "a;b". With nothing ticked the text is empty and chop leaves it
    // so.
    joined.chop(1);
    return joined;
}

MailCheck checkMail(const QString& sender, const QList<MailEntry>& entries, const QString& subject)
{
    if (sender.trimmed().isEmpty())
        return MailCheck::NoSender;
    if (recipientsText(entries).trimmed().isEmpty())
        return MailCheck::NoRecipients;
    if (subject.trimmed().isEmpty())
        return MailCheck::NoSubject;
    return MailCheck::Ok;
}

QString mailCheckText(MailCheck check)
{
    switch (check) {
    case MailCheck::NoSender:
        return QStringLiteral("Gönderenin Mail Adresi Girilmeli !...");
    case MailCheck::NoRecipients:
        return QStringLiteral("E-Postanın Kime Gideceği Girilmeli !...");
    case MailCheck::NoSubject:
        return QStringLiteral("E-Postanın Konusu Girilmeli !...");
    case MailCheck::Ok:
        break;
    }
    return {};
}

QString mailResultText(int result)
{
    switch (result) {
    case yt::mail::kMailHandedOver:
        return {};
    case yt::mail::kNoMailTool:
        return QStringLiteral("E-posta programına aktarılamadı: bu bilgisayarda e-posta aktarım aracı "
                              "(xdg-email) kurulu değil.");
    default:
        return QStringLiteral("E-posta programına aktarılamadı: e-posta programı iletiyi açamadı (hata %1).")
            .arg(result);
    }
}

} // namespace yt::messaging
