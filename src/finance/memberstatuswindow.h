#pragma once

#include "platform/app/modalwindow.h"

#include <QString>

#include <memory>

namespace Ui
{
class UyeDurumForm;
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
class LookupEdit;
class NullableDateEdit;
} // namespace yt::ui

// What the leaving and re-admission windows share: "Üye No", picked from the drop-down list of all card
// holders ("Üye No", "Ünvanı", "Adı", "Soyadı"), never typed, so no number can name another member than
// the one picked; the read-only "Ünvanı" and "Adı Soyadı" of the picked member; the bar with "Tamam" (the
// window's step) and "Çıkış".
class MemberStatusWindow : public yt::app::ModalWindow
{
    Q_OBJECT
public:
    ~MemberStatusWindow() override;

    virtual void Tamam() = 0;

    // A row of the member list chosen (a double-click in the drop-down): its key becomes the member.
    void UyeSecildi(int listRow);
    // The picked member's key (KART.SIRA); 0 while none is picked.
    double member() const { return m_member; }
    QString memberName() const { return m_memberName; }
    QString memberNumber() const { return m_memberNumber; }

    yt::db::Dataset& members() const { return *m_members; }
    yt::ui::LookupEdit* memberPicker() const { return m_picker; }
    yt::ui::CommandRegistry& commands() const { return *m_commands; }

protected:
    MemberStatusWindow(yt::db::Transaction& transaction, const QString& windowId, const QString& caption,
                       QWidget* parent);
    yt::ui::NullableDateEdit* leavingDate() const;
    void hideLeavingDate();
    QWidget* nameBox() const;
    // Where the focus goes once a member is picked.
    virtual void memberPicked() {}

    yt::db::Transaction& m_transaction;

private:
    std::unique_ptr<Ui::UyeDurumForm> m_ui;
    yt::db::Dataset* m_members; // child named "IBUYELER"
    yt::ui::LookupEdit* m_picker;
    yt::ui::CommandRegistry* m_commands;
    yt::ui::BarManager* m_bars;
    double m_member = 0;
    QString m_memberNumber;
    QString m_memberName;
};
