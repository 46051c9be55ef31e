#pragma once

#include "platform/app/accessguard.h"
#include "platform/app/modalwindow.h"
#include "platform/terminal/sbxpc.h"

#include <memory>

namespace Ui
{
class AktarForm;
}
namespace yt::cardholders
{
struct FullImportColumns;
}
namespace yt::db
{
class Transaction;
}
namespace yt::ui
{
class BarManager;
class CommandRegistry;
} // namespace yt::ui

// "Data Alma Modülü": card holders from thirteen pasted columns, their cards registered on every
// terminal, and three update commands on the listed persons ("200", "Miktar Güncelle", "Grup
// Güncelle", in the bar manager but on no bar). The access code is asked while the window is
// created; a wrong one ends the program.
class Tfrmaktar : public yt::app::ModalWindow
{
    Q_OBJECT
public:
    // koopId: KOOPID of the card holders created (the active operator's code).
    Tfrmaktar(yt::db::Transaction& transaction, const QString& koopId, QWidget* parent = nullptr,
              const yt::app::AccessGuard& guard = yt::app::AccessGuard());
    ~Tfrmaktar() override;

    // False when the access code was refused (the program is ending; the window is not to be shown).
    bool isAdmitted() const { return m_admitted; }
    // "Veri Aktarımı Başlat"; the window stays open.
    void VeriAktarimiBaslat();
    void Guncelle200();
    void MiktarGuncelle();
    void GrupGuncelle();
    // The boxes in the order of the window, from "Adı" to "Kart Seri No".
    void setColumnTexts(const QStringList& texts);
    yt::ui::CommandRegistry& commands() const { return *m_commands; }

    SBXPC SBXPC1;

private:
    yt::cardholders::FullImportColumns columns() const;
    template <typename Work> void update(Work&& work);

    std::unique_ptr<Ui::AktarForm> m_ui;
    yt::db::Transaction& m_transaction;
    QString m_koopId;
    yt::ui::CommandRegistry* m_commands;
    yt::ui::BarManager* m_bars;
    bool m_admitted = false;
};

extern Tfrmaktar* frmaktar;
