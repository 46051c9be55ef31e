/*
 * Opens the database file of a previous period for reading and draws from it what a carry-over
 * needs. open() goes from cheap checks to costly ones: path and file header, comparison with the
 * working database, attachment, then schema, and only an object that passed them all is returned.
 * Later queries share m_reader, the read-only transaction that the destructor ends.
 * checkStatementsCurrent refuses a file whose accrual lines differ from its debts and payments, as
 * found by staleMembers; balances sums the accrual lines without making that check itself.
 */
#include "finance/previousperiod.h"

#include "finance/financeerror.h"
#include "platform/db/database.h"
#include "platform/db/dberror.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSet>

#include <cstdlib>

#include <sys/stat.h>

namespace yt::finance
{

using yt::sys::Decimal;

namespace
{

// The header page: its type byte, then (after the page's 16-byte head) the page size and the on-disk
// version, little-endian; a Firebird version carries the flag 0x8000.
constexpr int kHeaderPageType = 1;
constexpr int kPageSizeOffset = 16;
constexpr int kOdsOffset = 18;
constexpr quint16 kFirebirdOdsFlag = 0x8000;

// The bytes pass through quint8 because a signed char of 0x80 or more would be sign-extended: 0x00
// 0x80 gives 32768. The caller must make sure that offset + 1 lies within the array.
quint16 littleEndian16(const QByteArray& bytes, int offset)
{
    return quint16(quint8(bytes.at(offset))) | quint16(quint16(quint8(bytes.at(offset + 1))) << 8);
}

// The tables and columns the carry-over reads from the previous period's file.
const struct {
    const char* table;
    QStringList columns;
} kReadColumns[] = {
    {"TAHAKKUK", {"KARTID", "TAHAKKUKTARIH", "ISLEMTUR", "BORC", "ODENEN", "FAIZ"}},
    {"BORC", {"KARTID", "ISLEMTAR"}},
    {"ODEME", {"KARTID", "ODEMETARIHI"}},
    {"KART", {"SIRA", "CARIKODU"}},
};

// The two ISLEMTUR values that accrualDate and staleMembers look at. balances does not filter by
// them and takes in lines of other kinds as well.
const QString kDebtLine = QStringLiteral("Borç");
const QString kPaymentLine = QStringLiteral("Ödenen");

QString quoted(const QString& path)
{
    return QStringLiteral("\"%1\"").arg(path);
}

// Whether two names are one file of this machine (the same file reached through a link counts too).
bool sameFile(const QString& a, const QString& b)
{
    struct stat sa {
    };
    struct stat sb {
    };
    // A name that cannot be examined counts as a different file, which covers a working database
    // whose name does not resolve on this machine.
    if (::stat(QFile::encodeName(a).constData(), &sa) != 0 ||
        ::stat(QFile::encodeName(b).constData(), &sb) != 0)
        return false;
    // An inode number is unique only within its device, so both must agree.
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

// The file the transaction's attachment works on, as its engine names it.
QString workingFile(yt::db::Transaction& current)
{
    yt::db::Query q(current, QStringLiteral("SELECT MON$DATABASE_NAME FROM MON$DATABASE"));
    q.execute();
    return q.next() ? q.value(0).toString().trimmed() : QString();
}

} // namespace

// Judges the file by its first 1024 bytes, without the engine. Each early return hands back the
// untouched default format, so an unreadable or short file looks the same to the caller as one
// that is no database.
DatabaseFileFormat DatabaseFileFormat::of(const QString& path)
{
    DatabaseFileFormat format;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return format;
    const QByteArray head = file.read(1024);
    if (head.size() < 1024 || quint8(head.at(0)) != kHeaderPageType)
        return format;
    const int pageSize = littleEndian16(head, kPageSizeOffset);
    const quint16 ods = littleEndian16(head, kOdsOffset);
    // Page sizes are powers of two from 1 KB to 32 KB (a 32 KB page reads as 32768).
    const bool validSize = pageSize >= 1024 && pageSize <= 32768 && (pageSize & (pageSize - 1)) == 0;
    if (!validSize || (ods & ~kFirebirdOdsFlag) == 0)
        return format;
    // With 0x800D the flag is stripped and odsMajor becomes 13; 0x000A, without the flag, becomes
    // -10. The sign keeps such a file apart from a flagged one with the same number.
    format.isDatabase = true;
    format.pageSize = pageSize;
    // A file of another server (without the flag) is not of a version this engine knows: report its raw
    // number.
    format.odsMajor = (ods & kFirebirdOdsFlag) ? int(ods & ~kFirebirdOdsFlag) : -int(ods);
    return format;
}

// Returns the canonical path of a readable local database file, or throws FinanceError. The tests
// on the bare text come first, so a name that points to a server is refused before the file system
// is asked about it. The colon test also refuses a drive letter.
QString checkedPreviousPeriodPath(const QString& chosen)
{
    const QString name = chosen.trimmed();
    if (name.isEmpty())
        throw FinanceError(QStringLiteral("Önceki dönemin veritabanı dosyasını seçiniz."));
    // A colon makes the engine's client read a server ("host:/path", "host/3050:alias", "inet://...").
    if (name.contains(u':') || name.startsWith(QLatin1String("\\\\")))
        throw FinanceError(
            QStringLiteral(
                "Önceki dönemin dosyası bu bilgisayardaki bir dosya olmalıdır: sunucu adı içeren %1 "
                "kabul edilmez.")
                .arg(quoted(name)));
    // A name without a path could be an alias of the server's list.
    if (!QDir::isAbsolutePath(name))
        throw FinanceError(
            QStringLiteral("Önceki dönemin dosyası tam yoluyla seçilmelidir: %1.").arg(quoted(name)));
    const QFileInfo info(name);
    if (!info.exists())
        throw FinanceError(QStringLiteral("Önceki dönemin dosyası bulunamadı: %1").arg(name));
    // Links are resolved here, and the colon test is repeated because a link with a plain name may
    // lead to a path that contains one.
    const QString path = info.canonicalFilePath();
    if (path.contains(u':'))
        throw FinanceError(
            QStringLiteral(
                "Önceki dönemin dosyası bu bilgisayardaki bir dosya olmalıdır: sunucu adı içeren %1 "
                "kabul edilmez.")
                .arg(quoted(path)));
    if (!QFileInfo(path).isFile())
        throw FinanceError(QStringLiteral("%1 bir dosya değil.").arg(quoted(name)));
    if (!QFileInfo(path).isReadable())
        throw FinanceError(QStringLiteral("Önceki dönemin dosyası okunamıyor: %1").arg(name));
    const DatabaseFileFormat format = DatabaseFileFormat::of(path);
    if (!format.isDatabase)
        throw FinanceError(QStringLiteral("%1 bir veritabanı dosyası değil.").arg(quoted(name)));
    // The message drops the sign that marks a file without the Firebird flag.
    if (format.odsMajor != kCurrentOdsMajor)
        throw FinanceError(
            QStringLiteral(
                "%1 bu programın açamadığı bir veritabanı biçiminde (ODS %2): dosya önce kendi "
                "sunucusunun gbak -b komutuyla yedeklenmeli, yedek bu programın sunucusunda gbak -c "
                "ile geri yüklenmelidir.")
                .arg(quoted(name))
                .arg(std::abs(format.odsMajor)));
    return path;
}

// m_reader is built on *m_database, so m_database must be declared before it in the class.
// Destruction then runs the other way round, and the transaction goes before its database.
PreviousPeriod::PreviousPeriod(QString path, std::unique_ptr<yt::db::Database> database)
    : m_path(std::move(path)), m_database(std::move(database)),
      m_reader(std::make_unique<yt::db::Transaction>(*m_database, yt::db::Transaction::Access::ReadOnly))
{
}

PreviousPeriod::~PreviousPeriod()
{
    // An exception leaving a destructor would end the program, so a failed rollback is caught and
    // the transaction abandoned instead.
    try {
        m_reader->rollback();
    } catch (const yt::db::DbError&) {
        m_reader->abandon();
    }
}

std::unique_ptr<PreviousPeriod> PreviousPeriod::open(const QString& chosen, yt::db::Transaction& current,
                                                     const QString& password)
{
    const QString path = checkedPreviousPeriodPath(chosen);
    const QString working = workingFile(current);
    // canonicalFilePath returns an empty string for a file that does not exist, so in that case
    // the engine's own name is kept for the comparison.
    const QString workingPath = QFileInfo::exists(working) ? QFileInfo(working).canonicalFilePath() : working;
    // Comparing paths finds the same name and symbolic links; sameFile adds hard links, where two
    // different canonical paths lead to one file.
    if (path == workingPath || path == working || sameFile(path, working))
        throw FinanceError(
            QStringLiteral("Seçilen dosya şu an çalışılan veritabanı dosyasının kendisi; önceki "
                           "dönemin dosyası başka bir dosya olmalıdır."));

    auto database = std::make_unique<yt::db::Database>();
    yt::db::ConnectParams params;
    params.connection = path;
    params.password = password;
    params.localEngineOnly = true;
    // A Firebird file can hold triggers that fire on connect; the attachment is requested without
    // them, so that reading an old period does not set off its stored code.
    params.skipDatabaseTriggers = true;
    try {
        database->open(params);
    } catch (const yt::db::DbError& e) {
        throw FinanceError(QStringLiteral("Önceki dönemin dosyası açılamadı: %1\r%2").arg(path, e.message()));
    }
    // The object is owned before checkSchema runs, so a throw there still goes through the
    // destructor and ends the read transaction.
    std::unique_ptr<PreviousPeriod> previous(new PreviousPeriod(path, std::move(database)));
    previous->checkSchema();
    return previous;
}

// Runs one query once per table of kReadColumns. Views and system tables are filtered out, so a
// view named BORC does not pass for the table. A missing table yields no rows and is reported
// through its first column: without BORC the message names KARTID.
void PreviousPeriod::checkSchema() const
{
    // The system tables may pad names with blanks; untrimmed, they would not equal the names in
    // kReadColumns.
    yt::db::Query q(*m_reader,
                    QStringLiteral("SELECT TRIM(F.RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS F "
                                   "JOIN RDB$RELATIONS R ON R.RDB$RELATION_NAME = F.RDB$RELATION_NAME "
                                   "WHERE R.RDB$RELATION_NAME = :TABLO AND R.RDB$VIEW_BLR IS NULL "
                                   "AND COALESCE(R.RDB$SYSTEM_FLAG, 0) = 0"));
    for (const auto& read : kReadColumns) {
        q.bindValue(QStringLiteral("TABLO"), QString::fromLatin1(read.table));
        q.execute();
        QSet<QString> columns;
        while (q.next())
            columns.insert(q.value(0).toString());
        // Ends this table's result before the next name is bound to the same query.
        q.close();
        for (const QString& column : read.columns)
            if (!columns.contains(column))
                throw FinanceError(
                    QStringLiteral("%1 bu programın veritabanı değil: %2 tablosunun %3 alanı yok.")
                        .arg(quoted(m_path), QString::fromLatin1(read.table), column));
    }
}

// MAX over no lines still returns one row, holding null, which toDate turns into an invalid date.
// A caller therefore sees "no accrual" as an invalid QDate.
QDate PreviousPeriod::accrualDate() const
{
    yt::db::Query q(*m_reader, QStringLiteral("SELECT MAX(TAHAKKUKTARIH) FROM TAHAKKUK WHERE KARTID <> 0 AND "
                                              "ISLEMTUR IN (:BORC, :ODENEN)"));
    q.bindValue(QStringLiteral("BORC"), kDebtLine);
    q.bindValue(QStringLiteral("ODENEN"), kPaymentLine);
    q.execute();
    return q.next() ? q.value(0).toDate() : QDate();
}

// Returns the member numbers in ascending key order, empty when all agree. Example: lines of 100
// and 50 with accrual date day 10 match debts of 100 on day 3 and 50 on day 8, as 2 = 2 and 150 =
// 150. Were the second debt changed to 60, the sums 160 and 150 would differ; a payment on day 11
// would set `later`.
QStringList PreviousPeriod::staleMembers() const
{
    // The accrual writes one line per debt and per payment dated up to its accrual date, carrying that
    // date and the row's amount. A member's statement is current when its debt and payment lines are, in
    // number and sum, the member's rows dated up to that date, and no row is dated after it: a row entered,
    // changed or removed after the accrual (whatever its date), or a member with rows and no line at all,
    // would be carried over wrongly.
    struct Side {
        // `rows` and `rowSum` come from BORC or ODEME, `lines` and `lineSum` from TAHAKKUK. Counts
        // are compared too, since 100 + 50 and a single 150 have the same sum.
        int rows = 0;
        int lines = 0;
        Decimal rowSum;
        Decimal lineSum;
        bool matches() const { return rows == lines && rowSum == lineSum; }
    };
    struct Member {
        QDate accrual;
        QList<std::pair<QDate, Decimal>> debts, payments;
        Side debtSide, paymentSide;
        bool later = false;
    };
    // operator[] adds a member at first sight, from a line or from a row; that is how one with
    // rows but no lines gets in.
    QMap<int, Member> members;

    yt::db::Query lines(*m_reader,
                        QStringLiteral("SELECT KARTID, ISLEMTUR, TAHAKKUKTARIH, BORC, ODENEN FROM TAHAKKUK "
                                       "WHERE KARTID <> 0 AND ISLEMTUR IN (:BORC, :ODENEN)"));
    lines.bindValue(QStringLiteral("BORC"), kDebtLine);
    lines.bindValue(QStringLiteral("ODENEN"), kPaymentLine);
    lines.execute();
    while (lines.next()) {
        Member& m = members[lines.value(0).toInt()];
        // The newest date among a member's debt and payment lines serves both sides.
        const QDate accrual = lines.value(2).toDate();
        if (accrual.isValid() && (!m.accrual.isValid() || accrual > m.accrual))
            m.accrual = accrual;
        // The query lets only two kinds through, so the else branch is a payment line.
        if (lines.value(1).toString() == kDebtLine) {
            ++m.debtSide.lines;
            m.debtSide.lineSum += Decimal::fromVariant(lines.value(3));
        } else {
            ++m.paymentSide.lines;
            m.paymentSide.lineSum += Decimal::fromVariant(lines.value(4));
        }
    }
    // The pointer to member picks the list to fill, so one reader serves debts and payments.
    const auto readRows = [&](const QString& sql, QList<std::pair<QDate, Decimal>> Member::*list) {
        yt::db::Query q(*m_reader, sql);
        q.execute();
        while (q.next())
            (members[q.value(0).toInt()].*list)
                .append({q.value(1).toDate(), Decimal::fromVariant(q.value(2))});
    };
    readRows(
        QStringLiteral("SELECT KARTID, ISLEMTAR, TUTAR FROM BORC WHERE KARTID <> 0 AND ISLEMTAR IS NOT NULL"),
        &Member::debts);
    readRows(
        QStringLiteral(
            "SELECT KARTID, ODEMETARIHI, TUTAR FROM ODEME WHERE KARTID <> 0 AND ODEMETARIHI IS NOT NULL"),
        &Member::payments);

    QList<int> stale;
    for (auto it = members.begin(); it != members.end(); ++it) {
        Member& m = it.value();
        const auto tally = [&m](const QList<std::pair<QDate, Decimal>>& rows, Side& side) {
            for (const auto& [date, amount] : rows) {
                // Without an accrual date every row counts as later. A row dated on the accrual
                // day itself still belongs to the accrual.
                if (!m.accrual.isValid() || date > m.accrual) {
                    m.later = true;
                } else {
                    ++side.rows;
                    side.rowSum += amount;
                }
            }
        };
        tally(m.debts, m.debtSide);
        tally(m.payments, m.paymentSide);
        if (m.later || !m.debtSide.matches() || !m.paymentSide.matches())
            stale.append(it.key());
    }
    if (stale.isEmpty())
        return {};

    // Read only when something is stale. Holders with a blank CARIKODU are left out of the hash,
    // so that the lookup below falls back to their key.
    QHash<int, QString> numbers;
    yt::db::Query holders(*m_reader, QStringLiteral("SELECT SIRA, CARIKODU FROM KART"));
    holders.execute();
    while (holders.next()) {
        const QString number = holders.value(1).toString().trimmed();
        if (!number.isEmpty())
            numbers.insert(holders.value(0).toInt(), number);
    }
    QStringList result;
    for (int key : std::as_const(stale))
        result.append(numbers.value(key, QString::number(key)));
    return result;
}

void PreviousPeriod::checkStatementsCurrent() const
{
    const QStringList stale = staleMembers();
    if (stale.isEmpty())
        return;
    // Limits the names, not the count: with 12 stale members the message says 12, lists ten
    // numbers and adds " ...".
    constexpr int kNamed = 10;
    QString numbers = stale.mid(0, kNamed).join(QStringLiteral(", "));
    if (stale.size() > kNamed)
        numbers += QStringLiteral(" ...");
    throw FinanceError(
        QStringLiteral(
            "Önceki dönemin tahakkukları güncel değil: %1 üyenin borç ve ödemeleri o dosyadaki tahakkuk "
            "satırlarıyla aynı değil (Üye No: %2). Devir bu satırları yanlış devrederdi; önceki dönemin "
            "dosyasında önce \"Toplu Tahakkuk Yap\" ile dönem sonuna kadar tahakkuk yapılmalıdır.")
            .arg(stale.size())
            .arg(numbers));
}

// Adds BORC + FAIZ - ODENEN over a member's lines: a debt of 100 with interest of 5 and a payment
// of 60 leave 45, and an overpaid member ends below zero. A member without accrual lines is absent
// from the hash, not present with zero.
QHash<int, Decimal> PreviousPeriod::balances() const
{
    yt::db::Query q(*m_reader,
                    QStringLiteral("SELECT KARTID, BORC, ODENEN, FAIZ FROM TAHAKKUK WHERE KARTID <> 0"));
    q.execute();
    QHash<int, Decimal> result;
    while (q.next()) {
        Decimal& balance = result[q.value(0).toInt()];
        balance += Decimal::fromVariant(q.value(1)) + Decimal::fromVariant(q.value(3)) -
                   Decimal::fromVariant(q.value(2));
    }
    return result;
}

} // namespace yt::finance
