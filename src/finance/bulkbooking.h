#pragma once

#include "finance/worklines.h"
#include "platform/sys/decimal.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace yt::finance
{

// Which card holders a bulk booking books for: the bulk filter fields of the data module. An empty
// field narrows nothing, except that the bulk payment always selects by the membership type.
struct BulkSelection {
    QString membership; // TopluOzelKod: KART.OZEL_KODU3, "Üyelik Tipi"
    QString programme;  // TopluGrup: KART.GRUBU, "Program Adı"
    QString area;       // TopluYapiAlani: KART.YAPIALANI, "Yapı Alanı"
    QString note;       // TopluNot2: KART.NOT2, "Not 2"
};

// A selected card holder.
struct BulkMember {
    int key = 0;             // KART.SIRA
    QString name;            // first name, a blank and surname
    bool hasAccount = false; // a current-account code (CARIKODU) is set
};

// A pending line as it is booked.
struct BulkLine {
    int key = 0;            // SIRA of the work table
    QDate due;              // VADETAR
    QDate date;             // ISLEMTAR
    QString kind;           // ODEMETURU
    QString currency;       // PARABIRIMI
    QString text;           // ACIKLAMA
    QString bank;           // BANKNO (payments)
    QString receipt;        // DEKONTNO (payments)
    yt::sys::Decimal price; // TUTAR: the amount per member in the line's currency
    yt::sys::Decimal rate;  // KUR, for a currency other than "TL"
    // The amount in lira: the price, or in another currency the price times the rate.
    yt::sys::Decimal amount() const;
};

// What a booking is about to write, for the question the operator answers first.
struct BulkSummary {
    int lines = 0;
    int members = 0;        // the card holders booked for
    int rows = 0;           // debts or payments
    int movements = 0;      // bank movements
    yt::sys::Decimal total; // in lira, over every row
    QStringList skipped;    // selected card holders that get nothing (payments: no current-account code)
};

// "Gönder" of the bulk charge window (each line a BORC debt for every selected card holder) and of the
// bulk payment window (each line an ODEME payment, and with a bank a bank movement, for every selected
// member with a current-account code). Only the window's own lines are read and removed.
//
//   BulkBooking booking(lines, BulkBooking::Kind::Charges, dm->AktifKoopKodu, selection);
//   const BulkSummary summary = booking.prepare();      // checks everything first
//   if (Messages::yesNo(BulkBooking::question(kind, summary))) booking.book();
class BulkBooking
{
public:
    enum class Kind { Charges, Payments };

    BulkBooking(const WorkLines& lines, Kind kind, QString operatorCode, BulkSelection selection);

    // Reads the window's lines and the selected card holders and checks them before anything is booked:
    // FinanceError, naming the line, for a line without a transaction date or an amount, a line in a
    // currency other than "TL" without a rate, a payment line to a bank that is not defined; FinanceError
    // when there is no line or nobody to book for. Returns what book() will write.
    BulkSummary prepare();
    // Books what prepare() read, all or nothing, and removes the window's lines in the same step; then
    // commit-retains. On an error nothing is booked and the lines stay.
    void book();

    // The question asked before booking.
    static QString question(Kind kind, const BulkSummary& summary);

    const QList<BulkLine>& lines() const { return m_lines; }
    const QList<BulkMember>& members() const { return m_members; }

private:
    void readLines();
    void readMembers();
    void bookCharges(int firstKey, double rate);
    void bookPayments(int firstKey, double rate);

    const WorkLines& m_work;
    Kind m_kind;
    QString m_operator;
    BulkSelection m_selection;
    QList<BulkLine> m_lines;
    QList<BulkMember> m_members;
    bool m_prepared = false;
};

} // namespace yt::finance
