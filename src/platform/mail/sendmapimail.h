#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace yt::mail
{

// Results of SendMapiMail.
inline constexpr int kMailHandedOver = 0; // the mail client has the message
inline constexpr int kNoMailTool = 1;     // no mail hand-over tool is installed
inline constexpr int kMailFailed = 2;     // the tool refused the message or failed

struct MailParty {
    QString name;
    QString address;
};

// One message for the mail client: the originator, one recipient entry (whose address may list several
// addresses separated by ";"), and the attachments in order.
struct MailMessage {
    QString subject;
    QString noteText;
    MailParty originator;
    QList<MailParty> recipients;
    QStringList files;
};

MailMessage buildMailMessage(const QString& subject, const QString& body, const QStringList& attachments,
                             const QString& recipientName, const QString& recipientAddress,
                             const QString& senderName, const QString& senderAddress);

// The addresses of the message's recipients, each ";"-separated entry on its own, without blanks.
QStringList recipientAddresses(const MailMessage& message);
// "mailto:" with the addresses, subject and body percent-encoded (UTF-8, line breaks as CR LF).
QString mailtoUri(const QStringList& addresses, const QString& subject, const QString& body);
// The argument vector of xdg-email: "--utf8", one "--attach <absolute path>" per file, the mailto URI last,
// so that no value of the message can be read as an option.
QStringList xdgEmailArguments(const MailMessage& message);
// The result for an exit code of xdg-email.
int resultOfExitCode(int exitCode);

// Hands the message to the desktop mail client through xdg-email (found on PATH) and waits at most
// waitMs for the tool; a tool still running then (a client that keeps its compose window in the
// foreground) counts as handed over and is left running.
int handOver(const MailMessage& message, int waitMs = 10000);

} // namespace yt::mail

// The program's mail routine: one message with its attachments, shown in the mail client's compose
// window. The client's own account sends it; the sender is not passed on. The show-dialog flag is kept
// for the callers: a compose window is always shown.
int SendMapiMail(const QString& Subject, const QString& Body, bool ShowDialog, const QStringList& Attachments,
                 const QString& RecipientName, const QString& RecipientAddress, const QString& SenderName,
                 const QString& SenderAddress);
