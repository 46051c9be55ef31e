/*
 * Turns the ledger tables BORC and ODEME into the statement lines of TAHAKKUK and the totals rows
 * of DURUM. A run checks the date, loads the operator's terms and the members' accounts, then
 * hands them to rebuild, which deletes the old rows and writes what AccrualEngine computes.
 * Whatever those first steps refuse is thrown before the first delete, so the previous accrual
 * stays in place. The writing methods work inside a savepoint and then commit the shared
 * transaction, which also commits earlier uncommitted work of the caller.
 */
#include "finance/accrualstore.h"

#include "finance/debtrules.h"
#include "finance/financeerror.h"
#include "finance/operatorrow.h"
#include "finance/paymentkinds.h"
#include "platform/db/keys.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

#include <QHash>

namespace yt::finance
{

using yt::sys::Decimal;

namespace
{

// Shared by rebuild, clear and runningBalancePass, which do not call one another, so the savepoint
// is not nested within this class.
const QString kSavepoint = QStringLiteral("TAHAKKUK_YAP");

// A text column's value: null stays null.
QVariant textOrNull(const QString& text)
{
    // Tests isNull, not isEmpty: a default QString is stored as NULL, while "" stays an empty
    // text.
    return text.isNull() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(text);
}

// Keeps "no amount" apart from an amount of 0, which would be stored as 0.
QVariant amountOrNull(const std::optional<Decimal>& amount)
{
    return amount ? QVariant(amount->toDouble()) : QVariant(QMetaType(QMetaType::Double));
}

QString dateText(QDate date)
{
    return date.toString(QStringLiteral("dd.MM.yyyy"));
}

// A row in another currency than lira whose rate is missing counts as 0 by the amount rule; the accrual
// would leave it out unseen.
bool currencyWithoutRate(const QVariant& currency, const QVariant& rate, const Decimal& amount)
{
    // "$" with rate 0 and amount 0 is reported; "$" with amount 50 is not, even without a rate. An
    // empty currency is treated like lira.
    const QString c = currency.toString();
    return !c.isEmpty() && c != QLatin1String("TL") && Decimal::fromVariant(rate).sign() <= 0 &&
           amount.isZero();
}

// Keeps a card's data while the debts and payments are read; accounts then joins the three by key.
struct Holder {
    int key = 0;
    bool exempt = false;
    QString number; // CARIKODU, for messages
};

// Name and colour are written into each statement line, so the lines hold them as they were at the
// time of the run.
struct Kind {
    QString name;
    QString colour;
};

} // namespace

AccrualStore::AccrualStore(yt::db::Transaction& transaction, QString aktifKoopKodu)
    : m_transaction(transaction), m_operator(std::move(aktifKoopKodu))
{
}

// Alias "T" gives "T.ISLEMTARIHI, T.ODEMETURU, T.ODENEN, T.SIRAKOD"; an empty alias gives the bare
// columns. The letters, the statement report and runningBalancePass share this order. KALAN is a
// running figure, so it reads correctly only in the order it was added up in.
QString AccrualStore::statementOrderBy(const QString& alias)
{
    const QString a = alias.isEmpty() ? QString() : alias + u'.';
    return QStringLiteral("%1ISLEMTARIHI, %1ODEMETURU, %1ODENEN, %1SIRAKOD").arg(a);
}

// DURUM can also hold rows without an accrual date. This condition keeps them out of the screens
// and, without an alias, out of the deletes in rebuild and clear. The quotes are needed because
// the column name contains a space.
QString AccrualStore::totalsRowCondition(const QString& alias)
{
    const QString a = alias.isEmpty() ? QString() : alias + u'.';
    return QStringLiteral("%1\"TAHAKKUK TARIHI\" IS NOT NULL").arg(a);
}

void AccrualStore::checkDate(QDate accrualDate) const
{
    if (!accrualDate.isValid())
        throw FinanceError(QStringLiteral("Lütfen Geçerli Bir Tahakkuk Tarihi Giriniz."));
}

// Reads the interest settings of the operator given to the constructor and throws if they cannot
// support a run; furtherMonths is passed through unchanged.
AccrualTerms AccrualStore::terms(int furtherMonths) const
{
    yt::db::Query q(m_transaction, QStringLiteral("SELECT FIRST 1 FAIZTIPI, FAIZORANI, OPSIYONGUN FROM "
                                                  "KOOPERATIF WHERE BLGLKODU = :KOD"));
    q.bindValue(QStringLiteral("KOD"), operatorKey(m_operator));
    q.execute();
    AccrualTerms terms;
    terms.furtherMonths = furtherMonths;
    // Without a row the method is an empty text. That has to come out as None below, because the
    // later reads of rate and grace days need a current row.
    const QString method = q.next() ? q.value(0).toString() : QString();
    terms.method = interestMethodOf(method);
    if (terms.method == InterestMethod::None)
        throw FinanceError(
            QStringLiteral("Seçili yemekhanenin faiz tipi \"%1\": gecikme faizi yalnız \"Aylık\" "
                           "veya \"Günlük\" hesaplanır. Tahakkuk yapılmadı.")
                .arg(method));
    // A null rate is accepted and leaves operatorRate at its default; only a value that Decimal
    // cannot take is refused.
    const QVariant rate = q.value(1);
    if (!rate.isNull()) {
        const std::optional<Decimal> value = Decimal::fromDouble(rate.toDouble());
        if (!value)
            throw FinanceError(
                QStringLiteral("Seçili yemekhanenin faiz oranı bir sayı değil. Tahakkuk yapılmadı."));
        terms.operatorRate = *value;
    }
    // A null column gives 0 days.
    terms.graceDays = q.value(2).toInt();
    return terms;
}

// Loads cards, debts and payments with three queries, however many members there are, and joins
// them in memory by member key. The order of the steps matters: the cards come first, because the
// other two loops use them to decide which rows belong to a known member.
QList<MemberAccount> AccrualStore::accounts(const std::optional<int>& member) const
{
    yt::db::Query holders(
        m_transaction, member
                           ? QStringLiteral("SELECT SIRA, OZEL_KODU2, CARIKODU FROM KART WHERE SIRA = :SIRA")
                           : QStringLiteral("SELECT SIRA, OZEL_KODU2, CARIKODU FROM KART ORDER BY SIRA"));
    if (member)
        holders.bindValue(QStringLiteral("SIRA"), double(*member));
    holders.execute();
    QList<Holder> list;
    QHash<int, QString> numbers;
    while (holders.next()) {
        // A card whose key ledgerKey does not accept is left out, and its debts and payments with
        // it.
        const std::optional<int> key = ledgerKey(holders.value(0));
        if (!key)
            continue;
        const QString number =
            holders.value(2).isNull() ? QString::number(*key) : holders.value(2).toString();
        list.append({*key, MemberAccount::isExemptMark(holders.value(1).toString()), number});
        numbers.insert(*key, number);
    }
    // Only a single member must exist. An empty KART is no error for runAll, which then clears the
    // old results and returns 0.
    if (member && list.isEmpty())
        throw FinanceError(QStringLiteral("Tahakkuk için üye bulunamadı."));

    const QString which = member ? QStringLiteral("KARTID = :K") : QStringLiteral("KARTID <> 0");
    // Throws, so the first row without a rate ends the whole load, for all members and not just
    // its own. The message names the member by CARIKODU, or by the key if that is null.
    auto refuse = [&](int key, const char* what, const QVariant& date, const QString& currency) {
        throw FinanceError(
            QStringLiteral("Üye No %1: %2 tarihli %3 %4 kuru girilmemiş. Kurunu girip tahakkuku "
                           "yeniden yapınız.")
                .arg(numbers.value(key), dateText(date.toDate()), currency, QString::fromUtf8(what)));
    };

    // The select has no ORDER BY, so each member's list holds its debts in whatever order the
    // database returns them.
    QHash<int, QList<AccrualDebt>> debts;
    yt::db::Query b(m_transaction,
                    QStringLiteral("SELECT KARTID, SIRA, ISLEMTAR, TUTAR, ODEMETURU, ODEMETIPI, "
                                   "PARABIRIMI, KULLANICI, ORAN, KUR FROM BORC WHERE ") +
                        which);
    if (member)
        b.bindValue(QStringLiteral("K"), *member);
    b.execute();
    while (b.next()) {
        const int key = b.value(0).toInt();
        // A debt whose member has no loaded card is skipped before the rate check, so it cannot
        // stop the run.
        if (!numbers.contains(key))
            continue;
        AccrualDebt d;
        d.key = b.value(1).toInt();
        d.date = b.value(2).toDate();
        d.amount = Decimal::fromVariant(b.value(3));
        d.kind = b.value(4).toString();
        d.paymentType = b.value(5).toString();
        d.currency = b.value(6).toString();
        d.user = b.value(7).toString();
        d.rate = Decimal::fromVariant(b.value(8));
        if (currencyWithoutRate(b.value(6), b.value(9), d.amount))
            refuse(key, "borcunun", b.value(2), d.currency);
        debts[key].append(d);
    }

    QHash<int, QList<AccrualPayment>> payments;
    yt::db::Query o(m_transaction,
                    QStringLiteral("SELECT KARTID, SIRA, ODEMETARIHI, VADETAR, TUTAR, ODEMETURU, "
                                   "DEKONTNO, MAKBUZNO, KULLANICI, PARABIRIMI, KUR FROM ODEME "
                                   "WHERE ") +
                        which);
    if (member)
        o.bindValue(QStringLiteral("K"), *member);
    o.execute();
    while (o.next()) {
        const int key = o.value(0).toInt();
        if (!numbers.contains(key))
            continue;
        AccrualPayment p;
        p.key = o.value(1).toInt();
        p.date = o.value(2).toDate();
        p.dueDate = o.value(3).toDate();
        p.amount = Decimal::fromVariant(o.value(4));
        p.kind = o.value(5).toString();
        p.slip = o.value(6).toString();
        // Stays a QVariant so that rebuild can still tell a missing receipt number from an empty
        // one.
        p.receipt = o.value(7);
        p.user = o.value(8).toString();
        p.currency = o.value(9).toString();
        if (currencyWithoutRate(o.value(9), o.value(10), p.amount))
            refuse(key, "ödemesinin", o.value(2), p.currency);
        payments[key].append(p);
    }

    QList<MemberAccount> result;
    result.reserve(list.size());
    // Each card gets an account, even one with no debts or payments, since take() returns an empty
    // list for an unknown key. It also moves the rows out of the hashes, so a key can be served
    // only once.
    for (const Holder& h : list)
        result.append(MemberAccount(h.key, h.exempt, debts.take(h.key), payments.take(h.key)));
    return result;
}

// Recomputes one member and returns the result just written. The list cannot be empty here,
// because accounts throws for an unknown member.
MemberAccrual AccrualStore::runOne(int member, QDate accrualDate)
{
    checkDate(accrualDate);
    const AccrualTerms t = terms(AccrualEngine::kOneMemberMonths);
    const QList<MemberAccount> list = accounts(member);
    QList<MemberAccrual> results;
    rebuild(list, t, accrualDate, member, &results);
    return results.value(0);
}

// Returns the number of members processed, not of lines written. Passing no result list spares
// keeping every member's lines in memory.
int AccrualStore::runAll(QDate accrualDate)
{
    checkDate(accrualDate);
    const AccrualTerms t = terms(AccrualEngine::kAllMembersMonths);
    const QList<MemberAccount> list = accounts(std::nullopt);
    rebuild(list, t, accrualDate, std::nullopt, nullptr);
    return int(list.size());
}

// Replaces the stored accrual of one member, or of everybody when member is empty. The list has to
// match that choice: with no member given, all old rows are deleted, and only the accounts in the
// list get new ones.
void AccrualStore::rebuild(const QList<MemberAccount>& list, const AccrualTerms& t, QDate a,
                           const std::optional<int>& member, QList<MemberAccrual>* results)
{
    // Read once into a hash, so that writing a line needs no lookup query.
    QHash<QString, Kind> kinds;
    {
        yt::db::Query q(m_transaction, QStringLiteral("SELECT TURAD, ACIKLAMA, RENGI FROM ") +
                                           PaymentKinds::oneRowPerCode() + QStringLiteral(" T"));
        q.execute();
        while (q.next())
            kinds.insert(q.value(0).toString(), {q.value(1).toString(), q.value(2).toString()});
    }
    const AccrualEngine engine(t);
    {
        // The deletes and inserts belong together: an exception on the way skips release(), so a
        // half-written accrual does not reach the commit below.
        yt::db::SavepointScope booking(m_transaction, kSavepoint);
        if (member) {
            yt::db::Query lines(m_transaction, QStringLiteral("DELETE FROM TAHAKKUK WHERE KARTID = :K"));
            lines.bindValue(QStringLiteral("K"), *member);
            lines.execute();
            yt::db::Query totals(m_transaction, QStringLiteral("DELETE FROM DURUM WHERE KARTID = :K AND ") +
                                                    totalsRowCondition());
            totals.bindValue(QStringLiteral("K"), *member);
            totals.execute();
        } else {
            yt::db::Query(m_transaction, QStringLiteral("DELETE FROM TAHAKKUK")).execute();
            yt::db::Query(m_transaction, QStringLiteral("DELETE FROM DURUM WHERE ") + totalsRowCondition())
                .execute();
        }
        // Taken after the deletes, so the numbers start above the rows that remain: the other
        // members' rows in a run for one member, and the undated DURUM rows in any run.
        qint64 lineKey =
            yt::db::maxPlusOne(m_transaction, QStringLiteral("TAHAKKUK"), QStringLiteral("SIRAKOD"));
        qint64 totalsKey = yt::db::maxPlusOne(m_transaction, QStringLiteral("DURUM"), QStringLiteral("SIRA"));
        // Prepared once and bound again for each line. Every placeholder is therefore set on every
        // pass, nulls included, so that no value of the previous line can stay behind.
        yt::db::Query insertLine(
            m_transaction,
            QStringLiteral(
                "INSERT INTO TAHAKKUK (SIRAKOD, KARTID, TAHAKKUKTARIH, ISLEMTARIHI, ODEMETURU, ISLEMADI, "
                "TUTAR, ISLEMTUR, PARABIRIMI, MAKBUZNO, ODEMEAD, AY, RENGI, BORC, ODENEN, KALAN, FAIZ, "
                "KULLANICI, ODEMETIPI, MAY) VALUES (:SIRAKOD, :KARTID, :TAHAKKUKTARIH, :ISLEMTARIHI, "
                ":ODEMETURU, :ISLEMADI, :TUTAR, :ISLEMTUR, :PARABIRIMI, :MAKBUZNO, :ODEMEAD, :AY, "
                ":RENGI, :BORC, :ODENEN, :KALAN, :FAIZ, :KULLANICI, :ODEMETIPI, :MAY)"));
        yt::db::Query insertTotals(
            m_transaction, QStringLiteral("INSERT INTO DURUM (SIRA, KARTID, \"TAHAKKUK TARIHI\", BORC, "
                                          "ALACAK, FAIZ, TOPLAM) VALUES (:SIRA, :KARTID, :TARIH, :BORC, "
                                          ":ALACAK, :FAIZ, :TOPLAM)"));
        for (const MemberAccount& account : list) {
            const MemberAccrual accrual = engine.run(account, a);
            for (const AccrualLine& line : accrual.lines) {
                // An unknown code gives an empty Kind, whose null texts store ODEMEAD and RENGI as
                // NULL.
                const Kind kind = kinds.value(line.code);
                // Counts up in the order the engine returns the lines, which makes SIRAKOD a
                // usable last tie-break in statementOrderBy.
                insertLine.bindValue(QStringLiteral("SIRAKOD"), lineKey++);
                insertLine.bindValue(QStringLiteral("KARTID"), account.member());
                insertLine.bindValue(QStringLiteral("TAHAKKUKTARIH"), line.accrualDate);
                insertLine.bindValue(QStringLiteral("ISLEMTARIHI"), line.date);
                insertLine.bindValue(QStringLiteral("ODEMETURU"), textOrNull(line.code));
                insertLine.bindValue(QStringLiteral("ISLEMADI"), textOrNull(line.slip));
                insertLine.bindValue(QStringLiteral("TUTAR"), line.amount.toDouble());
                insertLine.bindValue(QStringLiteral("ISLEMTUR"), line.kindText());
                insertLine.bindValue(QStringLiteral("PARABIRIMI"), textOrNull(line.currency));
                insertLine.bindValue(QStringLiteral("MAKBUZNO"),
                                     line.receipt.isNull() || !line.receipt.isValid()
                                         ? QVariant(QMetaType(QMetaType::QString))
                                         : QVariant(line.receipt.toString()));
                insertLine.bindValue(QStringLiteral("ODEMEAD"), textOrNull(kind.name));
                insertLine.bindValue(QStringLiteral("AY"), line.monthName);
                insertLine.bindValue(QStringLiteral("RENGI"), textOrNull(kind.colour));
                insertLine.bindValue(QStringLiteral("BORC"), amountOrNull(line.debt));
                insertLine.bindValue(QStringLiteral("ODENEN"), amountOrNull(line.paid));
                insertLine.bindValue(QStringLiteral("KALAN"), line.balance.toDouble());
                insertLine.bindValue(QStringLiteral("FAIZ"), amountOrNull(line.interest));
                insertLine.bindValue(QStringLiteral("KULLANICI"), textOrNull(line.user));
                insertLine.bindValue(QStringLiteral("ODEMETIPI"), textOrNull(line.paymentType));
                // A month of 0 or below means none and is stored as NULL.
                insertLine.bindValue(QStringLiteral("MAY"), line.month > 0
                                                                ? QVariant(line.month)
                                                                : QVariant(QMetaType(QMetaType::Int)));
                insertLine.execute();
            }
            // Written once for each account, also when it produced no lines, so every processed
            // member appears on the status screen.
            insertTotals.bindValue(QStringLiteral("SIRA"), totalsKey++);
            insertTotals.bindValue(QStringLiteral("KARTID"), account.member());
            // The date is what marks this as a totals row for totalsRowCondition. It cannot be
            // null, since both callers run checkDate first.
            insertTotals.bindValue(QStringLiteral("TARIH"), a);
            insertTotals.bindValue(QStringLiteral("BORC"), accrual.debts.toDouble());
            insertTotals.bindValue(QStringLiteral("ALACAK"), accrual.payments.toDouble());
            insertTotals.bindValue(QStringLiteral("FAIZ"), accrual.interest.toDouble());
            insertTotals.bindValue(QStringLiteral("TOPLAM"), accrual.total().toDouble());
            insertTotals.execute();
            if (results)
                results->append(accrual);
        }
        booking.release();
    }
    // Comes after the savepoint scope has closed. Retaining keeps the transaction open, so the
    // caller can go on using it.
    m_transaction.commitRetaining();
}

// Removes a member's lines and totals row together, since the reports join the two. DURUM rows
// without an accrual date stay.
void AccrualStore::clear(int member)
{
    {
        yt::db::SavepointScope clearing(m_transaction, kSavepoint);
        yt::db::Query lines(m_transaction, QStringLiteral("DELETE FROM TAHAKKUK WHERE KARTID = :K"));
        lines.bindValue(QStringLiteral("K"), member);
        lines.execute();
        yt::db::Query totals(m_transaction, QStringLiteral("DELETE FROM DURUM WHERE KARTID = :K AND ") +
                                                totalsRowCondition());
        totals.bindValue(QStringLiteral("K"), member);
        totals.execute();
        clearing.release();
    }
    m_transaction.commitRetaining();
}

// Adds up the balance again in statement order and rewrites KALAN only where it differs. The
// totals row in DURUM is not touched.
void AccrualStore::runningBalancePass(int member)
{
    yt::db::Query lines(m_transaction,
                        QStringLiteral("SELECT RDB$DB_KEY, BORC, ODENEN, FAIZ, KALAN FROM TAHAKKUK "
                                       "WHERE KARTID = :K ORDER BY ") +
                            statementOrderBy());
    lines.bindValue(QStringLiteral("K"), member);
    lines.execute();
    QList<std::pair<QByteArray, double>> changed;
    Decimal balance;
    while (lines.next()) {
        // Lines of BORC 100, ODENEN 40 and FAIZ 5 give balances of 100, 60 and 65. Adding in
        // Decimal keeps rounding errors from building up along the statement.
        balance += Decimal::fromVariant(lines.value(1)) - Decimal::fromVariant(lines.value(2)) +
                   Decimal::fromVariant(lines.value(3));
        const double kalan = balance.toDouble();
        if (lines.value(4).isNull() || lines.value(4).toDouble() != kalan)
            changed.append({lines.value(0).toByteArray(), kalan});
    }
    // The read is finished before the first update, so the loop never changes rows it is still
    // fetching.
    lines.close();
    // With nothing to correct, the method ends without a savepoint or a commit.
    if (changed.isEmpty())
        return;
    {
        yt::db::SavepointScope pass(m_transaction, kSavepoint);
        yt::db::Query update(
            m_transaction, QStringLiteral("UPDATE TAHAKKUK SET KALAN = :KALAN WHERE RDB$DB_KEY = :ANAHTAR"));
        // RDB$DB_KEY addresses the row directly, but Firebird guarantees it only within the
        // transaction that read it, so the updates run before the commit.
        for (const auto& [key, kalan] : changed) {
            update.bindValue(QStringLiteral("KALAN"), kalan);
            update.bindValue(QStringLiteral("ANAHTAR"), key);
            update.execute();
        }
        pass.release();
    }
    m_transaction.commitRetaining();
}

} // namespace yt::finance
