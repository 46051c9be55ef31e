#pragma once

#include "platform/sys/decimal.h"

#include <QString>
#include <QVariant>

namespace yt::db
{
class Dataset;
}

namespace yt::finance
{

// Money that belongs to no member: general expenses are BORC rows with KARTID 0, general incomes ODEME
// rows with KARTID 0. Their keys are numbered among the rows of their own side only, so a row is named by
// its row key (or by SIRA together with KARTID 0), never by SIRA alone.
enum class GeneralSide { Expense, Income };

// "BORC" or "ODEME".
QString generalTable(GeneralSide side);

// The amount of a general expense or income: price + (VAT - discount) x price / 100, the rates being
// whole per cents (100 with VAT 18 and discount 10 is 108); in "TL" (exactly) that, in any other currency
// that times the rate. Empty values count as 0. Exact in decimals, not rounded.
yt::sys::Decimal generalAmount(const QString& currency, const QVariant& price, const QVariant& vat,
                               const QVariant& discount, const QVariant& rate);

// The steps of the general expense and general income entry windows on their rows, free of widgets. The
// rows dataset is the window's; each step commit-retains the shared transaction as the window's bar
// does. Only rows of the side with KARTID 0 are shown, changed or deleted.
class GeneralEntries
{
public:
    GeneralEntries(yt::db::Dataset& rows, GeneralSide side, QString operatorCode, QString userName);

    GeneralSide side() const { return m_side; }

    // Opens the side's rows, expenses in the order of their transaction dates, incomes in the order of
    // the dates shown for them (ODEMETARIHI), each with its kind's name (ODEMEADI); starts a new row when
    // there is none. The amount rule follows every change of price, VAT, discount, rate or currency.
    void open();
    // "Yeni Kayıt": a new row after the last with the side's defaults and the next key of the side; an
    // income is dated today for its transaction date (ISLEMTAR) too, so that the period lists and the
    // ledgers count it, and carries the user as an expense does. Not posted.
    void newEntry();
    // "Kaydet". An expense without a kind is refused with the window's message and nothing stored; an
    // income is stored first and then told the same. A row in another currency without a rate, or with a
    // copied text longer than its column, is refused (FinanceError) and nothing stored. A stored row that
    // names a bank and was not sent yet gets its one bank movement ("Çıkış" with the amount out for an
    // expense, "Giriş" in for an income, "GENEL ÖDEME"), together with its mark, so saving it again makes no
    // second one. Returns false when the kind was missing.
    bool save();
    // "Sil": the shared question; on "Yes" the row chosen when it was asked is deleted.
    bool remove();

    // A firm chosen for the current row: its title (CARI.UNVANI) into GRUP and its key into CARINO; a
    // title longer than the column is refused (FinanceError).
    void setFirm(const QString& title, const QVariant& key);
    // A bank chosen for the current row: "Banka" as the payment method, its number and name.
    void setBank(const QString& number, const QString& name);

    // The kind's name (TURTANIM.ACIKLAMA) for a code; empty for a code no kind has.
    QString kindName(const QString& code) const;

private:
    // Keeps the name of the kind and the amount in step with what is typed.
    void follow(const QString& field);
    void check() const;
    void editCurrent();
    void postToBank();

    yt::db::Dataset& m_rows;
    GeneralSide m_side;
    QString m_operator;
    QString m_user;
    bool m_applying = false;
    bool m_following = false;
};

} // namespace yt::finance
