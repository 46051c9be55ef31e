/*
 * Cleans a typed card number, sends it to the terminals stored in BAGLANTI or takes it off them,
 * and words the outcome for the operator. Writing and removing follow the same path: `rows` reads
 * the terminals and the brand, the brand picks one of the two device interfaces for the whole run,
 * and each terminal that refuses is collected by label while the loop goes on. `resultText` then
 * turns the collected result into one message.
 */
#include "cardholders/cardtoterminals.h"

#include "cardholders/terminalrules.h"
#include "platform/db/query.h"
#include "platform/db/textcompare.h"
#include "platform/terminal/czkem.h"
#include "platform/terminal/sbxpc.h"

namespace yt::cardholders
{

namespace
{
const QChar kNoBreakSpace(0x00A0);

QString rowLabel(const QString& name, int number)
{
    return name.trimmed().isEmpty() ? QStringLiteral("SIRA %1").arg(number) : name.trimmed();
}
} // namespace

QString KartNoTemizle(const QString& typed)
{
    // Only control characters and blanks are trimmed: a non-breaking space at either end stays, so
    // that it still marks the number whose blanks all go.
    qsizetype first = 0, last = typed.size();
    // Codes up to 32 are skipped, so tabs and line breaks go as well. QString::trimmed() would not
    // do here, because Qt counts U+00A0 as a space and would strip it.
    while (first < last && typed.at(first).unicode() <= u' ')
        ++first;
    while (last > first && typed.at(last - 1).unicode() <= u' ')
        --last;
    QString card = typed.mid(first, last - first);
    const int noBreak = card.indexOf(kNoBreakSpace);
    if (noBreak < 0)
        return card;
    card.remove(noBreak, 1);
    card.remove(QLatin1Char(' '));
    return card;
}

QList<CardToTerminals::Row> CardToTerminals::rows(QString* brand) const
{
    QList<Row> result;
    yt::db::Query q(m_transaction,
                    "SELECT SIRA, MAKINENO, CIHAZADI, PASSWORD, IPADRES, IPPORT FROM BAGLANTI");
    q.execute();
    while (q.next()) {
        // The brand is read from the PASSWORD column (index 3) of the first row only. With no rows
        // `*brand` is left untouched, so callers pass in an empty string.
        if (result.isEmpty())
            *brand = yt::db::withoutTrailingBlanks(q.value(3).toString());
        result.append({q.value(0).toInt(), q.value(1).toInt(), q.value(2).toString(),
                       yt::db::withoutTrailingBlanks(q.value(4).toString()),
                       q.value(5).toString().trimmed().toInt()});
    }
    return result;
}

CardWriteResult CardToTerminals::write(int userNumber, const QString& name, const QString& card)
{
    CardWriteResult result;
    QString brand;
    const QList<Row> terminals = rows(&brand);
    const bool smackBio = brand == kBrandSmackBio;
    bool isNumber = true;
    const qint64 cardNumber = card.toLongLong(&isNumber);
    // Checked before the loop so that no terminal gets the card while others miss it. Only the
    // SMACKBIO call takes the number as an integer; the other interface gets the text as it is.
    // With no terminals the check is skipped and the result is Done.
    if (smackBio && !isNumber && !terminals.isEmpty()) {
        result.outcome = CardWriteResult::Outcome::NotANumber;
        result.badNumber = card;
        return result;
    }
    for (const Row& row : terminals) {
        bool ok = false;
        if (smackBio) {
            int work = 0;
            // A refused connection skips the enrolment through the short circuit, and the row then
            // counts as failed like one whose enrolment was refused.
            ok = m_smackBio.OpenLink(row.number, row.address, row.port, 0) &&
                 m_smackBio.WriteCardEnrollment(row.number, userNumber, 11, 0, work, cardNumber);
        } else {
            ok = m_zk.ConnectNetwork(row.address, row.port) && m_zk.PresetCardNumber(card) &&
                 m_zk.WriteUserInfo(row.number, QString::number(userNumber), name, card, 0, true);
        }
        if (!ok)
            result.failed.append(rowLabel(row.name, row.number));
    }
    if (!result.failed.isEmpty())
        result.outcome = CardWriteResult::Outcome::SomeFailed;
    return result;
}

CardWriteResult CardToTerminals::remove(int userNumber)
{
    CardWriteResult result;
    QString brand;
    const QList<Row> terminals = rows(&brand);
    const bool smackBio = brand == kBrandSmackBio;
    const QString user = QString::number(userNumber);
    for (const Row& row : terminals) {
        bool ok = false;
        if (smackBio) {
            int work = 0;
            // Removal is the enrolment call of `write` with card number 0 in place of the card.
            ok = m_smackBio.OpenLink(row.number, row.address, row.port, 0) &&
                 m_smackBio.WriteCardEnrollment(row.number, userNumber, 11, 0, work, 0);
        } else if (m_zk.ConnectNetwork(row.address, row.port)) {
            // The user may hold only one of the two parts: each erase is tried, the commit decides.
            m_zk.EraseEnrollmentStr(row.machine, user, 12);
            m_zk.EraseEnrollmentStr(row.machine, user, 15);
            ok = m_zk.CommitMachineData(row.machine);
        }
        if (!ok)
            result.failed.append(rowLabel(row.name, row.number));
    }
    if (!result.failed.isEmpty())
        result.outcome = CardWriteResult::Outcome::SomeFailed;
    return result;
}

QString CardToTerminals::resultText(const CardWriteResult& result, bool writing)
{
    switch (result.outcome) {
    case CardWriteResult::Outcome::Done:
        return writing ? writtenText() : removedText();
    case CardWriteResult::Outcome::NotANumber:
        return QStringLiteral("'%1' geçerli bir tam sayı değil").arg(result.badNumber);
    case CardWriteResult::Outcome::SomeFailed:
        break;
    }
    // Reached only for SomeFailed. Failed rows named "Giriş" and, without a name, SIRA 3 end the
    // message with "Giriş, SIRA 3".
    return (writing ? QStringLiteral("Kart numarası şu cihazlara tanımlanamadı: %1")
                    : QStringLiteral("Kart numarası şu cihazlardan silinemedi: %1"))
        .arg(result.failed.join(QStringLiteral(", ")));
}

} // namespace yt::cardholders
