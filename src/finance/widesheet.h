#pragma once

#include "platform/sys/decimal.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace yt::db
{
class Transaction;
}

namespace yt::finance
{

// The wide sheet's six sheets.
enum class WideSheetKind {
    ByMember,         // "Dairelere Göre": member and kind, in the chosen order; no groups
    ByKindName,       // "Ödeme Adına Göre": grouped by kind code and name
    ByProgramme,      // "Bloğuna Göre": grouped by the member's programme (GRUBU)
    ByMembershipType, // "Grubuna Göre": grouped by the membership type (OZEL_KODU3)
    ByMonth,          // "Aylara Göre": month and member, grouped by month
    General,          // "Genel Döküm": grouped by member, a line per kind
};

// The filters of the wide sheet; an empty field applies no condition, the dates only when both are given.
struct WideSheetFilter {
    QDate from, to;         // "İşlem Tarihi"
    QString memberNo;       // "Üye No": CARIKODU
    QString title;          // "Ünvanı"
    QString name;           // "Adı"
    QString surname;        // "Soyadı"
    QString programme;      // "Program Adı": GRUBU
    QString membershipType; // "Üyelik Tipi": OZEL_KODU3
    QString status;         // "İşlem": "NORMAL" or "AYRILDI"
    QString kindName;       // "Ödeme Türü": the kind's name on the lines (ODEMEAD)
    int order = 0;          // "Sırala", an index of wideSheetOrders() (the member sheet only)
};

// One line of a sheet: a member's sums over the selected statement lines of one kind (of one month for the
// month sheet), with the group it prints under.
struct WideSheetLine {
    QString group; // the group header's text; empty on the ungrouped sheet
    int member = 0;
    QString memberNo, title, name, surname, programme, membershipType;
    QString kindCode, kindName;                                        // empty on the month sheet
    QString month;                                                     // the month sheet only
    yt::sys::Decimal debt;                                             // "Borç"
    yt::sys::Decimal paid;                                             // "Ödenen"
    yt::sys::Decimal interest;                                         // "Faiz"
    yt::sys::Decimal amount() const { return debt - paid + interest; } // "Tutar"
};

// The captions of "Sırala", in order; the first is chosen when the window opens.
QStringList wideSheetOrders();
// The title of a sheet's report.
QString wideSheetTitle(WideSheetKind kind);
// Whether the sheet prints under group headers.
bool wideSheetGrouped(WideSheetKind kind);

// The lines of a sheet from the statement lines (TAHAKKUK) as the last accrual left them, in print order.
QList<WideSheetLine> wideSheetLines(yt::db::Transaction& transaction, WideSheetKind kind,
                                    const WideSheetFilter& filter);

} // namespace yt::finance
