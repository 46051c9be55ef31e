/*
 * Fills the demo with relatives of two members, firm groups, firms, the firms' invoices and the
 * expenses booked to them. The rows stand in constant tables, and one function walks these in
 * order and inserts them through the caller's transaction, which it leaves uncommitted. Invoices
 * and expenses name their firm by a key that also gives its position in the firm table. Their
 * dates are counted back from the given day, so the bookings look recent whenever the demo is
 * made.
 */
#include "firmdemo.h"

#include "demorows.h"

namespace yt::initdb
{

namespace
{

// The tables below hold Turkish letters as UTF-8; read as Latin-1, a letter such as Ş would turn
// into two characters.
QString text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// The member is the card holder's key, written to the row as text. The mobile may be empty.
struct Relative {
    int member;
    const char* name;
    const char* surname;
    const char* relation;
    const char* marital;
    QDate born;
    const char* place;
    const char* mobile;
};

// The key starts at 1 and must equal the row's position in the table plus one, because invoices
// and expenses find their firm as firms[key - 1].
struct Firm {
    int key;
    const char* code;
    const char* title;
    const char* name;
    const char* surname;
    const char* province;
    const char* district;
    const char* group;
    const char* phone;
};

struct Invoice {
    int firm;
    int daysAgo;
    const char* kind; // the payment kind's name
    const char* number;
    double amount;
};

// The payment kind is held as code and as name, and both are written, so they must be changed
// together. The invoice is the number part of the invoice's own number: 2041 belongs to EK-2041
// and 15 to TH-15.
struct Expense {
    int firm;
    int daysAgo;
    const char* kindCode;
    const char* kind;
    int invoice;
    double amount;
    const char* state;
};

const Relative relatives[] = {
    {1, "MEHMET", "YILMAZ", "Eşi", "EVLİ", QDate(1979, 4, 12), "İZMİR", "0532 410 20 30"},
    {1, "ZEYNEP", "YILMAZ", "Kızı", "BEKAR", QDate(2009, 9, 1), "İZMİR", ""},
    {2, "FATMA", "KARA", "Anneannesi", "EVLİ", QDate(1946, 1, 20), "MANİSA", "0533 222 11 00"},
};

// Firms refer to a group by its first text and not by its number, so a group renamed here must be
// renamed in the firms too.
const char* const groups[][2] = {{"TEDARİKÇİ", "MAL ALINAN FİRMALAR"}, {"HİZMET", "HİZMET ALINAN FİRMALAR"}};

const Firm firms[] = {
    {1, "100", "EGE KIRTASİYE LTD. ŞTİ.", "Ali", "Demir", "İZMİR", "KONAK", "TEDARİKÇİ", "0232 441 10 10"},
    {2, "110", "TEMİZ HİZMET A.Ş.", "Selin", "Ak", "İZMİR", "BORNOVA", "HİZMET", "0232 388 20 20"},
    {3, "200", "ANKA GIDA", "Can", "Öz", "ANKARA", "ÇANKAYA", "TEDARİKÇİ", "0312 400 30 30"},
};

// The expenses below are dated after the invoice they name: EK-2041 is 60 days old and its expense
// 50. An expense may cover a part only, as the 2000.00 booked against the 4200.00 of TH-15.
const Invoice invoices[] = {
    {1, 60, "KIRTASİYE GİDERİ", "EK-2041", 1250.40},
    {1, 20, "KIRTASİYE GİDERİ", "EK-2107", 380.00},
    {2, 45, "KIRTASİYE GİDERİ", "TH-15", 4200.00},
    {3, 10, "YEMEK ÜCRETİ", "AG-9", 2600.75},
};

// General expenses booked to the firms (numbered among the rows of no member).
const Expense expenses[] = {
    {1, 50, "20", "KIRTASİYE GİDERİ", 2041, 1250.40, "Ödendi"},
    {2, 30, "20", "KIRTASİYE GİDERİ", 15, 2000.00, "Ödendi"},
    {3, 5, "3", "YEMEK ÜCRETİ", 9, 1000.00, "Ödenmedi"},
};

} // namespace

void writeFamilyAndFirmDemo(db::Transaction& tr, QDate today)
{
    // Runs on across the members: the relatives of member 1 get 1 and 2, the one of member 2 gets
    // 3.
    int sira = 0;
    for (const Relative& r : relatives)
        insert(tr, QStringLiteral("AILE"),
               {{QStringLiteral("SIRA"), ++sira},
                {QStringLiteral("ORTAKNO"), QString::number(r.member)},
                {QStringLiteral("ADI"), text(r.name)},
                {QStringLiteral("SOYADI"), text(r.surname)},
                {QStringLiteral("AILEDURUM"), text(r.relation)},
                {QStringLiteral("MEDHAL"), text(r.marital)},
                {QStringLiteral("DOGTAR"), r.born},
                {QStringLiteral("DOGYER"), text(r.place)},
                {QStringLiteral("CEPTEL"), text(r.mobile)}});
    for (int i = 0; i < int(std::size(groups)); ++i)
        insert(tr, QStringLiteral("CARIGRUP"),
               {{QStringLiteral("BLCGKODU"), double(i + 1)},
                {QStringLiteral("GRUP_ADI"), text(groups[i][0])},
                {QStringLiteral("ACIKLAMA"), text(groups[i][1])}});
    for (const Firm& f : firms)
        insert(tr, QStringLiteral("CARI"),
               {{QStringLiteral("BLRSKODU"), double(f.key)},
                {QStringLiteral("CARIKODU"), text(f.code)},
                {QStringLiteral("UNVANI"), text(f.title)},
                {QStringLiteral("ADI"), text(f.name)},
                {QStringLiteral("SOYADI"), text(f.surname)},
                {QStringLiteral("ILI"), text(f.province)},
                {QStringLiteral("ILCESI"), text(f.district)},
                {QStringLiteral("GRUBU"), text(f.group)},
                {QStringLiteral("TEL1"), text(f.phone)},
                {QStringLiteral("KAYIT_TARIHI"), today.addYears(-1)}});
    for (const Invoice& v : invoices) {
        // The firm must be 1 to 3; an invoice of firm 2 takes firms[1], the row with key 2.
        const Firm& f = firms[v.firm - 1];
        // The row gets its own copy of the firm's title and names besides the key, which goes in
        // once as a number and once as text.
        insert(tr, QStringLiteral("CARIKART"),
               {{QStringLiteral("BILKOD"), double(f.key)},
                {QStringLiteral("CARINO"), QString::number(f.key)},
                {QStringLiteral("UNVANI"), text(f.title)},
                {QStringLiteral("AD"), text(f.name)},
                {QStringLiteral("SOYAD"), text(f.surname)},
                {QStringLiteral("ISLEMTAR"), today.addDays(-v.daysAgo)},
                {QStringLiteral("OZELKOD"), text(v.kind)},
                {QStringLiteral("EVRAKNO"), text(v.number)},
                {QStringLiteral("ISLEMTURU"), QStringLiteral("Nakit")},
                {QStringLiteral("TUTAR"), v.amount},
                {QStringLiteral("TUTARTUR"), QStringLiteral("TL")}});
    }
    int expense = 0;
    for (const Expense& e : expenses) {
        const Firm& f = firms[e.firm - 1];
        // FIYATI and TUTAR take the same amount, so a changed amount stays equal in both.
        insert(tr, QStringLiteral("BORC"),
               {{QStringLiteral("SIRA"), ++expense},
                {QStringLiteral("KARTID"), 0},
                {QStringLiteral("ISLEMTAR"), today.addDays(-e.daysAgo)},
                {QStringLiteral("ODEMETURU"), QString::fromLatin1(e.kindCode)},
                {QStringLiteral("ODEMEAD"), text(e.kind)},
                {QStringLiteral("EVRAKNO"), e.invoice},
                {QStringLiteral("GRUP"), text(f.title)},
                {QStringLiteral("CARINO"), QString::number(f.key)},
                {QStringLiteral("ISLEMTUR"), QStringLiteral("Nakit")},
                {QStringLiteral("ODEMETIPI"), QStringLiteral("Nakit")},
                {QStringLiteral("PARABIRIMI"), QStringLiteral("TL")},
                {QStringLiteral("FIYATI"), e.amount},
                {QStringLiteral("TUTAR"), e.amount},
                {QStringLiteral("TUR"), QStringLiteral("Borç")},
                {QStringLiteral("ODEME"), text(e.state)}});
    }
}

} // namespace yt::initdb
