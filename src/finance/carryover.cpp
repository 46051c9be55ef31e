/*
 * Replaces the members' debts and payments by one opening row per member, taken from the balances
 * of the previous period. plan() reads the cards and works out the rows without writing;
 * carryOverQuestion() puts the plan's figures into words for the operator; apply() then writes
 * exactly the rows of that plan. The deletes and inserts stand under one savepoint, so the old
 * rows go only if the new ones are all in. Rows with KARTID 0, the general income and expenses,
 * are left untouched.
 */
#include "finance/carryover.h"

#include "finance/debtrules.h"
#include "finance/financeerror.h"
#include "platform/db/dberror.h"
#include "platform/db/keys.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/ui/displayformat.h"

namespace yt::finance
{

using yt::sys::Decimal;

namespace
{

const QString kSavepoint = QStringLiteral("DONEM_DEVRI");

int countOf(yt::db::Transaction& transaction, const QString& sql)
{
    yt::db::Query q(transaction, sql);
    q.execute();
    return q.next() ? q.value(0).toInt() : 0;
}

// For display only; the sums in the plan stay Decimal.
QString money(const Decimal& amount)
{
    return yt::ui::DisplayFormat::formatNumber(amount.toDouble(), QStringLiteral(",0.00"));
}

} // namespace

QString carryOverQuestion(const CarryOverPlan& plan, const QString& previousFile, QDate previousAccrual)
{
    QString text =
        QStringLiteral("Önceki dönemin dosyası: %1\rSon tahakkuk tarihi: %2\r\r"
                       "Silinecek üye kayıtları: %3 borç, %4 ödeme (genel gelir ve giderler kalır).\r"
                       "Yazılacak devir kayıtları: %5 üyeye borç (toplam %6), %7 üyeye alacak (toplam %8).")
            .arg(previousFile, previousAccrual.isValid()
                                   ? previousAccrual.toString(QStringLiteral("dd.MM.yyyy"))
                                   : QStringLiteral("-"))
            .arg(plan.memberDebts)
            .arg(plan.memberPayments)
            .arg(plan.debtRows)
            .arg(money(plan.debtTotal))
            .arg(plan.creditRows)
            .arg(money(plan.creditTotal));
    // Mentioned only when there is something to lose, since these balances leave no trace in the
    // new rows.
    if (plan.balancesWithoutCard > 0)
        text += QStringLiteral("\rÖnceki dönemde bakiyesi olup bu dosyada kartı olmayan %1 üyenin bakiyesi "
                               "devredilmez.")
                    .arg(plan.balancesWithoutCard);
    return text + QStringLiteral("\r\rÜyelerin bütün borç ve ödemeleri bu devir kayıtlarıyla değiştirilecek. "
                                 "Devam edilsin mi?");
}

// The rate is settled once here and goes as ORAN into debts and credits alike.
CarryOver::CarryOver(yt::db::Transaction& transaction, const QVariant& faizOrani)
    : m_transaction(transaction), m_rate(wholeRate(faizOrani))
{
}

// Writes nothing, so a refusal leaves the data as it was. The test for blanks trims the kind, but
// the lookup and the inserted rows use it as given. A description of exactly kDescriptionLength
// characters still passes.
void CarryOver::check(const CarryOverInput& input) const
{
    if (!input.date.isValid())
        throw FinanceError(QStringLiteral("Lütfen geçerli bir devir tarihi giriniz."));
    if (input.kind.trimmed().isEmpty())
        throw FinanceError(QStringLiteral("Lütfen devir satırlarının ödeme türünü seçiniz."));
    yt::db::Query kind(m_transaction, QStringLiteral("SELECT COUNT(*) FROM TURTANIM WHERE TURAD = :TURAD"));
    kind.bindValue(QStringLiteral("TURAD"), input.kind);
    kind.execute();
    if (!kind.next() || kind.value(0).toInt() == 0)
        throw FinanceError(
            QStringLiteral("\"%1\" tanımlı bir ödeme türü değil: devir satırları hiçbir ekstrede görünmezdi.")
                .arg(input.kind));
    if (input.description.size() > kDescriptionLength)
        throw FinanceError(QStringLiteral("Açıklama en çok %1 karakter olabilir.").arg(kDescriptionLength));
}

CarryOverPlan CarryOver::plan(const QHash<int, Decimal>& balances) const
{
    CarryOverPlan plan;
    // Starts as a copy of all balances; a card takes its own entry out, so what remains belongs to
    // members without a card in this file.
    QHash<int, Decimal> notCarried = balances;
    yt::db::Query holders(m_transaction, QStringLiteral("SELECT SIRA FROM KART ORDER BY SIRA"));
    holders.execute();
    while (holders.next()) {
        // A card without a usable key gets no row and is not counted.
        const std::optional<int> key = ledgerKey(holders.value(0));
        if (!key)
            continue;
        const int member = *key;
        OpeningRow row;
        row.member = member;
        // A card missing from the balances yields a zero balance, so a new member gets an opening
        // row too.
        const Decimal balance = balances.value(member);
        notCarried.remove(member);
        // A positive balance is owed by the member. 150 becomes a debt of 150, -40 a credit of 40,
        // and 0 a credit of 0, which still counts in creditRows. The amount is therefore never
        // negative.
        row.debt = balance.sign() > 0;
        row.amount = row.debt ? balance : -balance;
        if (row.debt) {
            ++plan.debtRows;
            plan.debtTotal += row.amount;
        } else {
            ++plan.creditRows;
            plan.creditTotal += row.amount;
        }
        plan.rows.append(row);
    }
    // Zero balances are passed over, since nothing is lost with them.
    for (const Decimal& balance : std::as_const(notCarried))
        if (!balance.isZero())
            ++plan.balancesWithoutCard;
    // These counts must use the same condition as the deletes in apply(), or the question would
    // announce other numbers than are removed.
    plan.memberDebts = countOf(m_transaction, QStringLiteral("SELECT COUNT(*) FROM BORC WHERE KARTID <> 0"));
    plan.memberPayments =
        countOf(m_transaction, QStringLiteral("SELECT COUNT(*) FROM ODEME WHERE KARTID <> 0"));
    return plan;
}

// Takes the plan as it is and does not recompute it, so it should follow plan() and the operator's
// answer without changes to the cards in between.
void CarryOver::apply(const CarryOverPlan& plan, const CarryOverInput& input)
{
    // Stands before the savepoint and outside the try, so its message reaches the operator
    // unchanged and there is nothing to undo.
    check(input);
    yt::db::SavepointScope booking(m_transaction, kSavepoint);
    try {
        yt::db::Query(m_transaction, QStringLiteral("DELETE FROM ODEME WHERE KARTID <> 0")).execute();
        yt::db::Query(m_transaction, QStringLiteral("DELETE FROM BORC WHERE KARTID <> 0")).execute();
        // The credit carries its date as the date it was paid: the accrual counts a payment by that date.
        yt::db::Query debt(
            m_transaction,
            QStringLiteral("INSERT INTO BORC (SIRA, KARTID, TUTAR, FIYATI, ISLEMTAR, VADETAR, "
                           "ODEMETURU, ACIKLAMA, ISLEMTUR, PARABIRIMI, TUR, ORAN) VALUES (:SIRA, "
                           ":KARTID, :TUTAR, :TUTAR, :TARIH, :TARIH, :ODEMETURU, :ACIKLAMA, "
                           "'Nakit', 'TL', 'Borç', :ORAN)"));
        yt::db::Query credit(
            m_transaction,
            QStringLiteral("INSERT INTO ODEME (SIRA, KARTID, TUTAR, FIYATI, ISLEMTAR, VADETAR, "
                           "ODEMETARIHI, ODEMETURU, ACIKLAMA, ISLEMTUR, PARABIRIMI, TUR, ORAN) "
                           "VALUES (:SIRA, :KARTID, :TUTAR, :TUTAR, :TARIH, :TARIH, :TARIH, "
                           ":ODEMETURU, :ACIKLAMA, 'Nakit', 'TL', 'Alacak', :ORAN)"));
        // Read after the deletes, so numbering continues from the general rows that are left: if
        // the highest of them is 12, the first new row gets 13. Keys of deleted rows may be used
        // again.
        qint64 debtKey = yt::db::maxPlusOne(m_transaction, QStringLiteral("BORC"), QStringLiteral("SIRA"));
        qint64 creditKey = yt::db::maxPlusOne(m_transaction, QStringLiteral("ODEME"), QStringLiteral("SIRA"));
        for (const OpeningRow& row : plan.rows) {
            // The two tables count separately. With next keys 5 for debts and 9 for credits, the
            // rows debt, credit, debt get 5, 9 and 6. :TUTAR is bound once and fills both TUTAR
            // and FIYATI.
            yt::db::Query& insert = row.debt ? debt : credit;
            insert.bindValue(QStringLiteral("SIRA"), row.debt ? debtKey++ : creditKey++);
            insert.bindValue(QStringLiteral("KARTID"), row.member);
            insert.bindValue(QStringLiteral("TUTAR"), row.amount.toDouble());
            insert.bindValue(QStringLiteral("TARIH"), input.date);
            insert.bindValue(QStringLiteral("ODEMETURU"), input.kind);
            insert.bindValue(QStringLiteral("ACIKLAMA"), input.description);
            insert.bindValue(QStringLiteral("ORAN"), m_rate);
            insert.execute();
        }
    } catch (const std::exception& e) {
        // The text is copied before the rollback attempts, which can raise errors of their own;
        // the operator is to see the first cause.
        const QString cause = QString::fromUtf8(e.what());
        try {
            booking.rollback();
        } catch (const yt::db::DbError&) {
            // The savepoint went with the transaction's work: undo all of it, so nothing can be committed.
            try {
                m_transaction.rollback();
            } catch (const yt::db::DbError&) {
                // The last resort, when even the full rollback fails: the transaction is given up,
                // so that half the work cannot be committed by a later step.
                m_transaction.abandon();
            }
        }
        throw FinanceError(
            QStringLiteral("Devir işlemi tamamlanamadı ve geri alındı: üyelerin borç ve ödemeleri "
                           "olduğu gibi duruyor.\r%1")
                .arg(cause));
    }
    // Reached only when all rows are in. The commit makes the deletes and the inserts permanent
    // together.
    booking.release();
    m_transaction.commitRetaining();
}

} // namespace yt::finance
