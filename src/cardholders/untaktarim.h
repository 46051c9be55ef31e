#pragma once

#include "platform/app/accessguard.h"
#include "platform/app/modalwindow.h"
#include "platform/terminal/sbxpc.h"

#include <memory>

namespace Ui
{
class AktarimForm;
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

// "Aktarım Modülü": card holders from five pasted columns (registration number, department, card,
// first name, surname), their cards registered on every terminal. The access code is asked while
// the window is created; a wrong one ends the program.
class Tfrmaktarim : public yt::app::ModalWindow
{
    Q_OBJECT
public:
    // koopId: KOOPID of the card holders created (the active operator's code).
    Tfrmaktarim(yt::db::Transaction& transaction, const QString& koopId, QWidget* parent = nullptr,
                const yt::app::AccessGuard& guard = yt::app::AccessGuard());
    ~Tfrmaktarim() override;

    // False when the access code was refused (the program is ending; the window is not to be shown).
    bool isAdmitted() const { return m_admitted; }
    // "Veri Aktarımı Başlat"; the window closes itself once every line is stored.
    void VeriAktarimiBaslat();
    void setColumnTexts(const QString& sicilNo, const QString& departman, const QString& kartNo,
                        const QString& ad, const QString& soyad);
    yt::ui::CommandRegistry& commands() const { return *m_commands; }

    SBXPC SBXPC1;

private:
    std::unique_ptr<Ui::AktarimForm> m_ui;
    yt::db::Transaction& m_transaction;
    QString m_koopId;
    yt::ui::CommandRegistry* m_commands;
    yt::ui::BarManager* m_bars;
    bool m_admitted = false;
};

extern Tfrmaktarim* frmaktarim;
