/*
 * Writes the member-finance rows of an operator's file: first the definition lists, then four
 * members with their debts and payments, and last the bank accounts and movements. It needs the
 * card holders in place, because it makes members by updating KART rows with SIRA 1 to 4. A Ledger
 * numbers the debts and payments as they are added. The dates are counted from the first of the
 * month two years back, and the bank rows repeat amounts and dates of the ledger, so they have to
 * change together.
 */
#include "financedemo.h"

#include "demorows.h"

#include "platform/db/query.h"

namespace yt::initdb
{

namespace
{

struct Kind {
    // The value that Ledger stores in ODEMETURU. The debts below use 1, 2 and 4, the payments 10
    // and 11, and each needs its entry in this table.
    const char* code;
    const char* name;
    const char* type;
    const char* account;
    const char* accountName;
};

// SIRA comes from the position and TURAD from the code, and the two drift apart: code 10 is the
// fifth entry and gets SIRA 5.
const Kind kinds[] = {
    {"1", "AYLIK AİDAT", "Gider", "600.02.0001", "AYLIK AİDATLAR"},
    {"2", "GİRİŞ AİDATI", "Gider", "600.02.0002", "GİRİŞ AİDATLARI"},
    {"3", "YEMEK ÜCRETİ", "Gider", "600.01", "YEMEK SATIŞLARI"},
    {"4", "ETKİNLİK KATILIM BEDELİ", "Gider", "600.03", "HİZMET GELİRLERİ"},
    {"10", "NAKİT TAHSİLAT", "Gelir", "100.01", "MERKEZ KASA"},
    {"11", "BANKA HAVALESİ", "Gelir", "102.01.0001", "1. BANKA TL HESABI"},
    {"20", "KIRTASİYE GİDERİ", "Gider", "770.08.0001", "KIRTASİYE GİDERLERİ"},
    {"25", "GECİKME FAİZİ", "", "642.02", "GECİKME FAİZ GELİRLERİ"},
    {"30", "SU SAYACI", "Sayaç", "", ""},
};

// A Member repeats one of these names as text, so a renamed type has to be changed there too.
const char* const membershipTypes[] = {"ALTIN", "GÜMÜŞ", "STANDART"};

// The groups of general expenses and incomes: name and description.
const char* const expenseGroups[][2] = {{"GENEL GİDERLER", "Kırtasiye, temizlik ve bakım"},
                                        {"PERSONEL GİDERLERİ", "Maaş dışındaki personel harcamaları"}};
const char* const incomeGroups[][2] = {{"KİRA GELİRLERİ", "Kantin ve salon kiraları"},
                                       {"BAĞIŞLAR", "Üyelerden ve dışarıdan bağışlar"}};

// How a member pays the monthly dues: every month, every other month, only in the first year, never.
enum class Pays { Monthly, EveryOther, FirstYear, Never };

struct Member {
    // Selects the KART row to update, so it has to be the SIRA of a card holder that is already
    // written.
    int sira;
    int uyeNo;
    const char* membership;
    Pays pays;
};

const Member members[] = {
    {1, 1001, "ALTIN", Pays::Monthly},
    {2, 1002, "GÜMÜŞ", Pays::EveryOther},
    {3, 1003, "STANDART", Pays::FirstYear},
    {4, 1004, "STANDART", Pays::Never},
};

// The unnamed namespace keeps this helper private to its source file, so it does not clash with
// the function of the same name beside the card holder data.
QString text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// Its counters supply the SIRA values of BORC and ODEME and start at zero, so one object has to
// serve the whole run; a second one would begin again at 1. It keeps a reference to the
// transaction and must not outlive it.
class Ledger
{
public:
    Ledger(db::Transaction& tr) : m_tr(tr) {}

    void debt(int member, QDate date, const char* kind, double price, const char* currency, double rate,
              const QString& description)
    {
        // Compares the characters, not the pointers. For TL the rate is ignored and KUR is bound
        // as a null of type double, so the 0 passed by the callers is not stored as a rate.
        const bool lira = QLatin1String(currency) == QLatin1String("TL");
        // FIYATI keeps the price in its own currency and TUTAR holds it in lira: 50 dollars at
        // 32.5 give 50 and 1625. The due date is the 15th of the month of the debt.
        insert(m_tr, QStringLiteral("BORC"),
               {{QStringLiteral("SIRA"), ++m_debts},
                {QStringLiteral("KARTID"), member},
                {QStringLiteral("ISLEMTAR"), date},
                {QStringLiteral("VADETAR"), QDate(date.year(), date.month(), 15)},
                {QStringLiteral("ISLEMTUR"), QStringLiteral("Nakit")},
                {QStringLiteral("PARABIRIMI"), QString::fromUtf8(currency)},
                {QStringLiteral("TUR"), QStringLiteral("Borç")},
                {QStringLiteral("ORAN"), 2.0},
                {QStringLiteral("ODEMETURU"), QString::fromLatin1(kind)},
                {QStringLiteral("FIYATI"), price},
                {QStringLiteral("KUR"), lira ? QVariant(QMetaType(QMetaType::Double)) : QVariant(rate)},
                {QStringLiteral("TUTAR"), lira ? price : price * rate},
                {QStringLiteral("ACIKLAMA"), description}});
    }

