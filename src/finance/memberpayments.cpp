/*
 * Runs the payment window's steps on one member's ODEME rows. open() sets the member and the
 * amount rule and has to come first. storeCurrent() holds the checks a payment must pass; save(),
 * storeTyped() and postToBank() go through it, and distribute() reaches it by way of storeTyped().
 * Instalments and bank movements are written outside the dataset, so those steps end with a
 * refresh. Committing is done by the calling steps, not by storeCurrent() itself.
 */
#include "finance/memberpayments.h"

#include "finance/bankmovements.h"
#include "finance/financeerror.h"
#include "finance/ledgerrows.h"
#include "finance/paymentkinds.h"
#include "platform/app/messageservice.h"
#include "platform/db/dataset.h"
#include "platform/db/keys.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/sys/clock.h"
#include "platform/ui/definitiontable.h"

namespace yt::finance
{

using State = yt::db::Dataset::State;
using yt::sys::Decimal;

void MemberPayments::open(int member)
{
    m_member = member;
    m_rows.close();
    // AY (the month of the payment date) and ODEMEADI (the kind's name) are shown, not stored.
    m_rows.setSelect(
        QStringLiteral("SELECT O.*, O.RDB$DB_KEY, CAST(O.ODEMETARIHI AS DATE) AS AY, T.ACIKLAMA AS ODEMEADI "
                       "FROM ODEME O LEFT JOIN ") +
        PaymentKinds::oneRowPerCode() +
        QStringLiteral(" T ON T.TURAD = O.ODEMETURU WHERE O.KARTID = :UYE ORDER BY O.ODEMETARIHI, O.SIRA"));
    m_rows.setUpdateTable(QStringLiteral("ODEME"));
    m_rows.setParameter(QStringLiteral("UYE"), member);
    m_rows.open();
    // Created once and kept across reopens, so a change is not calculated twice.
    if (!m_amountRule)
        m_amountRule = new AmountRuleLink(m_rows);
    if (m_rows.isEmpty())
        newPayment();
}

void MemberPayments::newPayment()
{
    yt::db::Transaction& tr = m_rows.transaction();
    tr.commitRetaining();
    m_rows.last();
    m_rows.append();
    const QDate today = yt::sys::Clock::current().today();
    // For a payment the type goes into DEKONTNO, the same column bookInstalments() fills from the
    // plan's payment type.
    m_rows.setValue(QStringLiteral("DEKONTNO"), QStringLiteral("Nakit"));
    m_rows.setValue(QStringLiteral("ISLEMTAR"), today);
    // Paid today unless the operator types another date: a payment without a payment date would never
    // lower the member's balance, and a row typed into the grid is stored cell by cell.
    m_rows.setValue(QStringLiteral("ODEMETARIHI"), today);
    // AY is computed by the SELECT, so a row not yet read back from the database has no month
    // unless it is set here.
    m_rows.setValue(QStringLiteral("AY"), today);
    m_rows.setValue(QStringLiteral("VADETAR"), newDebtDueDate(today));
    m_rows.setValue(QStringLiteral("KARTID"), m_member);
    m_rows.setValue(QStringLiteral("ISLEMTUR"), QStringLiteral("Nakit"));
    m_rows.setValue(QStringLiteral("PARABIRIMI"), QStringLiteral("TL"));
    m_rows.setValue(QStringLiteral("TUR"), QStringLiteral("Alacak"));
    m_rows.setValue(QStringLiteral("SIRA"),
                    int(yt::db::maxPlusOne(tr, QStringLiteral("ODEME"), QStringLiteral("SIRA"))));
    m_rows.setValue(QStringLiteral("ORAN"), operatorRate(tr, m_operator));
    // The new row is still unposted here, so this commit does not store it; cancel() can drop it
    // later.
    tr.commitRetaining();
}

bool MemberPayments::storeCurrent()
{
    if (m_rows.currentRow() < 0)
        return false;
    // A row that is not being edited counts as stored and returns at once, without the checks
    // below. A caller that wants them run has to put the row into edit state first, as save()
    // does.
    if (m_rows.state() == State::Browse)
        return true;
    const QVariant price = m_rows.value(QStringLiteral("FIYATI"));
    // A null price is refused, a price of 0 is not.
    if (price.isNull() || !price.isValid())
        throw FinanceError(QStringLiteral("Lütfen Ödemenin Fiyatını Giriniz."));
    // The rate matters only outside "TL": a USD payment with a rate of 0 is refused, while a TL
    // payment may leave it empty.
    if (m_rows.value(QStringLiteral("PARABIRIMI")).toString() != QLatin1String("TL") &&
        Decimal::fromVariant(m_rows.value(QStringLiteral("KUR"))).sign() <= 0)
        throw FinanceError(QStringLiteral("Lütfen Döviz Kurunu Giriniz."));
    // The statements and the late interest count a payment from its payment date on: one without it
    // would never lower the member's balance.
    if (!m_rows.value(QStringLiteral("ODEMETARIHI")).toDate().isValid())
        throw FinanceError(QStringLiteral("Lütfen Ödeme Tarihini Giriniz."));
    m_rows.post();
    return true;
}

void MemberPayments::storeTyped()
{
    // A null price is the sign that nothing was typed, since newPayment() fills the other main
    // fields but never FIYATI. A new row with any other field changed but no price is dropped as
    // well.
    if (m_rows.state() == State::Insert && m_rows.value(QStringLiteral("FIYATI")).isNull())
        m_rows.cancel();
    else
        storeCurrent();
}

void MemberPayments::save()
{
    yt::db::Transaction& tr = m_rows.transaction();
    tr.commitRetaining();
    if (m_rows.currentRow() < 0)
        return;
    // Without this, storeCurrent() would return early for a browsed row and neither check nor post
    // it.
    if (m_rows.state() == State::Browse)
        m_rows.edit();
    storeCurrent();
    yt::app::Messages::show({{},
                             QStringLiteral("Ödeme Bilgileri Kayıt Edildi"),
                             yt::app::Icon::Information,
                             {yt::app::Button::Yes}});
    tr.commitRetaining();
}

bool MemberPayments::remove()
{
    yt::db::Transaction& tr = m_rows.transaction();
    // Earlier work is committed before the question, so it stays whatever the answer is.
    tr.commitRetaining();
    // The rows are the member's only (the filter); the row chosen is deleted, by its own row key.
    yt::ui::DefinitionTable table(m_rows, QStringLiteral("ODEME"), QStringLiteral("SIRA"));
    if (!table.askAndRemove())
        return false;
    tr.commitRetaining();
    return true;
}

// Takes the highest MAKBUZNO in ODEME plus 1, so 118 gives 119. The number goes only into the row
// being edited; it reaches the table when the payment is stored.
void MemberPayments::fillReceiptNumber()
{
    yt::db::Transaction& tr = m_rows.transaction();
    tr.commitRetaining();
    if (m_rows.currentRow() < 0)
        return;
    const qint64 next = yt::db::maxPlusOne(tr, QStringLiteral("ODEME"), QStringLiteral("MAKBUZNO"));
    tr.commitRetaining();
    if (m_rows.state() == State::Browse)
        m_rows.edit();
    m_rows.setValue(QStringLiteral("MAKBUZNO"), int(next));
}

QString MemberPayments::memberName() const
{
    yt::db::Query q(m_rows.transaction(), QStringLiteral("SELECT ADI, SOYADI FROM KART WHERE SIRA = :SIRA"));
    q.bindValue(QStringLiteral("SIRA"), double(m_member));
    q.execute();
    // An unknown member gives an empty string, not an error.
    return q.next() ? q.value(0).toString() + QLatin1Char(' ') + q.value(1).toString() : QString();
}

bool MemberPayments::postToBank()
{
    if (m_rows.currentRow() < 0)
        return false;
    const QString bank = m_rows.value(QStringLiteral("BANKNO")).toString().trimmed();
    // A bank number of blanks counts as none. ODEDI equal to 1 marks a payment already sent, so
    // pressing the button again ends here.
    if (bank.isEmpty() || m_rows.value(QStringLiteral("ODEDI")).toInt() == 1)
        return false;
    yt::db::Transaction& tr = m_rows.transaction();
    // Comes before the movement is filled in: a refused payment throws with nothing sent to the
    // bank, and a newly typed row has to be posted before postOnce() can be given its row key.
    storeCurrent();
    BankMovement movement;
    movement.bank = m_rows.value(QStringLiteral("BANKNO")).toString();
    movement.date = m_rows.value(QStringLiteral("ODEMETARIHI")).toDate();
    movement.incoming = true;
    movement.amount = Decimal::fromVariant(m_rows.value(QStringLiteral("TUTAR")));
    movement.member = m_rows.value(QStringLiteral("KARTID"));
    // The payment's name: a member payment shows its kind's name in its place.
    movement.kindName = m_rows.value(QStringLiteral("ODEMEAD")).toString();
    // ODEMEAD is the payment's own name; the joined kind name is used only when that is empty.
    if (movement.kindName.isEmpty())
        movement.kindName = m_rows.value(QStringLiteral("ODEMEADI")).toString();
    movement.name = memberName();
    movement.currency = m_rows.value(QStringLiteral("PARABIRIMI")).toString();
    const bool posted =
        BankMovements::postOnce(tr, QStringLiteral("ODEME"), m_rows.rowKey(m_rows.currentRow()), movement);
    // Reloads because the payment was changed through the transaction and not through this
    // dataset. It also runs when nothing was posted.
    m_rows.refresh();
    if (posted)
        yt::app::Messages::information(QStringLiteral("Bankaya Yatırıldı"));
    tr.commitRetaining();
    return posted;
}

void MemberPayments::distribute(const InstalmentPlan& plan)
{
    // The whole plan is checked before anything is booked.
    instalmentsOf(plan);
    yt::db::Transaction& tr = m_rows.transaction();
    storeTyped();
    // Commits the typed payment on its own, so a booking that fails afterwards undoes only the
    // instalments.
    tr.commitRetaining();
    bookInstalments(tr, Ledger::Payments, m_member, plan, operatorRate(tr, m_operator));
    tr.commitRetaining();
    m_rows.refresh();
}

Decimal MemberPayments::total() const
{
    // Adds up the rows fetched into the dataset; it does not query the table.
    return fetchedTotal(m_rows, QStringLiteral("TUTAR"));
}

} // namespace yt::finance
