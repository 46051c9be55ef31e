/*
 * Builds the lines of six sheet layouts from one query over statement lines joined to member
 * cards. The sheet kind decides the sort order, the group text and whether a line stands for a
 * payment kind or a month. Rows are summed in a single pass that compares each one with the last
 * line only. The sort order, the group text and the line comparison therefore depend on each
 * other: rows of one line must arrive next to each other, or the line is printed in pieces.
 */
#include "finance/widesheet.h"

#include "finance/reportfilter.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

namespace yt::finance
{

using yt::sys::Decimal;

namespace
{

// The fixed ORDER BY of each sort entry of the member sheet.
const char* const kMemberOrders[] = {"K.CARIKODU", "K.ADI, K.SOYADI", "K.SOYADI, K.ADI", "K.GRUBU",
                                     "K.OZEL_KODU3"};

// Every order includes the card key and, except on the month sheet, the kind's name and code,
// which keeps the rows of one line adjacent. The card key also separates two cards that share a
// CARIKODU.
QString orderBy(WideSheetKind kind, int order)
{
    const QString member = QStringLiteral("H.KARTID");
    const QString kindOrder = QStringLiteral("H.ODEMEAD, H.ODEMETURU");
    switch (kind) {
    case WideSheetKind::ByMember: {
        // An index outside the table falls back to the first order, so -1 and 5 both sort by
        // K.CARIKODU. Index 2 gives "K.SOYADI, K.ADI, H.KARTID, H.ODEMEAD, H.ODEMETURU". Only
        // fixed texts from here reach the SQL, never the number itself.
        const int i = order >= 0 && order < int(std::size(kMemberOrders)) ? order : 0;
        return QStringLiteral("%1, %2, %3").arg(QLatin1String(kMemberOrders[i]), member, kindOrder);
    }
    case WideSheetKind::ByKindName:
        return QStringLiteral("%1, K.CARIKODU, %2").arg(kindOrder, member);
    case WideSheetKind::ByProgramme:
        return QStringLiteral("K.GRUBU, K.CARIKODU, %1, %2").arg(member, kindOrder);
    case WideSheetKind::ByMembershipType:
        return QStringLiteral("K.OZEL_KODU3, K.CARIKODU, %1, %2").arg(member, kindOrder);
    case WideSheetKind::ByMonth:
        return QStringLiteral("H.AY, K.CARIKODU, %1").arg(member);
    case WideSheetKind::General:
        return QStringLiteral("K.CARIKODU, K.ADI, K.SOYADI, %1, %2").arg(member, kindOrder);
    }
    return member;
}

// The group header a line prints under.
QString groupOf(WideSheetKind kind, const WideSheetLine& line)
{
    switch (kind) {
    case WideSheetKind::ByMember:
        return {};
    case WideSheetKind::ByKindName:
        return QStringLiteral("Ödeme Türü : %1 - %2").arg(line.kindCode, line.kindName);
    case WideSheetKind::ByProgramme:
        return QStringLiteral("Program Adı : %1").arg(line.programme);
    case WideSheetKind::ByMembershipType:
        return QStringLiteral("Üyelik Tipi : %1").arg(line.membershipType);
    case WideSheetKind::ByMonth:
        return QStringLiteral("%1 Ayı").arg(line.month);
    case WideSheetKind::General:
        // With name and surname empty, member 12 would leave blanks behind the number; trimming
        // yields "Üye No : 12".
        return QStringLiteral("Üye No : %1  %2 %3").arg(line.memberNo, line.name, line.surname).trimmed();
    }
    return {};
}

// One test serves all sheets because the fields a sheet does not use stay empty on both sides: the
// kind on the month sheet, the month on the others.
bool sameLine(const WideSheetLine& a, const WideSheetLine& b)
{
    return a.group == b.group && a.member == b.member && a.kindCode == b.kindCode &&
           a.kindName == b.kindName && a.month == b.month;
}

} // namespace

// The position of a caption is the index into kMemberOrders, so both lists must keep the same
// length and order. A caption without a matching entry would sort by the first one.
QStringList wideSheetOrders()
{
    return {QStringLiteral("Daire Numarasına Göre Sırala"), QStringLiteral("Adına Göre Sırala"),
            QStringLiteral("Soyadına Göre Sırala"), QStringLiteral("Bloğuna Göre Sırala"),
            QStringLiteral("Grubunu Göre Sırala")};
}

QString wideSheetTitle(WideSheetKind kind)
{
    switch (kind) {
    case WideSheetKind::ByMember:
        return QStringLiteral("ÇARŞAF LİSTE");
    case WideSheetKind::ByKindName:
        return QStringLiteral("ÖDEME ADINA GÖRE ÇARŞAF LİSTE");
    case WideSheetKind::ByProgramme:
        return QStringLiteral("PROGRAM ADINA GÖRE ÇARŞAF LİSTE");
    case WideSheetKind::ByMembershipType:
        return QStringLiteral("GRUBUNA GÖRE ÇARŞAF LİSTE");
    case WideSheetKind::ByMonth:
        return QStringLiteral("AYLARA GÖRE ÇARŞAF LİSTE");
    case WideSheetKind::General:
        return QStringLiteral("ÜYELERE GÖRE ÇARŞAF LİSTE");
    }
    return {};
}

bool wideSheetGrouped(WideSheetKind kind)
{
    // Has to agree with groupOf, which returns an empty text for the member sheet alone.
    return kind != WideSheetKind::ByMember;
}

QList<WideSheetLine> wideSheetLines(yt::db::Transaction& transaction, WideSheetKind kind,
                                    const WideSheetFilter& filter)
{
    ReportFilter f;
    f.between(QStringLiteral("H.ISLEMTARIHI"), filter.from, filter.to);
    f.equal(QStringLiteral("K.CARIKODU"), filter.memberNo);
    f.equal(QStringLiteral("K.UNVANI"), filter.title);
    f.equal(QStringLiteral("K.ADI"), filter.name);
    f.equal(QStringLiteral("K.SOYADI"), filter.surname);
    f.equal(QStringLiteral("K.GRUBU"), filter.programme);
    f.equal(QStringLiteral("K.OZEL_KODU3"), filter.membershipType);
    f.equal(QStringLiteral("K.ISLEM"), filter.status);
    f.equal(QStringLiteral("H.ODEMEAD"), filter.kindName);
    // "WHERE 1 = 1" lets the filter's conditions be appended whether or not there are any. The
    // inner join leaves out statement lines without a card. The columns are read by position
    // below, so a change to the select list must be followed there.
    yt::db::Query q(
        transaction,
        QStringLiteral("SELECT H.KARTID, K.CARIKODU, K.UNVANI, K.ADI, K.SOYADI, K.GRUBU, K.OZEL_KODU3, "
                       "H.ODEMETURU, H.ODEMEAD, H.AY, H.BORC, H.ODENEN, H.FAIZ FROM TAHAKKUK H "
                       "JOIN KART K ON K.SIRA = H.KARTID WHERE 1 = 1") +
            f.where() + QStringLiteral(" ORDER BY ") + orderBy(kind, filter.order));
    bindParameters(q, f.parameters());
    q.execute();
    const bool byMonth = kind == WideSheetKind::ByMonth;
    QList<WideSheetLine> lines;
    while (q.next()) {
        WideSheetLine line;
        line.member = q.value(0).toInt();
        line.memberNo = q.value(1).toString();
        line.title = q.value(2).toString();
        line.name = q.value(3).toString();
        line.surname = q.value(4).toString();
        line.programme = q.value(5).toString();
        line.membershipType = q.value(6).toString();
        // What is left out here is what gets summed over. Take one member with kind A at 100 in
        // month 1 and 50 in month 2, and kind B at 30 in month 1. The month sheet gives 130 and
        // 50; the other sheets give 150 for A and 30 for B.
        if (byMonth) {
            line.month = q.value(9).toString();
        } else {
            line.kindCode = q.value(7).toString();
            line.kindName = q.value(8).toString();
        }
        // Needs the fields set above, since the header text is made from them.
        line.group = groupOf(kind, line);
        if (lines.isEmpty() || !sameLine(lines.constLast(), line))
            lines.append(line);
        // Taken after the append, which may move the list's storage. A new line starts at zero and
        // gets its first amounts here, just like a merged one.
        WideSheetLine& sum = lines.last();
        sum.debt += Decimal::fromVariant(q.value(10));
        sum.paid += Decimal::fromVariant(q.value(11));
        sum.interest += Decimal::fromVariant(q.value(12));
    }
    return lines;
}

} // namespace yt::finance
