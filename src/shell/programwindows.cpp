/*
 * Connects the program's window class names to the code that builds them, so that commands can
 * open a window by name. Registration only stores creators; each window is built later, from the
 * transaction, hand-over fields and settings that dm holds at that moment. The opener must
 * therefore fill the fields first and open the window afterwards. The card-holder record takes the
 * same path through two callbacks set here, which fill dm's fields and launch the window it asks
 * for.
 */
#include "cardholders/cardholderdata.h"
#include "cardholders/memberwindows.h"
#include "cardholders/untaktar.h"
#include "cardholders/untaktarim.h"
#include "cardholders/untantreman.h"
#include "cardholders/untayar.h"
#include "cardholders/untbaggrup.h"
#include "cardholders/untbelge.h"
#include "cardholders/untbeslenme.h"
#include "cardholders/untbilgiesitle.h"
#include "cardholders/untbilgigetir.h"
#include "cardholders/untbilgisil.h"
#include "cardholders/untbolumtanim.h"
#include "cardholders/untdepartman.h"
#include "cardholders/untgruptanim.h"
#include "cardholders/untkart.h"
#include "cardholders/untkartarama.h"
#include "cardholders/untkontorver.h"
#include "cardholders/untogun.h"
#include "cardholders/untraporfishrist.h"
#include "cardholders/untsirkettanim.h"
#include "cardholders/unttaksit.h"
#include "cardholders/unttaksit2.h"
#include "cardholders/unttumbilgisil.h"
#include "cardholders/untveriaktar.h"
#include "cardholders/untyoneticikaldir.h"
#include "messaging/stylesmainform.h"
#include "messaging/untrandevusorgu.h"
#include "passage/untdetaygecisrapor.h"
#include "passage/untesitle.h"
#include "passage/untperhareket.h"
#include "passage/untraporgecis.h"
#include "platform/app/launcher.h"
#include "platform/app/workstation.h"
#include "platform/db/dataset.h"
#include "platform/sys/pathmapper.h"
#include "platform/sys/workstationsettings.h"
#include "shell/desktopcentre.h"
#include "shell/dmpas.h"
#include "shell/financewindows.h"
#include "shell/messagingwindows.h"
#include "shell/servicecommands.h"
#include "shell/untclient.h"
#include "shell/untfirma.h"
#include "shell/untkoop.h"
#include "shell/untpersonel.h"
#include "shell/windowfactory.h"

#include <QCoreApplication>

namespace
{

// Offers a window unless one is registered under its name already (a test may have put its own there).
void offer(const QString& className, WindowFactory::Create create)
{
    // The first registration of a name wins, so a replacement has to be registered before
    // registerProgramWindows() runs.
    if (!WindowFactory::has(className))
        WindowFactory::add(className, std::move(create));
}

// A window of another subsystem that works on the shared transaction.
template <typename Window> void addOnTr1(const QString& className)
{
    // The lambda captures nothing and looks up dm->Tr1 on each opening, so registering needs no
    // transaction but opening does.
    offer(className, [] { return new Window(*dm->Tr1); });
}

// The workstation's paths, for the windows that read photos and the passage log.
const yt::sys::PathMapper& programPaths()
{
    // Built on the first call and kept until the program ends, because windows are given its
    // address or a reference to it. The two roots are read once; a later change of the settings
    // does not reach this object.
    static const yt::sys::PathMapper paths(yt::app::workstation().dataRoot(),
                                           yt::app::workstation().backupRoot());
    return paths;
}

// A column of the settings record.
QString settingsColumn(const QString& column)
{
    return dm->settingsColumn(column);
}

// The hand-over fields a command of the card-holder record fills before its window opens.
void handOverMember(const yt::cardholders::MemberCommand& command,
                    const yt::cardholders::MemberHandOver& holder)
{
    using F = yt::cardholders::MemberHandOverFields;
    // The hand-over fields hold the key as text, though the record supplies it as a number.
    const QString key = yt::cardholders::keyText(holder.key);
    // Each command fills just the fields its window reads; the other fields of dm keep their
    // earlier values. The switch has no default, so a new kind of hand-over needs its own case
    // here.
    switch (command.handOver) {
    // A report command passes on its report type and not the card holder's key.
    case F::RaporTipi:
        dm->RaporTipi = command.raporTipi;
        return;
    case F::BelgeKartSira:
        dm->BelgeKartSira = key;
        return;
    case F::AktifKartSira:
        dm->AktifKartSira = key;
        return;
    // Beside the key, this case supplies the phone number and name that the creator of Tfrmteksms
    // reads from dm.
    case F::AktifKartSiraSms:
        dm->AktifKartSira = key;
        dm->SmsTel = holder.ceptel;
        dm->SmsAd = holder.adi;
        dm->SmsSoyad = holder.soyadi;
        return;
    }
}

// A command of the card-holder record: its hand-over fields, then its window, modally.
void openMemberWindow(const yt::cardholders::MemberCommand& command,
                      const yt::cardholders::MemberHandOver& holder)
{
    // The hand-over is a separate step before the window is created, because the creators read
    // dm's fields while they build the window. Creating the window earlier would give it the
    // previous card holder's values. The references to command and holder stay valid, as the
    // launch is modal and ends before this function returns.
    yt::app::Launch().handOver([&] { handOverMember(command, holder); }).run([&]() -> QDialog* {
        QDialog* window = WindowFactory::create(command.window);
        // The factory may return no window, so the pointer is checked before centring.
        if (window && command.centred)
            centreOnDesktop(window);
        return window;
    });
}

// The picture of the settings record (its LOGO).
QByteArray settingsPicture()
{
    // The settings dataset is opened on demand and left open for later readers.
    if (!dm->IBKOOP->isOpen())
        dm->IBKOOP->open();
    // A negative current row means that there is no record to read, and the picture is then empty.
    return dm->IBKOOP->currentRow() >= 0 ? dm->IBKOOP->value(QStringLiteral("LOGO")).toByteArray()
                                         : QByteArray();
}

} // namespace

