#include "finance/memberdebts.h"

#include "finance/financeerror.h"
#include "finance/operatorrow.h"
#include "finance/paymentkinds.h"
#include "platform/app/messageservice.h"
#include "platform/db/dataset.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/sys/clock.h"
#include "platform/ui/definitiontable.h"

#include <QObject>

namespace yt::finance
{

using State = yt::db::Dataset::State;
using yt::sys::Decimal;

void MemberDebts::open(int member)
{
    m_member = member;
    m_rows.close();
    // AY (the month of the transaction date) and ODEMEADI (the kind's name) are shown, not stored.
    m_rows.setSelect(
        QStringLiteral("SELECT B.*, B.RDB$DB_KEY, CAST(B.ISLEMTAR AS DATE) AS AY, T.ACIKLAMA AS ODEMEADI "
                       "FROM BORC B LEFT JOIN ") +
        PaymentKinds::oneRowPerCode() +
        QStringLiteral(" T ON T.TURAD = B.ODEMETURU WHERE B.KARTID = :UYE ORDER BY B.ISLEMTAR"));
    m_rows.setUpdateTable(QStringLiteral("BORC"));
    m_rows.setParameter(QStringLiteral("UYE"), member);
    m_rows.open();
    if (!m_following) {
        m_following = true;
        QObject::connect(&m_rows, &yt::db::Dataset::fieldChanged, &m_rows,
                         [this](const QString& field) { applyAmountRule(field); });
    }
    if (m_rows.isEmpty())
        newDebt();
}

void MemberDebts::applyAmountRule(const QString& field)
{
    const QString f = field.toUpper();
    if (m_applying ||
        (f != QLatin1String("FIYATI") && f != QLatin1String("KUR") && f != QLatin1String("PARABIRIMI")))
        return;
    m_applying = true;
    if (m_rows.state() == State::Browse)
        m_rows.edit();
    m_rows.setValue(QStringLiteral("TUTAR"),
                    debtAmount(m_rows.value(QStringLiteral("PARABIRIMI")).toString(),
                               m_rows.value(QStringLiteral("FIYATI")), m_rows.value(QStringLiteral("KUR")))
                        .toDouble());
    m_applying = false;
}

int MemberDebts::nextKey() const
{
    yt::db::Query largest(m_rows.transaction(), QStringLiteral("SELECT MAX(SIRA) FROM BORC"));
    largest.execute();
    return (largest.next() ? largest.value(0).toInt() : 0) + 1;
}

double MemberDebts::operatorRate() const
{
    yt::db::Query q(m_rows.transaction(),
                    QStringLiteral("SELECT FIRST 1 FAIZORANI FROM KOOPERATIF WHERE BLGLKODU = :KOD"));
    q.bindValue(QStringLiteral("KOD"), operatorKey(m_operator));
    q.execute();
    return q.next() ? wholeRate(q.value(0)) : 0.0;
}

void MemberDebts::newDebt()
{
    yt::db::Transaction& tr = m_rows.transaction();
    tr.commitRetaining();
    m_rows.last();
    m_rows.append();
    const QDate today = yt::sys::Clock::current().today();
    m_rows.setValue(QStringLiteral("ISLEMTAR"), today);
    m_rows.setValue(QStringLiteral("VADETAR"), newDebtDueDate(today));
    m_rows.setValue(QStringLiteral("KARTID"), m_member);
    m_rows.setValue(QStringLiteral("ISLEMTUR"), QStringLiteral("Nakit"));
    m_rows.setValue(QStringLiteral("PARABIRIMI"), QStringLiteral("TL"));
    m_rows.setValue(QStringLiteral("TUR"), QStringLiteral("Borç"));
    m_rows.setValue(QStringLiteral("SIRA"), nextKey());
    m_rows.setValue(QStringLiteral("ORAN"), operatorRate());
}

void MemberDebts::save()
{
    yt::db::Transaction& tr = m_rows.transaction();
    if (m_rows.currentRow() < 0)
        return;
    const QVariant price = m_rows.value(QStringLiteral("FIYATI"));
    if (price.isNull() || !price.isValid())
        throw FinanceError(QStringLiteral("Lütfen Borcun Fiyatını Giriniz."));
    if (m_rows.value(QStringLiteral("PARABIRIMI")).toString() != QLatin1String("TL") &&
        Decimal::fromVariant(m_rows.value(QStringLiteral("KUR"))).sign() <= 0)
        throw FinanceError(QStringLiteral("Lütfen Döviz Kurunu Giriniz."));
    tr.commitRetaining();
    if (m_rows.state() == State::Browse)
        m_rows.edit();
    m_rows.post();
    yt::app::Messages::show({{},
                             QStringLiteral("Borç Bilgileri Kayıt Edildi"),
                             yt::app::Icon::Information,
                             {yt::app::Button::Yes}});
    tr.commitRetaining();
}

bool MemberDebts::remove()
{
    yt::db::Transaction& tr = m_rows.transaction();
    tr.commitRetaining();
    // The rows are the member's only (the filter); the row chosen is deleted, by its own row key.
    yt::ui::DefinitionTable table(m_rows, QStringLiteral("BORC"), QStringLiteral("SIRA"));
    if (!table.askAndRemove())
        return false;
    tr.commitRetaining();
    return true;
}

void MemberDebts::distribute(const InstalmentPlan& plan)
{
    // The whole plan is checked before anything is booked.
    const QList<Instalment> instalments = instalmentsOf(plan);
    yt::db::Transaction& tr = m_rows.transaction();
    // A new debt nothing was typed into is dropped; other pending changes are stored first.
    if (m_rows.state() == State::Insert && m_rows.value(QStringLiteral("FIYATI")).isNull())
        m_rows.cancel();
    else if (m_rows.state() != State::Browse)
        m_rows.post();
    tr.commitRetaining();
    const double rate = operatorRate();
    {
        yt::db::SavepointScope booking(tr, QStringLiteral("BORC_DAGITIM"));
        yt::db::Query insert(
            tr, QStringLiteral("INSERT INTO BORC (SIRA, ISLEMTAR, VADETAR, KARTID, TUTAR, FIYATI, KUR, "
                               "ISLEMTUR, ACIKLAMA, PARABIRIMI, TUR, ODEMETURU, ORAN) VALUES "
                               "(:SIRA, :TARIH, :TARIH, :KARTID, :TUTAR, :FIYATI, :KUR, :ISLEMTUR, "
                               ":ACIKLAMA, :PARABIRIMI, :TUR, :ODEMETURU, :ORAN)"));
        int key = nextKey();
        for (const Instalment& instalment : instalments) {
            insert.bindValue(QStringLiteral("SIRA"), key++);
            insert.bindValue(QStringLiteral("TARIH"), instalment.date);
            insert.bindValue(QStringLiteral("KARTID"), m_member);
            insert.bindValue(QStringLiteral("TUTAR"), instalment.amount.toDouble());
            insert.bindValue(QStringLiteral("FIYATI"), instalment.price.toDouble());
            insert.bindValue(QStringLiteral("KUR"), plan.currency == QLatin1String("TL")
                                                        ? QVariant(QMetaType(QMetaType::Double))
                                                        : QVariant(plan.rate.toDouble()));
            insert.bindValue(QStringLiteral("ISLEMTUR"), plan.paymentType);
            insert.bindValue(QStringLiteral("ACIKLAMA"), plan.description);
            insert.bindValue(QStringLiteral("PARABIRIMI"), plan.currency);
            insert.bindValue(QStringLiteral("TUR"), QStringLiteral("Borç"));
            insert.bindValue(QStringLiteral("ODEMETURU"), plan.kind);
            insert.bindValue(QStringLiteral("ORAN"), rate);
            insert.execute();
        }
        booking.release();
    }
    tr.commitRetaining();
    m_rows.refresh();
}

Decimal MemberDebts::total() const
{
    Decimal sum;
    const int field = m_rows.fieldIndex(QStringLiteral("TUTAR"));
    for (int row = 0; field >= 0 && row < m_rows.fetchedRows(); ++row)
        sum += Decimal::fromVariant(m_rows.valueAt(row, field));
    return sum;
}

} // namespace yt::finance
