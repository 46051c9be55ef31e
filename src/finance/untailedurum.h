#pragma once

#include "platform/app/modalwindow.h"

#include <memory>

namespace Ui
{
class AileDurumForm;
}
namespace yt::db
{
class Dataset;
class Transaction;
} // namespace yt::db
namespace yt::finance
{
struct FamilySearchFields;
enum class FamilySearchOrder;
} // namespace yt::finance
namespace yt::report
{
class PreparedReport;
}
namespace yt::ui
{
class BarManager;
class CommandRegistry;
} // namespace yt::ui

// "Aile Bilgi Ekranı": the family members of every member, joined to their member, narrowed by the
// filters ("Filtrele") or all of them ("Hepsi"), and listed ("Rapor", "ÜYE BİLGİLERİ LİSTESİ"). The
// template addresses the rows as "IBAILEDURUM".
class Tfrmailedurum : public yt::app::ModalWindow
{
    Q_OBJECT
public:
    explicit Tfrmailedurum(yt::db::Transaction& transaction, QWidget* parent = nullptr);
    ~Tfrmailedurum() override;

    void Filtrele();
    void Hepsi();
    void Rapor();
    // The list "Rapor" shows: the filtered rows; no page when none is found.
    yt::report::PreparedReport prepareReport();
    yt::finance::FamilySearchFields fields() const;

    yt::db::Dataset& rows() const { return *m_rows; }
    yt::ui::CommandRegistry& commands() const { return *m_commands; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showRows(const yt::finance::FamilySearchFields& fields, yt::finance::FamilySearchOrder order);

    std::unique_ptr<Ui::AileDurumForm> m_ui;
    yt::db::Dataset* m_rows;
    yt::ui::CommandRegistry* m_commands;
    yt::ui::BarManager* m_bars;
    bool m_shown = false;
};

extern Tfrmailedurum* frmailedurum;
