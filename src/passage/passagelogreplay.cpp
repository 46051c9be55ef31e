/*
 * Feeds one day's log lines through the passage rules and stores the resulting rows. Text checks
 * on the line come first, then the lookup for an already stored passage, then the card holder; a
 * line that drops out adds one to the matching counter in ReplayResult. What remains goes to
 * applyPassageRules, and PassageQueries::insert writes the decided row. The queries share the
 * caller's transaction, which is committed with retaining as the run goes on.
 */
#include "passage/passagelogreplay.h"

#include "passage/enginepolicy.h"
#include "passage/passagequeries.h"
#include "passage/passagerules.h"
#include "platform/db/indexstatistics.h"
#include "platform/db/query.h"
#include "platform/db/textcompare.h"
#include "platform/db/transaction.h"
#include "platform/db/win1254.h"
#include "platform/sys/clock.h"
#include "platform/sys/formats.h"

#include <QFile>

namespace yt::passage
{

namespace
{

bool allDigits(QStringView text)
{
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
}

} // namespace

QString unreadableLinesText(int count)
{
    return QStringLiteral("Okunamayan satır: %1").arg(count);
}

std::optional<ReplayLine> readReplayLine(const QString& line)
{
    // The time column starts at index 26 and is 8 long, so a full line has at least 26 + 8 = 34
    // characters.
    if (line.size() < 34)
        return std::nullopt;
    const QStringView view(line);
    // Line "12 000123" fails here: index 0 is a digit, but the six characters from index 2 are "
    // 00012", with a blank in front.
    if (!allDigits(view.mid(0, 1)) || !allDigits(view.mid(2, 6)))
        return std::nullopt;
    ReplayLine r;
    r.machine = view.mid(0, 1).toInt();
    r.cardNumber = view.mid(2, 6).toInt();
    r.dateText = line.mid(15, 10);
    r.timeText = line.mid(26, 8);
    return r;
}

PassageLogReplay::PassageLogReplay(db::Transaction& transaction) : m_transaction(transaction) {}

ReplayResult PassageLogReplay::run(const QString& logFile, const QDate& day)
{
    ReplayResult result;
    QFile file(logFile);
    if (!file.open(QIODevice::ReadOnly))
        return result;
    result.fileRead = true;

    const QString dayText = sys::formatDate(day);
    const QDate today = sys::Clock::current().today();
    const EnginePolicy policy = EnginePolicy::forReplay();
    const PassageSettings settings;
    // Replay counting makes the day's quantity go by entries (ISLEMTIPI) instead of by granted
    // rows with DURUM set.
    PassageQueries queries(m_transaction, PassageCounting::Replay);
    db::Query terminalOf(m_transaction, QStringLiteral("select first 1 CIHAZADI, DURUMU from BAGLANTI "
                                                       "where MAKINENO = :MAKINE order by SIRA"));
    // Entries keep their time in GELISSAAT, exits in CIKISSAAT.
    db::Query recorded(
        m_transaction,
        QStringLiteral("select first 1 1 from ISLEM where PARMAKIZINO = :KART and TARIH = :TARIH "
                       "and (GELISSAAT = :SAAT or CIKISSAAT = :SAAT)"));

    while (!file.atEnd()) {
        QByteArray bytes = file.readLine();
        while (bytes.endsWith('\n') || bytes.endsWith('\r'))
            bytes.chop(1);
        const std::optional<ReplayLine> line = readReplayLine(db::win1254::decode(bytes));
        if (!line) {
            ++result.unreadable;
            continue;
        }
        // The dates are compared as text, so the log must write them as sys::formatDate does. This
        // comes before the time check: a line of another day with a bad time counts under
        // otherDates, not unreadable.
        if (line->dateText != dayText) {
            ++result.otherDates;
            continue;
        }
        const QTime time = sys::parseTime(line->timeText);
        if (!time.isValid()) {
            ++result.unreadable;
            continue;
        }

        // The number is bound as text without the log's leading zeros: 000123 is looked up as
        // "123".
        recorded.bindValue(QStringLiteral("KART"), QString::number(line->cardNumber));
        recorded.bindValue(QStringLiteral("TARIH"), day);
        recorded.bindValue(QStringLiteral("SAAT"), time);
        recorded.execute();
        const bool known = recorded.next();
        recorded.close();
        if (known) {
            ++result.alreadyRecorded;
            continue;
        }
        const std::optional<CardHolder> holder = queries.cardHolder(line->cardNumber);
        if (!holder) {
            ++result.unknownCards;
            continue;
        }

        // A fresh terminal for this line: a machine number without a BAGLANTI row leaves name and
        // direction at their defaults instead of those of the line before.
        PassageTerminal terminal;
        terminalOf.bindValue(QStringLiteral("MAKINE"), line->machine);
        terminalOf.execute();
        if (terminalOf.next()) {
            terminal.name = terminalOf.value(0).toString();
            terminal.direction = db::withoutTrailingBlanks(terminalOf.value(1).toString());
        }
        terminalOf.close();

        RuleResult decided = applyPassageRules(policy, settings, terminal, RecordMoment{day, time, 0},
                                               *holder, today, queries);
        // The replay leaves the device group, the person type, the meal group and DURUM empty.
        decided.row.terminalGroup.clear();
        decided.row.personType.clear();
        decided.row.mealGroup.clear();
        // An empty text is stored as null, so replayed rows stay out of the occupancy counts,
        // which ask for DURUM = 'True'.
        decided.row.counted.clear();
        queries.insert(decided.row);
        // Rows committed so far survive a failure on a later line, and a repeated run finds them
        // as already recorded.
        m_transaction.commitRetaining();
        ++result.stored;
    }
    if (result.stored > 0) { // the optimizer's figures of the passages with the replayed ones
        db::recomputeIndexStatistics(m_transaction, {QStringLiteral("ISLEM")});
        m_transaction.commitRetaining();
    }
    return result;
}

} // namespace yt::passage
