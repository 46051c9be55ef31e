/*
 * Carries out the steps of general expense and income entry on a dataset that belongs to the
 * caller. The side picks the table, the defaults and the rules, while the flow is shared. Edits
 * reach follow() through the dataset's fieldChanged signal, which keeps the kind's name and the
 * amount up to date before anything is stored. save() then checks, completes and posts the row,
 * and sends it to the bank when one is named. The dataset must outlive this object's use of it.
 */
#include "finance/generalentries.h"

#include "finance/bankmovements.h"
#include "finance/columnwidths.h"
#include "finance/debtrules.h"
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

#include <QObject>

namespace yt::finance
{

using State = yt::db::Dataset::State;
using yt::sys::Decimal;

QString generalTable(GeneralSide side)
{
    return side == GeneralSide::Expense ? QStringLiteral("BORC") : QStringLiteral("ODEME");
}

// In "$" with price 100, VAT 18, discount 10 and rate 30 the base is 100 + 8 x 100 x 0.01 = 108
// and the result 3240.
Decimal generalAmount(const QString& currency, const QVariant& price, const QVariant& vat,
                      const QVariant& discount, const QVariant& rate)
{
    const Decimal p = Decimal::fromVariant(price);
    // The literal 0.01 is parsed from text to stay exact, and since it is a valid number the
    // result can be dereferenced unchecked.
    const Decimal base = p + (Decimal::fromVariant(vat) - Decimal::fromVariant(discount)) * p *
                                 *Decimal::parse(QStringLiteral("0.01"));
    // The comparison is exact, so an empty currency is multiplied by the rate as well; check()
    // asks for a rate in the same cases.
    if (currency == QLatin1String("TL"))
        return base;
    return base * Decimal::fromVariant(rate);
}

GeneralEntries::GeneralEntries(yt::db::Dataset& rows, GeneralSide side, QString operatorCode,
                               QString userName)
    : m_rows(rows), m_side(side), m_operator(std::move(operatorCode)), m_user(std::move(userName))
{
}

void GeneralEntries::open()
{
    // The left join keeps entries whose kind is missing, and oneRowPerCode() supplies one row per
    // code so that the join does not show an entry twice.
    const QString table = generalTable(m_side);
    const QString order = m_side == GeneralSide::Expense ? QStringLiteral("G.ISLEMTAR, G.SIRA")
                                                         : QStringLiteral("G.ODEMETARIHI, G.SIRA");
    m_rows.close();
    // ODEMEADI (the kind's name) is shown, not stored.
    m_rows.setSelect(
        QStringLiteral("SELECT G.*, G.RDB$DB_KEY, T.ACIKLAMA AS ODEMEADI FROM %1 G LEFT JOIN ").arg(table) +
        PaymentKinds::oneRowPerCode() +
        QStringLiteral(" T ON T.TURAD = G.ODEMETURU WHERE G.KARTID = 0 ORDER BY ") + order);
    // The select is a join, so the table to write to has to be named.
    m_rows.setUpdateTable(table);
    m_rows.open();
    // open() may be called again. A second connection would run follow() twice for each change.
    if (!m_following) {
        m_following = true;
        QObject::connect(&m_rows, &yt::db::Dataset::fieldChanged, &m_rows,
                         [this](const QString& field) { follow(field); });
    }
    if (m_rows.isEmpty())
        newEntry();
}

void GeneralEntries::follow(const QString& field)
{
    const QString f = field.toUpper();
    // Set while follow() itself writes a field, because that write raises fieldChanged again and
    // would lead back here.
    if (m_applying) {
        return;
    }
    if (f == QLatin1String("ODEMETURU")) {
        m_applying = true;
        m_rows.setValue(QStringLiteral("ODEMEADI"),
                        kindName(m_rows.value(QStringLiteral("ODEMETURU")).toString()));
        m_applying = false;
        return;
    }
    // These five fields are the inputs of generalAmount(); a change of any other leaves TUTAR
    // alone.
    if (f != QLatin1String("FIYATI") && f != QLatin1String("KDV") && f != QLatin1String("ISKONTO") &&
        f != QLatin1String("KUR") && f != QLatin1String("PARABIRIMI"))
        return;
    // The expense window puts a browsed row into edit first; the income window computes only while the
    // row is being typed.
    if (m_rows.state() == State::Browse) {
        if (m_side == GeneralSide::Income)
            return;
        m_rows.edit();
    }
    m_applying = true;
    // The whole calculation is done in Decimal, and only the finished amount is turned into a
    // double for the field.
    m_rows.setValue(QStringLiteral("TUTAR"),
                    generalAmount(m_rows.value(QStringLiteral("PARABIRIMI")).toString(),
                                  m_rows.value(QStringLiteral("FIYATI")), m_rows.value(QStringLiteral("KDV")),
                                  m_rows.value(QStringLiteral("ISKONTO")),
                                  m_rows.value(QStringLiteral("KUR")))
                        .toDouble());
    m_applying = false;
}

void GeneralEntries::newEntry()
{
    yt::db::Transaction& tr = m_rows.transaction();
    tr.commitRetaining();
    if (!m_rows.isOpen())
        m_rows.open();
    // Moving to the last row first puts the appended one at the end.
    m_rows.last();
    m_rows.append();
    // The date is read once, so the fields filled from it agree even around midnight.
    const QDate today = yt::sys::Clock::current().today();
    // The values go through setValue() like typed ones, so follow() sees them too. SIRA is counted
    // among rows with KARTID 0: if the largest there is 41, the new row gets 42, whatever numbers
    // the members' rows have. An empty user name is stored as null, not as an empty text.
    const auto set = [this](const char* field, const QVariant& value) {
        m_rows.setValue(QString::fromLatin1(field), value);
    };
    set("KARTID", 0);
    set("SIRA", int(yt::db::maxPlusOne(tr, generalTable(m_side), QStringLiteral("SIRA"),
                                       QStringLiteral("KARTID"), 0)));
    set("ISLEMTUR", QStringLiteral("Nakit"));
    set("ODEME", QStringLiteral("Ödendi"));
    set("PARABIRIMI", QStringLiteral("TL"));
    set("KULLANICI", m_user.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(m_user));
    set("ISLEMTAR", today);
    // An expense falls due today. An income gets its due date from newDebtDueDate() and also
    // carries the operator's rate in ORAN.
    if (m_side == GeneralSide::Expense) {
        set("VADETAR", today);
        set("ODEMETIPI", QStringLiteral("Nakit"));
        set("ISLEMTIPI", QStringLiteral("Genel Gider Masraf Girişi"));
        set("HIZMETTUR", QStringLiteral("Fatura"));
        set("TUR", QStringLiteral("Borç"));
    } else {
        set("ODEMETARIHI", today);
        set("VADETAR", newDebtDueDate(today));
        set("ISLEMTIPI", QStringLiteral("Genel Gelir Girişi"));
        set("TUR", QStringLiteral("Alacak"));
        set("ORAN", operatorRate(tr, m_operator));
    }
}

QString GeneralEntries::kindName(const QString& code) const
{
    if (code.isEmpty())
        return {};
    // MIN yields one name even if several rows share the code. An aggregate also returns a row
    // when nothing matches; its null then becomes an empty text.
    yt::db::Query q(m_rows.transaction(),
                    QStringLiteral("SELECT MIN(ACIKLAMA) FROM TURTANIM WHERE TURAD = :TURAD"));
    q.bindValue(QStringLiteral("TURAD"), code);
    q.execute();
    return q.next() ? q.value(0).toString() : QString();
}

// A row already in edit or insert is left as it is, so what has been typed stays.
void GeneralEntries::editCurrent()
{
    if (m_rows.state() == State::Browse)
        m_rows.edit();
}

// Throws at the first rule broken and changes no field, so save() can call it before it touches
// the row.
void GeneralEntries::check() const
{
    if (m_rows.value(QStringLiteral("PARABIRIMI")).toString() != QLatin1String("TL") &&
        Decimal::fromVariant(m_rows.value(QStringLiteral("KUR"))).sign() <= 0)
        throw FinanceError(QStringLiteral("Lütfen Döviz Kurunu Giriniz."));
    // The texts copied from other tables may be longer than this table's columns.
    const ColumnWidths widths(m_rows.transaction(), generalTable(m_side));
    const auto text = [this](const char* field) {
        return m_rows.value(QString::fromLatin1(field)).toString();
    };
    // The name is looked up from the code because save() copies it into ODEMEAD only after this
    // check.
    widths.check(QStringLiteral("ODEMEAD"), kindName(text("ODEMETURU")),
                 m_side == GeneralSide::Expense ? QStringLiteral("Masraf Adı") : QStringLiteral("Gelir Adı"));
    widths.check(QStringLiteral("GRUP"), text("GRUP"), QStringLiteral("Firma Adı"));
    widths.check(QStringLiteral("BANKNO"), text("BANKNO"), QStringLiteral("Banka No"));
    widths.check(QStringLiteral("BANKAAD"), text("BANKAAD"), QStringLiteral("Banka Adı"));
    widths.check(QStringLiteral("OZELKOD"), text("OZELKOD"), QStringLiteral("Grubu"));
    widths.check(QStringLiteral("KULLANICI"), text("KULLANICI"), QStringLiteral("Kullanıcı"));
}

bool GeneralEntries::save()
{
    yt::db::Transaction& tr = m_rows.transaction();
    // With neither a current row nor a new one there is nothing to save.
    if (m_rows.currentRow() < 0 && m_rows.state() != State::Insert)
        return false;
    tr.commitRetaining();
    const bool expense = m_side == GeneralSide::Expense;
    const QString kind = m_rows.value(QStringLiteral("ODEMETURU")).toString().trimmed();
    if (expense && kind.isEmpty()) {
        yt::app::Messages::warning(QStringLiteral("Masraf Adı alanı boş geçilmemelidir."));
        tr.commitRetaining();
        return false;
    }
    // Comes before the row is put into edit and posted, so a refusal leaves it as the operator
    // typed it.
    check();
    editCurrent();
    // The kind's name is copied into the row, so a later renaming of the kind does not reach
    // ODEMEAD until the row is saved again.
    m_rows.setValue(QStringLiteral("ODEMEAD"),
                    kind.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(kindName(kind)));
    if (!expense) {
        // The date shown for an income is its transaction date too unless one was typed; its payment
        // method is the one the income lists print and filter.
        if (m_rows.value(QStringLiteral("ISLEMTAR")).isNull())
            m_rows.setValue(QStringLiteral("ISLEMTAR"), m_rows.value(QStringLiteral("ODEMETARIHI")));
        m_rows.setValue(QStringLiteral("ODEMETIPI"), m_rows.value(QStringLiteral("ISLEMTUR")));
    }
    m_rows.post();
    tr.commitRetaining();
    // The income is already posted and committed here; returning now skips the bank movement.
    if (!expense && kind.isEmpty()) {
        yt::app::Messages::warning(QStringLiteral("Gelir Adı alanı boş geçilmemelidir."));
        return false;
    }
    // ODEDI 1 means the row has had its movement. It is read after the post, and a BANKNO of
    // blanks counts as no bank.
    const bool sendsToBank = !m_rows.value(QStringLiteral("BANKNO")).toString().trimmed().isEmpty() &&
                             m_rows.value(QStringLiteral("ODEDI")).toInt() != 1;
    if (sendsToBank)
        postToBank();
    // An expense is confirmed each time, an income only when it went to the bank.
    if (expense || sendsToBank)
        yt::app::Messages::information(expense ? QStringLiteral("Masraf Bilgileri Kayıt Edildi")
                                               : QStringLiteral("Gelir Bilgileri Kayıt Edildi"));
    tr.commitRetaining();
    return true;
}

// Needs a posted row, since the movement is tied to it by its row key. The amount is passed as it
// stands and the direction goes into `incoming`.
void GeneralEntries::postToBank()
{
    BankMovement movement;
    movement.bank = m_rows.value(QStringLiteral("BANKNO")).toString().trimmed();
    movement.date = m_rows.value(QStringLiteral("ISLEMTAR")).toDate();
    movement.incoming = m_side == GeneralSide::Income;
    movement.amount = Decimal::fromVariant(m_rows.value(QStringLiteral("TUTAR")));
    movement.member = 0;
    movement.kindName = m_rows.value(QStringLiteral("ODEMEAD")).toString();
    movement.name = QString::fromUtf8(BankMovements::kGenelOdeme);
    BankMovements::postOnce(m_rows.transaction(), generalTable(m_side), m_rows.rowKey(m_rows.currentRow()),
                            movement);
    // The sent mark is written outside the dataset, so the row is read again; otherwise the next
    // save would still see the old ODEDI.
    m_rows.refresh();
}

bool GeneralEntries::remove()
{
    yt::db::Transaction& tr = m_rows.transaction();
    tr.commitRetaining();
    // SIRA is given as the key field, while the rows on show are already limited to KARTID 0 by
    // open().
    yt::ui::DefinitionTable table(m_rows, generalTable(m_side), QStringLiteral("SIRA"));
    if (!table.askAndRemove())
        return false;
    tr.commitRetaining();
    return true;
}

void GeneralEntries::setFirm(const QString& title, const QVariant& key)
{
    const ColumnWidths widths(m_rows.transaction(), generalTable(m_side));
    // Checked before the row goes into edit, so a title that is too long changes nothing.
    widths.check(QStringLiteral("GRUP"), title, QStringLiteral("Firma Adı"));
    editCurrent();
    m_rows.setValue(QStringLiteral("GRUP"), title);
    // CARI.BLRSKODU is a number: a debt keeps it as text, an income as a whole number.
    const qint64 firm = qint64(key.toDouble());
    // A key of 3.0 becomes "3" in BORC, the form FirmAccounts looks for, and the number 3 in
    // ODEME.
    m_rows.setValue(QStringLiteral("CARINO"),
                    m_side == GeneralSide::Expense ? QVariant(QString::number(firm)) : QVariant(int(firm)));
}

void GeneralEntries::setBank(const QString& number, const QString& name)
{
    const ColumnWidths widths(m_rows.transaction(), generalTable(m_side));
    // Both lengths are checked before the first write, so the row never gets the number without
    // the name.
    widths.check(QStringLiteral("BANKNO"), number, QStringLiteral("Banka No"));
    widths.check(QStringLiteral("BANKAAD"), name, QStringLiteral("Banka Adı"));
    editCurrent();
    m_rows.setValue(QStringLiteral("ISLEMTUR"), QStringLiteral("Banka"));
    m_rows.setValue(QStringLiteral("BANKNO"), number);
    m_rows.setValue(QStringLiteral("BANKAAD"), name);
}

} // namespace yt::finance
