/*
 * Turns the program's mail call into one run of xdg-email. SendMapiMail packs its arguments into a
 * MailMessage, and handOver turns that into an argument vector through xdgEmailArguments, which
 * asks recipientAddresses and mailtoUri for the last argument. The tool's outcome is folded into
 * the three result codes of the header. No state is kept between calls.
 */
#include "platform/mail/sendmapimail.h"

#include <QFileInfo>
#include <QObject>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#include <memory>

namespace yt::mail
{

namespace
{

// xdg-email's own exit codes.
constexpr int kToolNotFound = 3;

// Percent-encodes the UTF-8 form of the text, leaving the characters in keep as they are. "a&b"
// becomes "a%26b", so a subject cannot run over into the next field of the URI.
QByteArray encoded(const QString& text, const QByteArray& keep = {})
{
    return QUrl::toPercentEncoding(text, keep);
}

} // namespace

MailMessage buildMailMessage(const QString& subject, const QString& body, const QStringList& attachments,
                             const QString& recipientName, const QString& recipientAddress,
                             const QString& senderName, const QString& senderAddress)
{
    MailMessage message;
    message.subject = subject;
    message.noteText = body;
    message.originator = {senderName, senderAddress};
    // The outer braces make the list, the inner ones its single entry. An address such as "a;b"
    // stays whole here and is split later by recipientAddresses.
    message.recipients = {{recipientName, recipientAddress}};
    message.files = attachments;
    return message;
}

// Empty pieces are dropped after trimming: "a; ;b" gives "a" and "b". The list may come out empty.
QStringList recipientAddresses(const MailMessage& message)
{
    QStringList addresses;
    for (const MailParty& recipient : message.recipients)
        for (const QString& part : recipient.address.split(u';'))
            if (const QString address = part.trimmed(); !address.isEmpty())
                addresses << address;
    return addresses;
}

QString mailtoUri(const QStringList& addresses, const QString& subject, const QString& body)
{
    QByteArray to;
    for (const QString& address : addresses) {
        if (!to.isEmpty())
            to += ',';
        // A comma inside an address becomes "%2C", so the bare commas of the URI are separators
        // alone.
        to += encoded(address, "@");
    }
    QString lines = body;
    // All line breaks are first brought to a single LF, then widened. Widening the original
    // directly would turn an existing CR LF into CR CR LF.
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    lines.replace(u'\n', QStringLiteral("\r\n"));
    const QByteArray uri = "mailto:" + to + "?subject=" + encoded(subject) + "&body=" + encoded(lines);
    return QString::fromLatin1(uri);
}

QStringList xdgEmailArguments(const MailMessage& message)
{
    QStringList arguments{QStringLiteral("--utf8")};
    for (const QString& file : message.files)
        arguments << QStringLiteral("--attach") << QFileInfo(file).absoluteFilePath();
    arguments << mailtoUri(recipientAddresses(message), message.subject, message.noteText);
    return arguments;
}

// The tool's numbers are not the results' numbers: exit code 1 gives kMailFailed (2), not
// kNoMailTool (1).
int resultOfExitCode(int exitCode)
{
    if (exitCode == 0)
        return kMailHandedOver;
    if (exitCode == kToolNotFound)
        return kNoMailTool;
    return kMailFailed;
}

int handOver(const MailMessage& message, int waitMs)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("xdg-email"));
    if (tool.isEmpty())
        return kNoMailTool;
    auto process = std::make_unique<QProcess>();
    process->setProgram(tool);
    process->setArguments(xdgEmailArguments(message));
    // With the null device on all three channels the tool cannot wait for input, and no pipe has
    // to be drained while it runs.
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    process->start();
    if (!process->waitForStarted(waitMs))
        return kNoMailTool;
    if (!process->waitForFinished(waitMs)) {
        // The mail client keeps the tool in the foreground while its compose window is open. Closing the
        // process object would end the client with it, so it is left to run and released when it ends (a
        // program that ends first leaves it running).
        QProcess* running = process.release();
        QObject::connect(running, &QProcess::finished, running, &QObject::deleteLater);
        return kMailHandedOver;
    }
    // The exit code has a meaning only after a normal exit, so a crash is sorted out first.
    if (process->exitStatus() != QProcess::NormalExit)
        return kMailFailed;
    return resultOfExitCode(process->exitCode());
}

} // namespace yt::mail

int SendMapiMail(const QString& Subject, const QString& Body, bool ShowDialog, const QStringList& Attachments,
                 const QString& RecipientName, const QString& RecipientAddress, const QString& SenderName,
                 const QString& SenderAddress)
{
    Q_UNUSED(ShowDialog);
    return yt::mail::handOver(yt::mail::buildMailMessage(Subject, Body, Attachments, RecipientName,
                                                         RecipientAddress, SenderName, SenderAddress));
}
