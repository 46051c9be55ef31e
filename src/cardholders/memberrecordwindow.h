#pragma once

#include "cardholders/memberentries.h"
#include "platform/app/modalwindow.h"
#include "platform/ui/definitiontable.h"

#include <QStringList>

namespace yt::db
{
class Dataset;
class Transaction;
} // namespace yt::db
namespace yt::ui
{
class BarManager;
class CommandRegistry;
} // namespace yt::ui
namespace yt::cardholders
{
class MemberPanel;
}

// What the training and diet windows share: the member's rows (a dataset child named by the kind,
// "IBANTREMAN" or "IBBESLENME"), the member page, and the bar "Ana Menü" with the move, new, save
// and delete commands, the window's own commands and "Çıkış". On first show the member's rows and
// the member are opened; a member without rows gets a new one.
class MemberRecordWindow : public yt::app::ModalWindow
{
    Q_OBJECT
public:
    ~MemberRecordWindow() override;

    void IlkKayit();
    void OncekiKayit();
    void SonrakiKayit();
    void SonKayit();
    void YeniKayit();
    void Kaydet();
    void Sil();

    int member() const { return m_member; }
    yt::db::Dataset& entries() const { return *m_rows; }
    yt::ui::CommandRegistry& commands() const { return *m_commands; }

protected:
    MemberRecordWindow(yt::db::Transaction& transaction, int member,
                       const yt::cardholders::MemberEntryKind& kind, const QString& datasetName,
                       QWidget* parent);

    // Builds the bar "Ana Menü": the shared commands with the window's own ids before "Çıkış".
    void addBar(const QString& windowId, const QStringList& ownIds);
    // Shows a stored template over the window's datasets and dm.IBKOOP in the preview.
    void preview(const QString& templatePath);
    // The member page of the window's form.
    void setMemberPanel(yt::cardholders::MemberPanel* panel) { m_panel = panel; }

    void showEvent(QShowEvent* event) override;

    yt::db::Transaction& m_transaction;
    yt::ui::CommandRegistry* m_commands;

private:
    int m_member;
    yt::db::Dataset* m_rows;
    yt::cardholders::MemberEntries m_entries;
    yt::ui::DefinitionTable m_moves;
    yt::cardholders::MemberPanel* m_panel = nullptr;
    yt::ui::BarManager* m_bars = nullptr;
    bool m_shown = false;
};
