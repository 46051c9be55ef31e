#pragma once

#include "cardholders/bulkmealgrant.h"
#include "cardholders/filterboxes.h"
#include "platform/app/modalwindow.h"

#include <memory>

namespace Ui
{
class TaksitForm;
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

// "Toplu Yemek Hakkı Ver": gives one meal for a date range to the card holders the filters select,
// then closes. The finance windows open the same window as their instalment dialog; it hands them
// nothing back.
class Tfrmtaksit : public yt::app::ModalWindow
{
    Q_OBJECT
public:
    explicit Tfrmtaksit(yt::db::Transaction& transaction, QWidget* parent = nullptr);
    ~Tfrmtaksit() override;

    // "İşlemi Başlat".
    void IslemiBaslat();
    // What the fields say now.
    yt::cardholders::DateRangeGrantRequest request() const;

    yt::ui::CommandRegistry& commands() const { return *m_commands; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::TaksitForm> m_ui;
    yt::db::Transaction& m_transaction;
    yt::cardholders::FilterBoxes m_filters;
    yt::ui::CommandRegistry* m_commands;
    yt::ui::BarManager* m_bars;
    bool m_shown = false;
};

extern Tfrmtaksit* frmtaksit;
