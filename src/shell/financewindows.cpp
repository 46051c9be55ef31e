#include "shell/financewindows.h"

#include "finance/untborcislemi.h"
#include "finance/unthesaptanim.h"
#include "finance/untraporborc.h"
#include "finance/untturtanim.h"
#include "shell/dmpas.h"
#include "shell/windowfactory.h"

#include <optional>

namespace
{

// A command of the main window that opens a finance window; raporTipi is handed over in dm->RaporTipi.
struct FinanceCommand {
    const char* id;
    QString caption;
    std::optional<int> raporTipi;
};

struct FinanceWindow {
    const char* className;
    WindowFactory::Create create;
    QList<FinanceCommand> commands;
};

const QList<FinanceWindow>& financeWindows()
{
    static const QList<FinanceWindow> windows{
        {"Tfrmturtanim",
         [] { return new Tfrmturtanim(*dm->Tr1); },
         {{"OdemeTurTanimlari", "Ödeme Tür Tanımları"}}},
        {"Tfrmhesaptanim", [] { return new Tfrmhesaptanim(*dm->Tr1); }, {{"HesapTanim", "Hesap Tanım"}}},
        {"Tfrmraporborc",
         [] { return new Tfrmraporborc(*dm->Tr1, dm->RaporTipi); },
         {{"UyeBorcListesi", "Üye Borç Listesi", 1},
          {"UyeBazindaBorcListesi", "Üye Bazında Borç Listesi", 2}}},
        // Opened by "Üye Borç Girişi" of the card-holder record.
        {"Tfrmborcislemi",
         []() -> QDialog* { return Tfrmborcislemi::create(*dm->Tr1, dm->AktifKartSira, dm->AktifKoopKodu); },
         {}},
    };
    return windows;
}

} // namespace

void registerFinanceWindows()
{
    for (const FinanceWindow& window : financeWindows()) {
        const QString className = QString::fromLatin1(window.className);
        // A test may have put a window of its own under the name.
        if (!WindowFactory::has(className))
            WindowFactory::add(className, window.create);
    }
}

QList<AnaKomut> financeCommands()
{
    QList<AnaKomut> commands;
    for (const FinanceWindow& window : financeWindows()) {
        for (const FinanceCommand& command : window.commands) {
            AnaKomut komut;
            komut.id = QString::fromLatin1(command.id);
            komut.caption = command.caption;
            komut.pencere = QString::fromLatin1(window.className);
            komut.raporTipi = command.raporTipi;
            komut.kategori = finansKategori();
            commands.append(komut);
        }
    }
    return commands;
}
