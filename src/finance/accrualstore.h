#pragma once

#include "finance/accrualengine.h"

#include <QDate>
#include <QString>

namespace yt::db
{
class Transaction;
}

namespace yt::finance
{

// The accrual runs on the database: reads the members' debts (BORC) and payments (ODEME), the payment kinds
// and the chosen operator's terms (KOOPERATIF: FAIZTIPI, FAIZORANI, OPSIYONGUN), and rebuilds the statement
// lines (TAHAKKUK) and the totals rows (DURUM) through the accrual engine.
//
// A run is all or nothing: everything is checked before anything is deleted, the deletion and the rebuild
// run in one savepoint of the shared transaction, rolled back whole on any error, and the transaction is
// commit-retained once at the end. A run touches only the rows it rebuilds: the lines and totals rows of
// its member (or of every member), never the passage lists' rows that share DURUM.
//
//   AccrualStore store(*dm->Tr1, dm->AktifKoopKodu);
//   store.runOne(member, accrualDate);     // "Tek Tahakkuk Yap"
//   store.runAll(accrualDate);             // "Toplu Tahakkuk Yap"
class AccrualStore
{
public:
    AccrualStore(yt::db::Transaction& transaction, QString aktifKoopKodu);

    // The operator's terms; a method other than "Aylık" or "Günlük", or a rate that is no number, is
    // refused (FinanceError): nothing could be built, so nothing is deleted.
    AccrualTerms terms(int furtherMonths) const;

    // Rebuilds one member's lines and totals row up to the accrual date (36 further months) and returns
    // them. Refuses (FinanceError, nothing changed) an invalid date, an unknown member, a debt or payment in
    // another currency without a rate (its amount would count as 0).
    MemberAccrual runOne(int member, QDate accrualDate);
    // Rebuilds every card holder's lines and totals row (50 further months); the card holders done.
    int runAll(QDate accrualDate);

    // "Temizle": deletes the member's lines and totals row (commit-retained).
    void clear(int member);

    // Writes the running balance (KALAN) of the member's lines in statement order, where it differs.
    void runningBalancePass(int member);

    // The statement order of the lines, as every view of a member's statement lists them.
    static QString statementOrderBy(const QString& alias = QString());
    // The accrual totals rows of DURUM (the passage lists fill other rows of the table).
    static QString totalsRowCondition(const QString& alias = QString());

private:
    void checkDate(QDate accrualDate) const;
    QList<MemberAccount> accounts(const std::optional<int>& member) const;
    void rebuild(const QList<MemberAccount>& accounts, const AccrualTerms& terms, QDate accrualDate,
                 const std::optional<int>& member, QList<MemberAccrual>* results);

    yt::db::Transaction& m_transaction;
    QString m_operator;
};

} // namespace yt::finance
