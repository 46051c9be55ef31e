#pragma once

#include "finance/reportfilter.h"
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

// The selects of the screens over what the last accrual run left: the accrual screen (every statement
// line with its member), the status screen (every member's totals row), the warning letters and the totals
// by month. Every value is a bound parameter; orders and comparisons come from fixed lists by index.

// ---- accrual screen ("Borç Ödenen Tahakkuk Ekranı")

struct AccrualScreenFields {
    QDate from, to;      // "İşlem Tarihi": only when both are given
    QString memberNo;    // KART.CARIKODU
    QString title;       // KART.UNVANI
    QString name;        // KART.ADI
    QString surname;     // KART.SOYADI
    QString group;       // "Program Adı": KART.GRUBU
    QString membership;  // "Üyelik Tipi": KART.OZEL_KODU3
    QString status;      // "İşlem": KART.ISLEM
    QString kindName;    // "Ödeme Türü": TAHAKKUK.ODEMEAD
    QString lineKind;    // "İşlem Türü": TAHAKKUK.ISLEMTUR
    QString month;       // "Ay": TAHAKKUK.AY
    QString user;        // "Kullanıcı": TAHAKKUK.KULLANICI
    QString paymentForm; // "Ödeme Tipi": TAHAKKUK.ISLEMADI
    QString currency;    // "Birimi": TAHAKKUK.PARABIRIMI
    int order = 0;       // "Sırala": accrualScreenOrders()
};

QStringList accrualScreenOrders();
// "Filtrele": the lines under every filter, in the chosen order.
FilteredSelect accrualScreenSelect(const AccrualScreenFields& fields);
// "Hepsi": every line, by member number, date and line kind; by first name (order 1); by surname (order 2).
FilteredSelect accrualScreenAll(int order);

// The sums of one currency's lines by kind ("KASA DURUMU"); `shown` is false when the currency filter
// names another currency.
struct CurrencyTotals {
    QString currency;
    bool shown = true;
    yt::sys::Decimal debts;
    yt::sys::Decimal paid;
    yt::sys::Decimal interest;
    yt::sys::Decimal remaining() const { return debts - paid + interest; }
};
// The totals of "TL", "$", "€" and "GBP", each the sum of the lines' TUTAR by line kind: the lira lines of
// the date range (when both dates are given) under every filter but the month and the user; the other
// currencies' lines dated from 01.01.1970 up to the first date (01.01.2970 without one) under every filter
// but the month, the user and the payment form.
QList<CurrencyTotals> currencyTotals(yt::db::Transaction& transaction, const AccrualScreenFields& fields);

// ---- status screen ("Borç Ödenen Durum Ekranı")

// The member's enforcement, lawsuit and warned marks (KART.BELGE6, BELGE5, BELGE7) are set when the column
// holds "True". The documents checklist keeps other answers in the same columns ("Evet" / "Hayır" to whether
// a form was handed in), which mark nothing.
QString markSetCondition(const QString& column);

enum class StatusList {
    Screen,      // "Filtrele"
    Statement,   // "Borç Ödenen Durum Listesi" and its English twin
    Debtors,     // "Borcu Olan Üyelerin Listesi"
    Enforcement, // "İcraya Verilen Üyelerin Listesi"
    Lawsuit,     // "Dava Edilen Üyelerin Listesi"
    Warned       // "İhtar Edilen Üyelerin Listesi"
};

struct StatusScreenFields {
    QString memberNo;
    QString title; // "Danışmanı": KART.UNVANI
    QString name;
    QString surname;
    QString group;
    QString status;     // "İşlem": KART.ISLEM
    int comparison = 0; // statusComparisons(): 0 none, then "=", "<", ">"
    QString amount;     // "Fiyat": compared with TOPLAM
    bool debtors = false;
    bool enforcement = false;
    bool lawsuit = false;
    bool warned = false;
    int order = 0; // statusScreenOrders()
};

QStringList statusScreenOrders();
QStringList statusComparisons();
// The members' totals rows with their columns, under the filters of the list: the screen applies every
// filter and "Borcu Olan Üyeleri Listele"; a list applies the member's filters and its own check box, and
// orders its first entry by member number and group (the warned list by member number alone). Throws
// FinanceError for an amount that is no number, or one without a comparison.
FilteredSelect statusSelect(const StatusScreenFields& fields, StatusList list);
// "Hepsi" and the screen on show: every member's totals row, by member number.
FilteredSelect statusAll();

// ---- warning letters ("İhtarname Raporları")

struct WarningLetterFields {
    QString memberFrom, memberTo;
    QString nameFrom, nameTo;
    QString surnameFrom, surnameTo;
    QString titleFrom, titleTo;
    QString identityFrom, identityTo; // TCKIMLIKNO
    QString motherFrom, motherTo;     // ANAADI
    QString fatherFrom, fatherTo;     // BABAADI
    QString group;                    // KART.GRUBU
    int order = 0;                    // warningLetterOrders()
};

QStringList warningLetterOrders();
// The letter lines of the members that have a totals row, narrowed by the ranges whose two bounds are
// given; the members in the chosen order, each member's lines in statement order.
FilteredSelect warningLetterSelect(const WarningLetterFields& fields);

// ---- totals by month ("Aylara Göre Durum Ekranı")

struct MonthlyFields {
    QString kindName;     // TAHAKKUK.ODEMEAD
    QString lineKind;     // ISLEMTUR
    QString month;        // AY
    bool byMonth = false; // "Aylara Göre Sırala": in calendar order of the months
    QString operatorCode; // "Hepsi": the chosen operator's members (KART.KOOPID)
};
// The lines' BORC, ODENEN and FAIZ summed by month, kind code, kind name and line kind.
FilteredSelect monthlySelect(const MonthlyFields& fields);

} // namespace yt::finance