    void payment(int member, QDate date, const char* kind, double amount, const QString& description)
    {
        // Raised ahead of the insert because the same number is written twice, as SIRA and as
        // MAKBUZNO.
        ++m_payments;
        insert(m_tr, QStringLiteral("ODEME"),
               {{QStringLiteral("SIRA"), m_payments},
                {QStringLiteral("KARTID"), member},
                {QStringLiteral("ISLEMTAR"), date},
                {QStringLiteral("ODEMETARIHI"), date},
                {QStringLiteral("ISLEMTUR"), QStringLiteral("Nakit")},
                {QStringLiteral("DEKONTNO"), QStringLiteral("Nakit")},
                {QStringLiteral("PARABIRIMI"), QStringLiteral("TL")},
                {QStringLiteral("TUR"), QStringLiteral("Alacak")},
                {QStringLiteral("ORAN"), 2.0},
                {QStringLiteral("ODEMETURU"), QString::fromLatin1(kind)},
                {QStringLiteral("MAKBUZNO"), m_payments},
                {QStringLiteral("FIYATI"), amount},
                {QStringLiteral("TUTAR"), amount},
                {QStringLiteral("GENELTOPLAM"), amount},
                {QStringLiteral("ACIKLAMA"), description}});
    }

private:
    db::Transaction& m_tr;
    int m_debts = 0;
    int m_payments = 0;
};

} // namespace

void writeFinanceDemo(db::Transaction& tr, QDate today)
{
    for (int i = 0; i < int(std::size(kinds)); ++i) {
        const Kind& k = kinds[i];
        insert(tr, QStringLiteral("TURTANIM"),
               {{QStringLiteral("SIRA"), i + 1},
                {QStringLiteral("TURAD"), QString::fromLatin1(k.code)},
                {QStringLiteral("ACIKLAMA"), text(k.name)},
                {QStringLiteral("TIPI"), text(k.type)},
                {QStringLiteral("HESAPKODU"), QString::fromLatin1(k.account)},
                {QStringLiteral("HESAPADI"), text(k.accountName)}});
    }
    for (int i = 0; i < int(std::size(membershipTypes)); ++i)
        insert(tr, QStringLiteral("KURAGRUPTANIM"),
               {{QStringLiteral("SIRA"), i + 1}, {QStringLiteral("KURAAD"), text(membershipTypes[i])}});

    // Both arrays must have the same number of rows: the braces need pairs of one type, and the
    // pointer type includes the array size. A third group in one list alone would not compile.
    for (const auto& [table, rows] :
         {std::pair{"GIDERGRUPTANIM", &expenseGroups}, std::pair{"GELIRGRUPTANIM", &incomeGroups}})
        for (int i = 0; i < int(std::size(*rows)); ++i)
            insert(tr, QString::fromLatin1(table),
                   {{QStringLiteral("SIRA"), i + 1},
                    {QStringLiteral("GRUPAD"), text((*rows)[i][0])},
                    {QStringLiteral("ACIKLAMA"), text((*rows)[i][1])}});

    // Prepared once and bound again for each member. A SIRA without a card would update no row and
    // raise no SQL error.
    db::Query asMember(tr, QStringLiteral("UPDATE KART SET CARIKODU = :UYENO, OZEL_KODU3 = :TIP, "
                                          "KAYIT_TARIHI = :KAYIT WHERE SIRA = :SIRA"));
    // For 10 June 2025 this is 1 June 2023. Starting on the first of a month keeps the later
    // addMonths() calls from being shortened by a month's length.
    const QDate start = QDate(today.year(), today.month(), 1).addMonths(-24);
    Ledger ledger(tr);
    for (const Member& m : members) {
        asMember.bindValue(QStringLiteral("UYENO"), m.uyeNo);
        asMember.bindValue(QStringLiteral("TIP"), text(m.membership));
        asMember.bindValue(QStringLiteral("KAYIT"), start);
        asMember.bindValue(QStringLiteral("SIRA"), double(m.sira));
        asMember.execute();

        // The entry fee is charged and paid for each of the four, also for the member who never
        // pays the monthly dues.
        ledger.debt(m.sira, start, "2", 1000, "TL", 0, QStringLiteral("Giriş aidatı"));
        ledger.payment(m.sira, start.addDays(5), "10", 1000, QStringLiteral("Giriş aidatı"));
        // Runs 25 times, since both ends count: month 0 is the start and month 24 the current
        // month. The dues charged add up to 12 times 250 plus 13 times 300, or 6900.
        for (int month = 0; month <= 24; ++month) {
            const QDate first = start.addMonths(month);
            // The dues rose from 250 to 300 in the second year.
            const double dues = month < 12 ? 250 : 300;
            ledger.debt(m.sira, first, "1", dues, "TL", 0,
                        QStringLiteral("%1 aidatı").arg(first.toString(QStringLiteral("MM.yyyy"))));
            // Payments fall on the 10th. Before that day the current month's dues are already
            // charged but not yet paid, even for the monthly payer.
            const QDate paid = first.addDays(9);
            // Every-other payers pay in odd months for two months at once. Doubling the current
            // dues is exact because the rise falls between two pairs: month 11 pays 500 for months
            // 10 and 11, month 13 pays 600 for 12 and 13. Month 24 stays open.
            const bool pays = (m.pays == Pays::Monthly) || (m.pays == Pays::EveryOther && month % 2 == 1) ||
                              (m.pays == Pays::FirstYear && month < 12);
            if (paid <= today && pays)
                ledger.payment(m.sira, paid, "10", m.pays == Pays::EveryOther ? 2 * dues : dues,
                               QStringLiteral("Aidat ödemesi"));
        }
    }
    // The member who never pays has been warned: the mark the status screen's warned list reads.
    db::Query(tr, QStringLiteral("UPDATE KART SET BELGE7 = 'True' WHERE SIRA = 4")).execute();
    // A trip charged in dollars at the day's rate.
    ledger.debt(1, start.addMonths(18).addDays(19), "4", 50, "$", 32.5, QStringLiteral("Yaz gezisi"));
    // Settles the trip in full, as 50 times 32.5 is 1625. Kind 11 marks it as the transfer, and
    // the update of ODEME below finds it by that code.
    ledger.payment(1, start.addMonths(19), "11", 1625, QStringLiteral("Yaz gezisi, havale"));

    // Two bank accounts; the trip's transfer went into the first, and office supplies were paid from it.
    insert(tr, QStringLiteral("BANKA"),
           {{QStringLiteral("SIRA"), 1},
            {QStringLiteral("BANKANO"), QStringLiteral("B1")},
            {QStringLiteral("BANKAAD"), text("ZİRAAT BANKASI")},
            {QStringLiteral("SUBE"), text("MERKEZ")},
            {QStringLiteral("HESAPNO"), QStringLiteral("1234567-01")},
            {QStringLiteral("MUDURAD"), text("SEVGİ ÇINAR")},
            {QStringLiteral("BORCHESAP"), QStringLiteral("102.01.0001")}});
    // The second account has no movements, so a list with an unused account can be seen as well.
    insert(tr, QStringLiteral("BANKA"),
           {{QStringLiteral("SIRA"), 2},
            {QStringLiteral("BANKANO"), QStringLiteral("B2")},
            {QStringLiteral("BANKAAD"), text("GARANTİ BANKASI")},
            {QStringLiteral("SUBE"), text("KADIKÖY")},
            {QStringLiteral("HESAPNO"), QStringLiteral("7654321-02")}});
    // Has to follow the payment above: payment() sets no bank columns, so they are filled in
    // afterwards. Kind 11 occurs once for this member, so exactly that row changes.
    db::Query sent(
        tr,
        QStringLiteral("UPDATE ODEME SET BANKNO = 'B1', ODEDI = 1 WHERE KARTID = 1 AND ODEMETURU = '11'"));
    sent.execute();
    // Mirrors the transfer with the same date, amount and card holder; money coming in is written
    // to BORCTUTAR.
    insert(tr, QStringLiteral("BANKAHAREKET"),
           {{QStringLiteral("SIRA"), 1},
            {QStringLiteral("BANKANO"), QStringLiteral("B1")},
            {QStringLiteral("ODETAR"), start.addMonths(19)},
            {QStringLiteral("ISLEMTIPI"), text("Giriş")},
            {QStringLiteral("BORCTUTAR"), 1625.0},
            {QStringLiteral("ACIKLAMA"), text("BANKA HAVALESİ")},
            {QStringLiteral("ADSOYAD"), text("Ahmet Yılmaz")},
            {QStringLiteral("KARTID"), 1},
            {QStringLiteral("PARABIRIMI"), QStringLiteral("TL")}});
    // Money going out is written to ALACAKTUTAR, which leaves 1625 - 350 = 1275 from the two
    // movements. KARTID 0 stands for no card holder, since their numbers begin at 1.
    insert(tr, QStringLiteral("BANKAHAREKET"),
           {{QStringLiteral("SIRA"), 2},
            {QStringLiteral("BANKANO"), QStringLiteral("B1")},
            {QStringLiteral("ODETAR"), start.addMonths(20)},
            {QStringLiteral("ISLEMTIPI"), text("Çıkış")},
            {QStringLiteral("ALACAKTUTAR"), 350.0},
            {QStringLiteral("ACIKLAMA"), text("KIRTASİYE GİDERİ")},
            {QStringLiteral("ADSOYAD"), text("GENEL ÖDEME")},
            {QStringLiteral("KARTID"), 0},
            {QStringLiteral("DEKONT"), QStringLiteral("D-2024-118")},
            {QStringLiteral("PARABIRIMI"), QStringLiteral("TL")}});
}

} // namespace yt::initdb
