#pragma once

#include "shell/cihaztipi.h"

#include <QHash>
#include <QMainWindow>

#include <functional>
#include <memory>

class QLabel;
class PassageView;
struct AnaKomut;
namespace yt::db
{
class Dataset;
class EventListener;
} // namespace yt::db
namespace yt::app
{
class ErrorCollector;
}
namespace yt::passage
{
class PassagePolling;
}
namespace yt::ui
{
class BarManager;
class CommandRegistry;
} // namespace yt::ui
namespace yt::passage
{
class BalanceFields;
class MealTicketPrinter;
} // namespace yt::passage

// The main window: the bar "Ana Menü" with every command, the start-up after the login and the
// operator choice, the refresh of the passages on a client when the database reports a change, and
// closing, which ends the program through the ending service (with the hard commit).
class Tfrmmain : public QMainWindow
{
    Q_OBJECT
public:
    explicit Tfrmmain(QWidget* parent = nullptr);
    ~Tfrmmain() override;

    static QString caption();
    static QString headingPrefix() { return QStringLiteral("QOLVINE YEMEKHANE TAKİP PROGRAMI - "); }

    // The statement that gives credit rows without a last valid date one.
    static QString refStatement();

    // Runs a command of the bar manager as a click would (its launch steps).
    void runCommand(const QString& id);
    // The device-type step after a command, on the first terminal row.
    void CihazTipiBelirle(CihazTipiVariant variant);

    // The start-up after the first show: the login, then the operator's data.
    void startUp();

    // Routines of the shell that commands without a window run ("YedekAl"); a command whose routine is
    // not registered stays disabled.
    using Routine = std::function<void()>;
    static void registerRoutine(const QString& name, Routine routine);

    yt::ui::CommandRegistry& commands() const { return *m_commands; }
    yt::ui::BarManager& bars() const { return *m_bars; }
    yt::db::Dataset* IBkoop = nullptr;
    yt::db::Dataset* IBBAGLAN = nullptr;
    yt::db::Dataset* IBISLEM = nullptr;
    yt::db::Dataset* IBKISI = nullptr;
    // The terminals' SDK instances, the connection pass and the 500 ms polling timer.
    yt::passage::PassagePolling& polling() const { return *m_polling; }
    QLabel* baslikEtiketi() const { return m_heading; }
    QLabel* unvanEtiketi() const { return m_title; }

    // The passage screen: its grid, photo and fields, the balance fields and the meal ticket the engines use.
    PassageView& passageScreen() const { return *m_passageView; }
    yt::passage::BalanceFields& balancePanel() const;
    yt::passage::MealTicketPrinter& ticketPrinter() const;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildLayout();
    void buildCommands();
    void launch(const AnaKomut& komut);
    void openOperatorData(yt::app::ErrorCollector& steps);
    void cihazTipiBelirle(CihazTipiVariant variant, int row);
    void createPolling();
    void kayitDegisti();

    yt::ui::CommandRegistry* m_commands;
    yt::ui::BarManager* m_bars;
    yt::db::EventListener* m_events = nullptr;
    std::unique_ptr<yt::passage::PassagePolling> m_polling;
    QLabel* m_heading = nullptr;
    QLabel* m_title = nullptr;
    PassageView* m_passageView = nullptr;
    bool m_shown = false;
};

extern Tfrmmain* frmmain;
