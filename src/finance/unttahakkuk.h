#pragma once

#include "finance/accrualreports.h"
#include "platform/app/modalwindow.h"
#include "platform/app/nameregistry.h"

#include <QDate>

#include <functional>
#include <memory>

namespace Ui
{
class TahakkukForm;
}
namespace yt::db
{
class Dataset;
class Transaction;
} // namespace yt::db
namespace yt::finance
{
class AccrualStore;
}
namespace yt::report
{
class PreparedReport;
}
namespace yt::ui
{
class BarManager;
class CommandRegistry;
} // namespace yt::ui

// What the accrual window needs of the program: the chosen operator, and the single-SMS window opened with
// the amount to quote (the member's number, first name and surname were handed over by the card-holder
// record that opened this window).
struct TahakkukContext {
    QString aktifKoopKodu;
    std::function<void(double smsBorc)> openSms;
};

// "Borç Ödenen Faiz Tahakkuk İşlemi": one member's statement with late interest, rebuilt up to today when
// the window opens; the two accrual runs, "Temizle", the statement, the payment plan and the warning letter
// in the preview or by e-mail as pictures, and the debt by SMS. Templates address the window as
// "frmtahakkuk" and its lines as "IBTAHAKKUK", the letter lines as "qihtar".
class Tfrmtahakkuk : public yt::app::ModalWindow
{
    Q_OBJECT
public:
    Tfrmtahakkuk(yt::db::Transaction& transaction, int member, TahakkukContext context,
                 QWidget* parent = nullptr);
    ~Tfrmtahakkuk() override;

    // The window for the card holder AktifKartSira names; nullptr (and a warning) for none.
    static Tfrmtahakkuk* create(yt::db::Transaction& transaction, const QString& aktifKartSira,
                                TahakkukContext context);

    void TekTahakkukYap();
    void TopluTahakkukYap();
    // Asks, then deletes this member's statement lines and totals row.
    void Temizle();
    void CariHesapEkstresi();
    void OdemePlaniEkstresi();
    void IhtarIkazYazisi();
    void SmsGonder();
    void CariHesapMail();
    void IhtarIkazMail();
    void OdemePlaniMail();

    // The reports as their commands show them; no page when there is nothing to print.
    yt::report::PreparedReport prepareStatement();
    yt::report::PreparedReport preparePlan();
    yt::report::PreparedReport prepareLetter();

    // The accrual date typed in "Tahakkuk Tarihi" (refused with its message when it is no date).
    QDate accrualDate() const;
    void setAccrualDate(const QDate& date);
    // The member's total (DURUM.TOPLAM), 0 without a totals row.
    double toplam() const { return m_toplam; }
    int member() const { return m_member; }

    yt::db::Dataset& lines() const { return *m_lines; }
    yt::ui::CommandRegistry& commands() const { return *m_commands; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void addCommands();
    void setUpGrid();
    void runOne(const QDate& accrualDate);
    void reopen();
    void mail(yt::finance::AccrualReports::MailedReport kind, const yt::report::PreparedReport& report);
    QString operatorColumn(const QString& column) const;
    // The report of a template over the window's datasets, its foot memos set to the values given.
    yt::report::PreparedReport prepare(const QString& templatePath,
                                       const QList<std::pair<QString, yt::sys::Decimal>>& foot);

    std::unique_ptr<Ui::TahakkukForm> m_ui;
    yt::db::Transaction& m_transaction;
    int m_member;
    TahakkukContext m_context;
    std::unique_ptr<yt::finance::AccrualStore> m_store;
    yt::db::Dataset* m_card;  // child named "IBKART"
    yt::db::Dataset* m_lines; // child named "IBTAHAKKUK"
    yt::ui::CommandRegistry* m_commands;
    yt::ui::BarManager* m_bars;
    yt::app::RegisteredName m_name;
    double m_toplam = 0;
    bool m_shown = false;
};

extern Tfrmtahakkuk* frmtahakkuk;
