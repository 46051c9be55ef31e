/*
 * Fills a demo database from the constant tables below inside one transaction, which
 * DemoData::write() opens and commits. The operators and users go into whichever file is asked
 * for; the definitions, the terminal, the card holders and the finance and firm rows follow just
 * for an operator's file. Rows refer to one another by position: a card holder's index plus one
 * becomes its SIRA, and that number is the KARTID of its rights, credit and money rows. The order
 * of the calls matters, because writeFinanceDemo() updates KART rows that writeCardHolders()
 * inserts.
 */
#include "demodata.h"

#include "demorows.h"
#include "financedemo.h"
#include "firmdemo.h"

#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/sys/passwordhash.h"

#include <QPair>
#include <QRandomGenerator>
#include <QStringList>
#include <QTime>
#include <QVariant>

#include <stdexcept>

namespace yt::initdb
{

namespace
{

using Row = DemoRow;

// Draws 12 characters from the 57 of the alphabet with the operating system's random source, which
// gives about 70 bits. bounded(n) excludes n, so the index stays inside the string.
QString generatedPassword()
{
    // No look-alike letters (0/O, 1/l/I), so a printed password is easy to type.
    static const QString alphabet =
        QStringLiteral("abcdefghijkmnopqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789");
    QString password;
    for (int i = 0; i < 12; ++i)
        password += alphabet.at(QRandomGenerator::system()->bounded(alphabet.size()));
    return password;
}

// prices[0] to prices[3] end up in TUTAR, TUTAR1, TUTAR2 and TUTAR3. The times carry no date, and
// each window in the table starts and ends on the same day, the night meal's from 00:00 to 02:00
// included.
struct Meal {
    int sira;
    const char* name;
    QTime start, end, exit;
    double prices[4];
    const char* group;
};

// Code below picks meals by index: meals[1] is the lunch of the weekly plan, and meals[2] and
// meals[3] are added for the shift groups. A new meal therefore belongs at the end, with the next
// sira.
const Meal meals[] = {
    {1, "Kahvaltı", QTime(6, 30), QTime(9, 0), QTime(9, 30), {25, 35, 45, 55}, "SABAH"},
    {2, "Öğle Yemeği", QTime(11, 30), QTime(14, 0), QTime(14, 30), {60, 75, 90, 100}, "ÖĞLE"},
    {3, "Akşam Yemeği", QTime(17, 30), QTime(20, 0), QTime(20, 30), {60, 75, 90, 100}, "AKŞAM"},
    {4, "Gece Yemeği", QTime(0, 0), QTime(2, 0), QTime(2, 30), {50, 65, 80, 90}, "GECE"},
};

// A Holder refers to this list and the four after it by index from 0, while insertNames() numbers
// the same entries from 1: company 2 of a holder is the row with SIRA 3.
const char* const companies[] = {"Anadolu Makine San. A.Ş.", "Kuzey Tekstil Ltd. Şti.", "Ege Gıda Tic. A.Ş."};
const char* const departments[] = {"Üretim", "İnsan Kaynakları", "Muhasebe", "Bilgi İşlem", "Satın Alma"};
const char* const sections[] = {"Montaj", "Kalite Kontrol", "Bakım Onarım", "İdari İşler"};
// writeCardHolders() tests for indexes 1 and 2 to add the evening or the night meal, so moving an
// entry changes who gets which meal.
const char* const groups[] = {"Sabah Vardiyası", "Akşam Vardiyası", "Gece Vardiyası", "Beyaz Yaka"};
const char* const types[] = {"Kadrolu", "Sözleşmeli", "Stajyer", "Ziyaretçi"};
// The two weekly loops count to 5 by hand, so a sixth day needs both limits raised as well.
const char* const weekdays[] = {"Pazartesi", "Salı", "Çarşamba", "Perşembe", "Cuma"};

// Selects the rights rows in writeCardHolders(): Weekly gives five HHAKEDIS rows, DateRange gives
// HAKEDIS rows, and Credits gives HAKEDIS rows plus one KONTORHAKKI row.
enum class Plan { DateRange, Weekly, Credits };

struct Holder {
    const char* first;
    const char* last;
    // Indexes into companies, departments, sections, groups and types, each of which has to stay
    // below the length of its list. The card row stores the names they lead to, not the numbers.
    int company, department, section, group, type;
    Plan plan;
    double money; // loaded for the current month, 0 for none (a credit holder's entry needs a balance)
    bool left;    // left the firm a month ago
    const char* mobile;
};

// The position decides the SIRA and the card number, and writeFinanceDemo() turns SIRA 1 to 4 into
// paying members and names the first holder in a bank movement. Add new holders at the end so that
// those rows still meet the right person.
const Holder holders[] = {
    {"Ahmet", "Yılmaz", 0, 0, 0, 0, 0, Plan::DateRange, 0, false, "0532 414 21 07"},
    {"Ayşe", "Kaya", 0, 1, 3, 3, 0, Plan::DateRange, 1500, false, "0533 218 45 90"},
    {"Mehmet", "Demir", 0, 0, 2, 1, 0, Plan::DateRange, 0, false, "0535 671 03 44"},
    {"Fatma", "Şahin", 1, 2, 3, 3, 1, Plan::Weekly, 1200, false, "0542 390 77 12"},
    {"Mustafa", "Çelik", 1, 0, 0, 2, 0, Plan::DateRange, 0, false, "0505 812 66 31"},
    {"Zeynep", "Öztürk", 1, 3, 3, 3, 1, Plan::Weekly, 0, false, "0544 127 58 03"},
    {"Emre", "Aydın", 2, 0, 1, 0, 2, Plan::Credits, 300, false, "0536 905 14 28"},
    {"Elif", "Arslan", 2, 4, 3, 3, 0, Plan::DateRange, 2000, false, "0532 746 30 65"},
    {"Hüseyin", "Doğan", 2, 0, 2, 1, 0, Plan::DateRange, 0, true, "0543 558 92 40"},
    {"Gülşen", "Kılıç", 0, 1, 3, 3, 3, Plan::Credits, 250, false, "0530 263 81 19"},
};

struct Terminal {
    int sira; // the row number, which is also the SDK instance and machine number that serves it
    const char* name;
    const char* brand;
    const char* reader;
    const char* address;
    const char* port;
    const char* direction;
};

// Served by the terminal emulator on loopback, one address per terminal.
const Terminal fingerprintTerminal{
    1, "Yemekhane Giriş Parmak İzi", "ZKSOFTWARE", "Parmak İzi Okuyucu", "127.0.0.2", "4370", "Giriş"};
const Terminal cardTerminal{2,      "Yemekhane Kart Okuyucu", "ZKSOFTWARE", "Kart Okuyucu", "127.0.0.3",
                            "4370", "Giriş / Çıkış"};
const Terminal smackBioTerminal{
    3, "Yemekhane Yüz Okuma", "SMACKBIO", "Parmak İzi Okuyucu", "127.0.0.4", "5005", "Giriş"};

// One operator per kind of terminal, so that each passage engine can be tried: the terminal list of an
// operator's file decides which engine polls.
struct Operator {
    // Has to equal the entry's position plus one: write() finds the terminal at
    // operators[operatorCode - 1], while the operator row and its file name carry this code.
    int code;
    const char* title;
    const char* manager;
    // Points at one of the constants above, which live as long as the program, so there is no
    // ownership to manage.
    const Terminal* terminal;
};

const Operator operators[] = {
    {1, "Anadolu Yemek Hizmetleri (Parmak İzi)", "Kemal Aksoy", &fingerprintTerminal},
    {2, "Kuzey Yemek Hizmetleri (Kart Okuyucu)", "Derya Tunç", &cardTerminal},
    {3, "Ege Yemek Hizmetleri (SMACKBIO)", "Levent Uysal", &smackBioTerminal},
};

// Written both as the name of the device group and as the GRUP of the terminal, so the two rows
// keep the same spelling.
const char* const deviceGroup = "Ana Yemekhane";

// Turkish letters take two bytes each in UTF-8, and fromLatin1() would turn each into two wrong
// characters. Texts that may hold such letters go through here; plain ASCII ones may use
// fromLatin1().
QString text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// N is deduced from the array, so a name added to a list is inserted without a count to adjust.
template <std::size_t N>
void insertNames(db::Transaction& tr, const QString& table, const QString& nameColumn,
                 const char* const (&names)[N])
{
    // Index 0 becomes SIRA 1. The name column is a parameter because GRUPTANIM calls it GRUPAD
    // where the other four tables have ADI.
    for (std::size_t i = 0; i < N; ++i)
        insert(tr, table, {{QStringLiteral("SIRA"), int(i + 1)}, {nameColumn, text(names[i])}});
}

// The columns every entitlement copies from its meal: name, entry window, one passage a day and
// the price tiers.
Row mealRight(const Meal& meal)
{
    // The exit time is not part of the shared columns: the date-range rights append it as CIKIS,
    // while the weekly rows do without it. Callers also append their own keys, so none of these
    // columns may be added a second time.
    return {{QStringLiteral("OGUNADI"), text(meal.name)}, {QStringLiteral("BASSAAT"), meal.start},
            {QStringLiteral("BITSAAT"), meal.end},        {QStringLiteral("MIKTAR"), 1},
            {QStringLiteral("TUTAR"), meal.prices[0]},    {QStringLiteral("TUTAR1"), meal.prices[1]},
            {QStringLiteral("TUTAR2"), meal.prices[2]},   {QStringLiteral("TUTAR3"), meal.prices[3]}};
}

// A line of the weekly plan: the meal on the day-th weekday, numbered from 1.
Row weeklyRight(int day, const Meal& meal)
{
    Row right = mealRight(meal);
    // The argument counts from 0 and has to stay within 0 to 4: day 0 gives SIRA 1 and Pazartesi,
    // day 4 gives SIRA 5 and Cuma.
    right.append({{QStringLiteral("SIRA"), day + 1}, {QStringLiteral("GUN"), text(weekdays[day])}});
    return right;
}

// The operator rows. In the main file the first row is also the workstation's settings record, whose
// FAIZTIPI is the meal-ticket switch; in an operator's file each row is that operator's finance record,
// whose FAIZTIPI is its late-interest method (the second operator's by the day, the others' monthly).
void writeOperators(db::Transaction& tr, bool operatorFile)
{
    // All three operators go into each file, also into the file of a single operator.
    for (const Operator& op : operators) {
        // FAIZTIPI is chosen in two steps: the main file gets True for each row, and an operator's
        // file gets Günlük for code 2 and Aylık for 1 and 3. ODA is built with operatorFile(), so
        // code 2 points to QAVKOOP2.GDB and follows any change of the naming scheme.
        insert(
            tr, QStringLiteral("KOOPERATIF"),
            {{QStringLiteral("BLGLKODU"), double(op.code)},
             {QStringLiteral("UNVANI"), text(op.title)},
             {QStringLiteral("ADI_SOYADI"), text(op.manager)},
             {QStringLiteral("TEL1"), QStringLiteral("Online")},
             {QStringLiteral("TEL2"), QStringLiteral("0312 555 12 35")},
             {QStringLiteral("FAX"), QStringLiteral("False")},
             {QStringLiteral("ADRESI"), text("Organize Sanayi Bölgesi 3. Cadde No:12 Sincan / Ankara")},
             {QStringLiteral("DOGYER"), QStringLiteral("False")},
             {QStringLiteral("VERGINO"), QStringLiteral("0680412377")},
             {QStringLiteral("ODA"), QStringLiteral("C:\\QavYemekhane\\") + DemoData::operatorFile(op.code)},
             {QStringLiteral("TEL"), QStringLiteral("0312 555 12 34")},
             {QStringLiteral("TEL3"), QStringLiteral("C:\\QavYemekhaneYedekleme")},
             {QStringLiteral("CEP"), QStringLiteral("0532 555 12 34")},
             {QStringLiteral("EMAIL"), QStringLiteral("yemekhane@anadoluyemek.com")},
             {QStringLiteral("AKTIF"), 1},
             {QStringLiteral("FAIZORANI"), 2.0},
             {QStringLiteral("FAIZTIPI"), !operatorFile
                                              ? QStringLiteral("True") // a meal ticket for every granted meal
                                          : op.code == 2 ? QStringLiteral("Günlük")
                                                         : QStringLiteral("Aylık")},
             {QStringLiteral("OPSIYONGUN"), 10},
             {QStringLiteral("SAYAC"), 0},
             {QStringLiteral("TETIK"), QStringLiteral("True")},
             {QStringLiteral("SAYMA"), QStringLiteral("False")}});
    }
}

// Returns the plain passwords to the caller because the row keeps just the hash, from which a
// generated password could not be read back.
QList<DemoUser> writeUsers(db::Transaction& tr, const QHash<QString, QString>& passwords)
{
    // Paired with logins() by index, so a login added there needs an entry here at the same
    // position.
    const struct {
        const char* first;
        const char* last;
        const char* email;
    } staff[] = {{"Selin", "Koç", "selin.koc@anadoluyemek.com"},
                 {"Burak", "Yıldız", "burak.yildiz@anadoluyemek.com"}};
    QList<DemoUser> users;
    for (int i = 0; i < DemoData::logins().size(); ++i) {
        const QString login = DemoData::logins().at(i);
        // The fallback is an ordinary argument, so a password is generated even when the login has
        // an entry, and is then dropped. An entry in the map is taken as it is.
        const QString password = passwords.value(login, generatedPassword());
        const QString hash = sys::PasswordHash::hash(password);
        // An empty hash counts as failure. The exception leaves write() before its commit, so no
        // user is stored with an empty PAROLA.
        if (hash.isEmpty())
            throw std::runtime_error("the crypt library could not hash a password");
        insert(tr, QStringLiteral("PERSONEL"),
               {{QStringLiteral("SIRA"), i + 1},
                {QStringLiteral("AD"), text(staff[i].first)},
                {QStringLiteral("SOYAD"), text(staff[i].last)},
                {QStringLiteral("EMAIL"), QString::fromLatin1(staff[i].email)},
                {QStringLiteral("HESAPNO"), QStringLiteral("True")},
                {QStringLiteral("KULLANICI"), login},
                {QStringLiteral("PAROLA"), hash},
                {QStringLiteral("OGDURUMU"), QStringLiteral("Lisans")},
                {QStringLiteral("UYRUGU"), QStringLiteral("TC")},
                {QStringLiteral("ISTIHDAM"), text("Çalışıyor")}});
        users.append({login, password});
    }
    return users;
}

// Writes the lists that the card holders draw their texts from. KART and the rights rows store
// names rather than SIRA numbers, so both sides have to come from the same constants.
void writeDefinitions(db::Transaction& tr)
{
    insertNames(tr, QStringLiteral("SIRKETTANIM"), QStringLiteral("ADI"), companies);
    insertNames(tr, QStringLiteral("DEPARTMANTANIM"), QStringLiteral("ADI"), departments);
    insertNames(tr, QStringLiteral("BOLUMTANIM"), QStringLiteral("ADI"), sections);
    insertNames(tr, QStringLiteral("GRUPTANIM"), QStringLiteral("GRUPAD"), groups);
    insertNames(tr, QStringLiteral("TIPITANIM"), QStringLiteral("ADI"), types);

    for (const Meal& meal : meals) {
        // Unlike a rights row, the definition also carries the exit time and the meal's group.
        insert(tr, QStringLiteral("OGUNTANIM"),
               {{QStringLiteral("SIRA"), meal.sira},
                {QStringLiteral("OGUNADI"), text(meal.name)},
                {QStringLiteral("BASLAMA"), meal.start},
                {QStringLiteral("BITIS"), meal.end},
                {QStringLiteral("CIKIS"), meal.exit},
                {QStringLiteral("TUTAR"), meal.prices[0]},
                {QStringLiteral("TUTAR1"), meal.prices[1]},
                {QStringLiteral("TUTAR2"), meal.prices[2]},
                {QStringLiteral("TUTAR3"), meal.prices[3]},
                {QStringLiteral("BAZ"), QStringLiteral("False")},
                {QStringLiteral("GRUBU"), text(meal.group)}});
    }
    // The general weekly plan: lunch on each of the five weekdays. A weekly card holder gets the
    // same five lines in HHAKEDIS, with a KARTID added.
    for (int day = 0; day < 5; ++day)
        insert(tr, QStringLiteral("YHAKEDIS"), weeklyRight(day, meals[1]));

    insert(tr, QStringLiteral("CIHAZGRUPTANIM"),
           {{QStringLiteral("SIRA"), 1},
            {QStringLiteral("ADI"), text(deviceGroup)},
            {QStringLiteral("ACIKLAMA"), text("Zemin kat yemek salonu")},
            {QStringLiteral("SAYI"), 250}});
}

// One number fills SIRA, CIHAZNO and MAKINENO. Some columns do not hold what their names suggest:
// PASSWORD takes the brand and PORTNO the kind of reader, while the port itself goes into IPPORT.
void writeTerminal(db::Transaction& tr, const Terminal& t)
{
    insert(tr, QStringLiteral("BAGLANTI"),
           {{QStringLiteral("SIRA"), t.sira},
            {QStringLiteral("CIHAZNO"), t.sira},
            {QStringLiteral("CIHAZADI"), text(t.name)},
            {QStringLiteral("MAKINENO"), t.sira},
            {QStringLiteral("PASSWORD"), text(t.brand)},
            {QStringLiteral("PORTNO"), text(t.reader)},
            {QStringLiteral("IPADRES"), text(t.address)},
            {QStringLiteral("IPPORT"), text(t.port)},
            {QStringLiteral("BAGTIP"), QStringLiteral("Ethernet")},
            {QStringLiteral("BAUDRATE"), 115200},
            {QStringLiteral("DURUMU"), text(t.direction)},
            {QStringLiteral("GRUP"), text(deviceGroup)}});
}

void writeCardHolders(db::Transaction& tr, int operatorCode, const QDate& today)
{
    const QDate monthStart(today.year(), today.month(), 1);
    // Stepping to the next month and back one day gives the right last day for any month length:
    // from 1 February of a leap year it goes to 1 March and back to 29 February.
    const QDate monthEnd = monthStart.addMonths(1).addDays(-1);
    // The rights run from 1 January of last year to 31 December of next year, so for a day in 2025
    // they cover 2024 to 2026.
    const QDate rightsStart(today.year() - 1, 1, 1);
    const QDate rightsEnd(today.year() + 1, 12, 31);
    const Meal& lunch = meals[1];
    for (int i = 0; i < int(std::size(holders)); ++i) {
        const Holder& h = holders[i];
        const int sira = i + 1;
        // Card numbers run from 1001 to 1010. OZELNOT5 is derived from them, so the first holder
        // has 7301101 there.
        const int kartNo = 1001 + i;
        const QString name = text(h.first) + ' ' + text(h.last);
        // SIRA is bound as a double here, while the KARTID columns that refer to it are bound as
        // int. The yes and no columns hold the words True and False.
        Row card = {{QStringLiteral("SIRA"), double(sira)},
                    {QStringLiteral("UYENO"), QString::number(sira)},
                    {QStringLiteral("KARTNO"), kartNo},
                    {QStringLiteral("ADI"), text(h.first)},
                    {QStringLiteral("SOYADI"), text(h.last)},
                    {QStringLiteral("SIRKETI"), text(companies[h.company])},
                    {QStringLiteral("DEPARTMANI"), text(departments[h.department])},
                    {QStringLiteral("BOLUMU"), text(sections[h.section])},
                    {QStringLiteral("GRUBU"), text(groups[h.group])},
                    {QStringLiteral("IL"), QStringLiteral("Ankara")},
                    {QStringLiteral("ILCE"), QStringLiteral("Sincan")},
                    {QStringLiteral("CEPTEL"), QString::fromLatin1(h.mobile)},
                    {QStringLiteral("BASTAR"), rightsStart},
                    {QStringLiteral("OZELNOT5"), QString::number(7300100 + kartNo)},
                    {QStringLiteral("OZELNOT6"), text(types[h.type])},
                    {QStringLiteral("ISLEM"), QStringLiteral("NORMAL")},
                    {QStringLiteral("KOOPID"), QString::number(operatorCode)},
                    {QStringLiteral("KONTOR"),
                     h.plan == Plan::Credits ? QStringLiteral("True") : QStringLiteral("False")},
                    {QStringLiteral("TETIK"), QStringLiteral("False")},
                    {QStringLiteral("HAFTALIK"),
                     h.plan == Plan::Weekly ? QStringLiteral("True") : QStringLiteral("False")}};
        // The column is left out of the INSERT for holders who are still with the firm.
        // addMonths() falls back to the last day of a shorter month, so 31 March gives the end of
        // February. The holder's rights below still run to rightsEnd; just the card carries the
        // leaving date.
        if (h.left)
            card.append({QStringLiteral("BITTAR"), today.addMonths(-1)});
        insert(tr, QStringLiteral("KART"), card);

        if (h.plan == Plan::Weekly) {
            for (int day = 0; day < 5; ++day) {
                Row right = weeklyRight(day, lunch);
                // SIRA runs from 1 to 5 again for each weekly holder, so KARTID is what tells two
                // holders' Monday lines apart.
                right.append({QStringLiteral("KARTID"), sira});
                insert(tr, QStringLiteral("HHAKEDIS"), right);
            }
        } else {
            // Day workers eat breakfast and lunch, shift workers also the meal of their shift.
            QList<const Meal*> rights = {&meals[0], &meals[1]};
            if (h.group == 1)
                rights.append(&meals[2]);
            if (h.group == 2)
                rights.append(&meals[3]);
            for (const Meal* meal : rights) {
                Row right = mealRight(*meal);
                right.append({{QStringLiteral("KARTID"), sira},
                              {QStringLiteral("BASTAR"), rightsStart},
                              {QStringLiteral("BITTAR"), rightsEnd},
                              {QStringLiteral("CIKIS"), meal->exit}});
                insert(tr, QStringLiteral("HAKEDIS"), right);
            }
        }
        // These 22 credits cover the current month, whereas the same holder's HAKEDIS rows span
        // three calendar years.
        if (h.plan == Plan::Credits) {
            insert(tr, QStringLiteral("KONTORHAKKI"),
                   {{QStringLiteral("KARTID"), sira},
                    {QStringLiteral("TARIH"), monthStart},
                    {QStringLiteral("KONTOR"), 22},
                    {QStringLiteral("TARIHB"), monthEnd}});
        }
        // Independent of the plan: five of the ten holders have money, among them a date-range, a
        // weekly and a credit holder. Zero writes no row at all.
        if (h.money > 0) {
            insert(tr, QStringLiteral("PARAYUKLEME"),
                   {{QStringLiteral("KARTID"), sira},
                    {QStringLiteral("ADSOYAD"), name},
                    {QStringLiteral("TARIH"), monthStart},
                    {QStringLiteral("TARIH2"), monthEnd},
                    {QStringLiteral("FIYATI"), h.money}});
        }
    }
}

} // namespace

// The date is handed in rather than read from the clock, so the dates written here depend on the
// argument alone.
DemoData::DemoData(QDate today) : today_(today) {}

QStringList DemoData::logins()
{
    // The order is part of the contract with writeUsers(), which takes the staff entry of the same
    // index.
    return {QStringLiteral("yonetici"), QStringLiteral("kasiyer")};
}

int DemoData::operatorCount()
{
    // Taken from the table, so the range check in write() follows when an operator is added.
    return int(std::size(operators));
}

QString DemoData::operatorFile(int code)
{
    // Formats the name without looking at the table: 1 gives QAVKOOP1.GDB. The range is checked in
    // write().
    return QStringLiteral("QAVKOOP%1.GDB").arg(code);
}

QList<DemoUser> DemoData::write(db::Database& database, const QHash<QString, QString>& passwords,
                                int operatorCode) const
{
    // With three operators, 0 to 3 pass. The check comes before the transaction is opened, so a
    // wrong code writes nothing, and it keeps the index operatorCode - 1 within the table.
    if (operatorCode < 0 || operatorCode > operatorCount())
        throw std::invalid_argument("no such demo operator");
    db::Transaction tr(database);
    writeOperators(tr, operatorCode > 0);
    const QList<DemoUser> users = writeUsers(tr, passwords);
    if (operatorCode > 0) {
        writeDefinitions(tr);
        writeTerminal(tr, *operators[operatorCode - 1].terminal);
        // Has to run before writeFinanceDemo(), whose UPDATE statements look for KART rows by SIRA
        // and would match nothing on an empty table.
        writeCardHolders(tr, operatorCode, today_);
        writeFinanceDemo(tr, today_);
        writeFamilyAndFirmDemo(tr, today_);
    }
    // Reached when each step has succeeded; an exception from an insert or from hashing skips it,
    // and the user list is then not returned either.
    tr.commit();
    return users;
}

} // namespace yt::initdb
