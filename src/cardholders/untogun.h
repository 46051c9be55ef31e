#pragma once

#include "platform/app/modalwindow.h"
#include "platform/ui/definitiontable.h"

#include <memory>

namespace Ui
{
class OgunForm;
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

// "Öğün Tanım": the meals with their hours, prices and group. "Güncelle" saves the meal and pushes its
// hours into every date-range entitlement of that meal. The meals are open from the window's creation;
// rows are posted without a commit, as in every definition window.
class Tfrmoguntanim : public yt::app::ModalWindow
{
    Q_OBJECT
public:
    explicit Tfrmoguntanim(yt::db::Transaction& transaction, QWidget* parent = nullptr);
    ~Tfrmoguntanim() override;

    void Yeni();
    void Kaydet();
    void Guncelle();
    void Sil();

    yt::db::Dataset& meals() const { return *m_meals; }
    yt::ui::CommandRegistry& commands() const { return *m_commands; }

private:
    void addCommands();
    void setUpGrid();

    std::unique_ptr<Ui::OgunForm> m_ui;
    std::unique_ptr<yt::db::Dataset> m_meals;
    yt::ui::DefinitionTable m_table;
    yt::ui::DatasetBinding* m_binding;
    yt::ui::CommandRegistry* m_commands;
    yt::ui::BarManager* m_bars;
};

extern Tfrmoguntanim* frmoguntanim;
