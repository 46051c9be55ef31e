#pragma once

#include "platform/app/modalwindow.h"
#include "platform/app/nameregistry.h"
#include "platform/terminal/czkem.h"
#include "platform/terminal/sbxpc.h"

#include <QString>

#include <memory>

namespace Ui
{
class KartForm;
}
namespace yt::db
{
class Dataset;
class Transaction;
} // namespace yt::db
namespace yt::sys
{
class PathMapper;
}
namespace yt::cardholders
{
struct MemberHandOver;
}
namespace yt::ui
{
class BarManager;
class CommandRegistry;
class DatasetBinding;
class DataGrid;
class DefinitionCombo;
class DefinitionTable;
} // namespace yt::ui
class QLineEdit;
class QLayout;

// What the record window takes from the data module: the chosen operator and where photos are.
struct KartContext {
    QString aktifKoopKodu;                      // AktifKoopKodu
    const yt::sys::PathMapper* paths = nullptr; // photos; none: no photo is shown
};

// "Personel Kayıt Ekranı": the card holders with their personal data and classification, meal
// entitlements by date range and by weekly plan, credits, money loads, passage history and balance, and
// the writing of a card holder's card to the terminals. Every command commit-retains the shared
// transaction before and after its work; "Dağıt" commits it fully.
class Tfrmkart : public yt::app::ModalWindow
{
    Q_OBJECT
public:
    Tfrmkart(yt::db::Transaction& transaction, KartContext context, QWidget* parent = nullptr);
    ~Tfrmkart() override;

    // The main bar.
    void Yeni();
    void BilgileriKaydet();
    void KayitSil();
    void KayitArama();
    // The card on the terminals.
    void Tanimla();
    void Iptal();
    // "Fiş Yazdır": the balance slip, printed at once.
    void FisYazdir();
    // "Daire Bilgi Kartı İngilizce": the card holder's English card in the preview.
    void DaireBilgiKarti();
    // The detail pages.
    void HakedisYeni();
    void HakedisKaydet();
    void HakedisSil();
    void Dagit();
    void Guncelle();
    void HaftalikYeni();
    void HaftalikKaydet();
    void HaftalikSil();
    void KontorYeni();
    void KontorKaydet();
    void KontorSil();
    void ParaYeni();
    void ParaKaydet();
    void ParaSil();
    // A double-click on a meal of the meal lists: copied into the current entitlement.
    void ogunSecildi(int mealRow);
    void haftalikOgunSecildi(int mealRow);

    yt::db::Dataset& cards() const { return *m_cards; }
    yt::db::Dataset& entitlements() const { return *m_entitlements; }
    yt::db::Dataset& weekly() const { return *m_weekly; }
    yt::db::Dataset& credits() const { return *m_credits; }
    yt::db::Dataset& loads() const { return *m_loads; }
    yt::db::Dataset& passages() const { return *m_passages; }
    yt::db::Dataset& meals() const { return *m_meals; }
    yt::ui::CommandRegistry& commands() const { return *m_commands; }
    yt::ui::BarManager& bars() const { return *m_bars; }
    QLineEdit* searchBox() const;
    QLineEdit* kartNoBox() const;
    QLineEdit* cardNumberBox() const;                // "Kart No Tanım"
    QString balanceText(const QString& which) const; // "Yuklenen", "Harcanan", "Kalan"
    QString nameLabel() const;
    CZKEM& zk() { return CZKEM1; }
    SBXPC& smackBio() { return SBXPC10; }

private:
    void setUpEditors();
    void bindFields();
    void setUpGrids();
    void addCommands();
    void placePageBar(QLayout* bar, const QStringList& ids);
    void openAll();
    void reloadPickList(yt::ui::DefinitionCombo* combo, const QString& table);
    void openDefinitionWindow(const QString& table);
    void cardHolderChanged();
    void filterDetails(double key);
    void showBalance(double key);
    void showPhoto();
    void searchTyped(const QString& text);
    void kartNoLeft();
    double currentKey() const;
    // The current card holder as the member commands hand it over (key 0 when there is none).
    yt::cardholders::MemberHandOver currentMember() const;
    QVariant typedKartNo() const;
    bool hasCardHolder() const;
    void postPending(yt::db::Dataset& dataset);
    void postCardHolder();
    void newDetailRow(yt::db::Dataset& dataset, const QVariantMap& values, bool atEnd);
    void saveDetail(yt::db::Dataset& dataset);
    void removeDetail(yt::ui::DefinitionTable& table);
    void copyMeal(yt::db::Dataset& target, int mealRow, bool withExit);
    void commitRetaining();

    yt::db::Transaction& m_transaction;
    KartContext m_context;
    std::unique_ptr<Ui::KartForm> m_ui;
    std::unique_ptr<yt::db::Dataset> m_cards, m_entitlements, m_weekly, m_credits, m_loads, m_passages,
        m_meals;
    std::unique_ptr<yt::ui::DefinitionTable> m_cardTable, m_entitlementTable, m_weeklyTable, m_creditTable,
        m_loadTable;
    yt::ui::DatasetBinding* m_binding;
    yt::ui::CommandRegistry* m_commands;
    yt::ui::BarManager* m_bars;
    CZKEM CZKEM1;
    SBXPC SBXPC10;
    yt::app::RegisteredName m_name;
    double m_shownKey = -1;
};

extern Tfrmkart* frmkart;