// The order of the offers matters only when two use the same name, since the earlier one stays.
// Nothing here builds a window, so hand-over fields that are still empty do no harm at this point.
void registerProgramWindows()
{
    offer(QStringLiteral("Tfrmclient"), [] { return new Tfrmclient(); });
    offer(QStringLiteral("Tfrmkoop"), [] { return new Tfrmkoop(yt::app::workstation()); });
    offer(QStringLiteral("Tfrmpersonel"), [] { return new Tfrmpersonel(); });
    addOnTr1<Tfrmayar>(QStringLiteral("Tfrmayar"));
    addOnTr1<Tfrmcihazgrup>(QStringLiteral("Tfrmcihazgrup"));
    addOnTr1<Tfrmkontorver>(QStringLiteral("Tfrmkontorver"));
    addOnTr1<Tfrmoguntanim>(QStringLiteral("Tfrmoguntanim"));
    addOnTr1<Tfrmsirkettanim>(QStringLiteral("Tfrmsirkettanim"));
    addOnTr1<Tfrmdepartmantanim>(QStringLiteral("Tfrmdepartmantanim"));
    addOnTr1<Tfrmbolumtanim>(QStringLiteral("Tfrmbolumtanim"));
    addOnTr1<Tfrmgruptanim>(QStringLiteral("Tfrmgruptanim"));
    addOnTr1<Tfrmtaksit>(QStringLiteral("Tfrmtaksit"));
    addOnTr1<Tfrmtaksit2>(QStringLiteral("Tfrmtaksit2"));
    addOnTr1<Tfrmbilgisil>(QStringLiteral("Tfrmbilgisil"));
    addOnTr1<Tfrmtumbilgisil>(QStringLiteral("Tfrmtumbilgisil"));
    addOnTr1<Tfrmyoneticikaldir>(QStringLiteral("Tfrmyoneticikaldir"));
    addOnTr1<Tfrmbilgiesitle>(QStringLiteral("Tfrmbilgiesitle"));
    addOnTr1<Tfrmveriaktar>(QStringLiteral("Tfrmveriaktar"));
    // The AktifKoopKodu passed on is the one in force when the window opens, not the one at
    // registration.
    offer(QStringLiteral("Tfrmbilgigetir"), [] { return new Tfrmbilgigetir(*dm->Tr1, dm->AktifKoopKodu); });
    offer(QStringLiteral("Tfrmaktarim"), [] { return new Tfrmaktarim(*dm->Tr1, dm->AktifKoopKodu); });
    offer(QStringLiteral("Tfrmaktar"), [] { return new Tfrmaktar(*dm->Tr1, dm->AktifKoopKodu); });

    // One class serves several reports: RaporTipi has to be set before the launch, as the
    // constructor receives it here.
    offer(QStringLiteral("Tfrmraporfihrist"), [] { return new Tfrmraporfihrist(*dm->Tr1, dm->RaporTipi); });
    offer(QStringLiteral("Tfrmraporgecis"), [] { return new Tfrmraporgecis(*dm->Tr1, dm->RaporTipi); });
    offer(QStringLiteral("Tfrmdetaygecisrapor"),
          [] { return new Tfrmdetaygecisrapor(*dm->Tr1, dm->RaporTipi); });

    // KartAra has no window to take a transaction from, so it asks this source. Unlike the
    // creators, the source allows for a missing dm and then returns null.
    setKartAraTransactionSource([] { return dm ? dm->Tr1 : nullptr; });
    offer(QStringLiteral("Tfrmkart"), [] {
        // The context carries a pointer to the paths, which is why programPaths() returns a static
        // object and not a temporary.
        return new Tfrmkart(*dm->Tr1, KartContext{dm->AktifKoopKodu, &programPaths()});
    });
    offer(QStringLiteral("Tfrmperhareket"), [] {
        // The window receives the shell's services as functions: reading a settings column,
        // looking up a card with KartAra (its result converted to double) and opening the
        // single-SMS window. It can use them without accessing dm itself.
        return new Tfrmperhareket(*dm->Tr1, programPaths(),
                                  {dm->IslemAd, settingsColumn, [](int key) { return double(KartAra(key)); },
                                   [](const QString& tel, const QString& ad) {
                                       // Capturing tel and ad by reference works because the
                                       // hand-over runs inside this call, before the modal window
                                       // opens.
                                       openSingleSms([&] {
                                           dm->SmsAd = ad;
                                           dm->SmsBorc = -1;
                                           dm->SmsTel = tel;
                                       });
                                   }});
    });
    offer(QStringLiteral("TFrmesitle"), [] { return new TFrmesitle(*dm->Tr1, programPaths()); });

    // The windows the card-holder record opens for its card holder (AktifKartSira, BelgeKartSira).
    offer(QStringLiteral("Tfrmantreman"),
          [] { return new Tfrmantreman(*dm->Tr1, dm->AktifKartSira.toInt()); });
    // The key is stored as text and converted here: "7" becomes 7, and a text that is not a whole
    // number becomes 0.
    offer(QStringLiteral("Tfrmbeslenme"),
          [] { return new Tfrmbeslenme(*dm->Tr1, dm->AktifKartSira.toInt()); });
    // This window takes its key from BelgeKartSira, a field separate from AktifKartSira, and
    // receives it as text without conversion.
    offer(QStringLiteral("Tfrmbelge"), [] { return new Tfrmbelge(*dm->Tr1, dm->BelgeKartSira); });
    // The card-holder windows get the factory's check and the opening routine as function
    // pointers, so they can ask whether a window is registered and launch it without creating it
    // themselves.
    yt::cardholders::MemberWindows::set(&WindowFactory::has, &openMemberWindow);
    // The filling of the fields is also passed on alone, apart from the launch.
    yt::cardholders::MemberWindows::setHandOver(&handOverMember);
    // The picture is read on each opening, so a logo changed in the dataset meanwhile is picked
    // up; this may also open IBKOOP.
    offer(QStringLiteral("Tfrmfirma"), [] { return new Tfrmfirma(settingsPicture()); });
    registerMessagingWindows();
    registerFinanceWindows();

    offer(QStringLiteral("TStylesMainForm"), [] {
        // The text file is looked for beside the executable, whatever the current working
        // directory is.
        auto* window =
            new TStylesMainForm(*dm->Tr1, QCoreApplication::applicationDirPath() + QStringLiteral("/About.txt"));
        // This window is centred by its own creator, so it is centred whichever command opens it;
        // openMemberWindow centres only where the command asks for it.
        centreOnDesktop(window);
        return window;
    });
    addOnTr1<Tfrmrandevusorgu>(QStringLiteral("Tfrmrandevusorgu"));

    servicecommands::registerAll();
}
