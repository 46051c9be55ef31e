#include "shell/programstart.h"

#include "platform/app/appearance.h"
#include "platform/app/ending.h"
#include "platform/app/errorbox.h"
#include "platform/app/launcher.h"
#include "platform/app/workstation.h"
#include "platform/app/workstationsettingsdialog.h"
#include "platform/db/dberror.h"
#include "platform/db/terminationsignal.h"
#include "platform/report/printservice.h"
#include "platform/sys/workstationsettings.h"
#include "platform/terminal/terminaloptions.h"
#include "platform/ui/barlayout.h"
#include "shell/dmpas.h"
#include "shell/main.h"

#include <QApplication>
#include <QFileInfo>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <exception>

std::optional<yt::sys::WorkstationSettings::Item>
settingToCorrect(const yt::sys::WorkstationSettings& settings, const std::exception& failure)
{
    using Item = yt::sys::WorkstationSettings::Item;
    if (!QFileInfo(settings.dataRoot()).isDir())
        return Item::DataRoot;
    constexpr long kLoginRefused = 335544472; // isc_login: user name and password not defined
    if (const auto* db = dynamic_cast<const yt::db::DbError*>(&failure); db && db->gdsCode() == kLoginRefused)
        return Item::DbPassword;
    return std::nullopt;
}

std::unique_ptr<Tdm> openDataModule(yt::sys::WorkstationSettings& settings)
{
    for (;;) {
        std::optional<yt::sys::WorkstationSettings::Item> correct;
        try {
            return std::make_unique<Tdm>(settings);
        } catch (const std::exception& error) {
            yt::app::ErrorBox::show(error);
            correct = settingToCorrect(settings, error);
        }
        if (!correct)
            return nullptr;
        yt::app::WorkstationSettingsDialog dialog(settings, {*correct});
        if (yt::app::Launcher::exec(dialog) != QDialog::Accepted)
            return nullptr;
    }
}

namespace
{

// Every terminal control created from now on writes names in the workstation's code page.
void applyTerminalSettings(const yt::sys::WorkstationSettings& settings)
{
    yt::terminal::TerminalOptions options = yt::terminal::TerminalOptions::defaults();
    const QString codePage = settings.terminalCodePage();
    if (!codePage.isEmpty())
        options.nameCodePage = codePage.toLatin1();
    yt::terminal::TerminalOptions::setDefaults(options);
}

} // namespace

int runProgram()
{
    auto* app = qApp;
    yt::app::installAppearance(*app);
    yt::sys::WorkstationSettings& settings = yt::app::workstation();
    if (!yt::app::ensureWorkstationSettings(settings))
        return 1;
    applyTerminalSettings(settings);
    yt::report::PrintService::removeLeftoverPrints();
    // Bars customised by the operator are kept for this workstation.
    static yt::ui::WorkstationBarLayouts barLayouts(settings.path());
    yt::ui::BarLayoutStore::setDefaultStore(&barLayouts);

    std::unique_ptr<Tdm> dataModule = openDataModule(settings);
    if (!dataModule)
        return 1;
    yt::app::Ending::setHardCommit([] {
        if (dm)
            dm->hardCommit();
    });
    // Stopped by the session or the system: end as "Çıkış" does, with the commit.
    static std::atomic<bool> terminated{false};
    yt::db::setTerminationHandler([app] {
        terminated = true;
        QMetaObject::invokeMethod(
            app, [] { yt::app::Ending::end(); }, Qt::QueuedConnection);
    });

    std::unique_ptr<Tfrmmain> mainWindow;
    const bool built = yt::app::ErrorBox::guard([&mainWindow] {
        mainWindow = std::make_unique<Tfrmmain>();
        mainWindow->show();
    });
    if (!built) {
        // The database's message is shown; the program ends as after "Çıkış".
        mainWindow.reset();
        yt::app::Ending::end();
        yt::db::setTerminationHandler({});
        return 1;
    }
    const int result = QApplication::exec();
    if (terminated) {
        // The work is committed. After the database client has been asked to shut down, detaching can
        // hang inside the client; the process leaves without it, as after any other end of a process.
        std::fflush(nullptr);
        std::_Exit(result);
    }
    yt::db::setTerminationHandler({});
    mainWindow.reset();
    dataModule.reset();
    return result;
}
