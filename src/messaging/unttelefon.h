#pragma once

#include "platform/app/modalwindow.h"
#include "platform/ui/definitiontable.h"

#include <memory>

namespace Ui
{
class TelefonForm;
}
namespace yt::db
{
class Dataset;
class Transaction;
} // namespace yt::db
namespace yt::ui
{
class BarManager;
class CommandRegistry;
class DatasetBinding;
} // namespace yt::ui

// "Telefon Görüşmesi": the calls of one kind (incoming or outgoing), kept as ISLEM rows told apart by
// ISLEMAD. A double click on the member list puts the member into the call; "Bilgileri Kaydet" stores the
// call and commits with retaining; "Telefon Listesi" prints the calls.
class Tfrmtelefon : public yt::app::ModalWindow
{
    Q_OBJECT
public:
    // islemAd, islemTip: the kind and direction of the calls (dm->IslemAd, dm->IslemTip).
    Tfrmtelefon(yt::db::Transaction& transaction, const QString& islemAd, const QString& islemTip,
                QWidget* parent = nullptr);
    ~Tfrmtelefon() override;

    void Yeni();
    // The member of a row of the member list into the call.
    void UyeSec(int memberRow);
    void BilgileriKaydet();
    void UyeKaydiniSil();
    void TelefonListesi();

    yt::db::Dataset& calls() const { return *m_calls; }
    yt::db::Dataset& members() const { return *m_members; }
    yt::ui::CommandRegistry& commands() const { return *m_commands; }

private:
    void addCommands();
    void setUpGrids();
    void fillUsers();

    std::unique_ptr<Ui::TelefonForm> m_ui;
    yt::db::Transaction& m_transaction;
    QString m_islemAd;
    QString m_islemTip;
    std::unique_ptr<yt::db::Dataset> m_calls;
    std::unique_ptr<yt::db::Dataset> m_members;
    yt::ui::DefinitionTable m_table;
    yt::ui::DatasetBinding* m_binding;
    yt::ui::CommandRegistry* m_commands;
    yt::ui::BarManager* m_bars;
};

extern Tfrmtelefon* frmtelefon;
