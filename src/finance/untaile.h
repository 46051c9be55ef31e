#pragma once

#include "platform/app/modalwindow.h"
#include "platform/app/nameregistry.h"

#include <memory>

namespace Ui
{
class AileForm;
}
namespace yt::db
{
class Dataset;
class Transaction;
} // namespace yt::db
namespace yt::finance
{
class FamilyMembers;
class PictureMenu;
} // namespace yt::finance
namespace yt::report
{
class PreparedReport;
}
namespace yt::ui
{
class BarManager;
class CommandRegistry;
class DatasetBinding;
} // namespace yt::ui

// "Aile Bilgileri": the family members (AILE) of the card holder whose key BelgeKartSira holds, each with
// a picture, and the forms "Aile Bilgi Formu" and "Aile Detay Formu". Rows are posted without a commit:
// they last with the next commit of the shared transaction. Templates address the window as "frmaile",
// the member's stored family rows as "IBAILELISTE" and the member's card as "IBUYE".
class Tfrmaile : public yt::app::ModalWindow
{
    Q_OBJECT
public:
    Tfrmaile(yt::db::Transaction& transaction, int member, QWidget* parent = nullptr);
    ~Tfrmaile() override;

    // The window for the card holder BelgeKartSira names; for an unset or non-numeric key, or a key no
    // card holder has, it says so and returns nullptr (no window opens).
    static Tfrmaile* create(yt::db::Transaction& transaction, const QString& belgeKartSira);

    void IlkKayit();
    void OncekiKayit();
    void SonrakiKayit();
    void SonKayit();
    void YeniKayit();
    void Kaydet();
    void Sil();
    void AileBilgiFormu();
    void AileDetayFormu();
    // The forms as the commands show them.
    yt::report::PreparedReport prepareInformationForm();
    yt::report::PreparedReport prepareDetailForm();

    int member() const { return m_member; }
    yt::db::Dataset& family() const { return *m_rows; }
    yt::ui::CommandRegistry& commands() const { return *m_commands; }
    yt::finance::PictureMenu& picture() const { return *m_picture; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void addCommands();
    void setUpGrid();
    void takeTypedValues();
    void postTyped();
    yt::db::Dataset* formRows(const QString& name, const QString& select);
    void openFamilyList();

    std::unique_ptr<Ui::AileForm> m_ui;
    yt::db::Transaction& m_transaction;
    int m_member;
    yt::db::Dataset* m_rows; // child named "IBAILE"
    std::unique_ptr<yt::finance::FamilyMembers> m_steps;
    yt::ui::DatasetBinding* m_binding;
    yt::finance::PictureMenu* m_picture;
    yt::ui::CommandRegistry* m_commands;
    yt::ui::BarManager* m_bars;
    yt::app::RegisteredName m_name;
    bool m_shown = false;
};

extern Tfrmaile* frmaile;
