/*
 * Keeps one table that ties each finance window's class name to a function that creates it and to
 * the main window's commands for it. registerFinanceWindows() puts the creators into
 * WindowFactory, and financeCommands() turns the commands into AnaKomut records that name their
 * window by class. Values reach a window through dm: the caller stores them there and the creator
 * reads them when it runs, so the hand-over has to come before the creation. Every window here
 * works on the shared transaction dm->Tr1, so dm must exist by the time one is opened.
 */
#include "shell/financewindows.h"

#include "finance/untaile.h"
#include "finance/untailedurum.h"
#include "finance/untay.h"
#include "finance/untayrilortak.h"
#include "finance/untbanka.h"
#include "finance/untbankadetay.h"
#include "finance/untbankarapor.h"
#include "finance/untborc.h"
#include "finance/untborcislemi.h"
#include "finance/untcari.h"
#include "finance/untcarigrup.h"
#include "finance/untcarirapor.h"
#include "finance/untcarsaf.h"
#include "finance/untdurum.h"
#include "finance/untgelirgruptanim.h"
#include "finance/untgenelgelir.h"
#include "finance/untgenelgelirekrani.h"
#include "finance/untgenelgider.h"
#include "finance/untgenelgiderekrani.h"
#include "finance/untgenelodeme.h"
#include "finance/untgidergruptanim.h"
#include "finance/unthesapdefteri.h"
#include "finance/unthesaptanim.h"
#include "finance/unthizliodeme.h"
#include "finance/untisletmedefteri.h"
#include "finance/untodeme.h"
#include "finance/untortakgerial.h"
#include "finance/untraporborc.h"
#include "finance/untraporihtarname.h"
#include "finance/untrapormakbuz.h"
#include "finance/untraporodeme.h"
#include "finance/untraportahakkuk.h"
#include "finance/unttahakkuk.h"
#include "finance/unttahakkukekrani.h"
#include "finance/unttahakkukmakbuzu.h"
#include "finance/unttoplualacak.h"
#include "finance/unttopluborclanma.h"
#include "finance/untturtanim.h"
#include "finance/untyildevir.h"
#include "platform/app/launcher.h"
#include "platform/app/workstation.h"
#include "platform/sys/workstationsettings.h"
#include "shell/desktopcentre.h"
#include "shell/dmpas.h"
#include "shell/messagingwindows.h"
#include "shell/windowfactory.h"

#include <optional>

namespace
{

// A command of the main window that opens a finance window; raporTipi is handed over in dm->RaporTipi,
// islemAd in dm->IslemAd, aktifKartSira in dm->AktifKartSira.
struct FinanceCommand {
    // Read with fromLatin1, so the id has to stay within Latin-1. The caption is a QString because
    // it holds Turkish letters such as "ş" that Latin-1 lacks.
    const char* id;
    QString caption;
    // The table fills these three by position, so a row that sets only a later one writes {} for
    // those before it. An empty value means that the command leaves the dm field as it was.
    std::optional<int> raporTipi;
    std::optional<QString> islemAd;
    std::optional<QString> aktifKartSira;
};

// One row of the table. A window with an empty command list is still offered by its class name,
// but adds nothing to financeCommands().
struct FinanceWindow {
    const char* className;
    // Runs at each opening and reads dm at that moment, not when the table is built.
    WindowFactory::Create create;
    QList<FinanceCommand> commands;
};

// The payment window's ties to the program: the hand-over fields and the windows it opens by name.
OdemeContext paymentWindowContext()
{
    OdemeContext context;
    context.aktifKoopKodu = dm->AktifKoopKodu;
    context.kullaniciKodu = dm->KullaniciKodu;
    // The receipt key is always overwritten, the report type only when one is given; otherwise
    // dm->RaporTipi keeps its last value. The creator of Tfrmrapormakbuz reads both, so this has
    // to be called before openWindow.
    context.handOver = [](std::optional<int> raporTipi, int makbuzKartId) {
        if (raporTipi)
            dm->RaporTipi = *raporTipi;
        dm->MakbuzKartId = makbuzKartId;
    };
    context.hasWindow = &WindowFactory::has;
    // The creator is looked up at the moment of the call, so the payment window needs to know only
    // the class name.
    context.openWindow = [](const QString& window) { yt::app::Launch().run(WindowFactory::creator(window)); };
    return context;
}

// A window shown centred on the desktop.
QDialog* centred(QDialog* window)
{
    // Returns its argument, so that it can wrap a `new` expression in the single return statement
    // of a creator.
    centreOnDesktop(window);
    return window;
}

// The bulk filter fields of dm, which the bulk windows show and change.
yt::finance::BulkSelection bulkSelection()
{
    // The values are given by position; storeBulkSelection() shows which dm field belongs to which
    // member.
    return {dm->TopluOzelKod, dm->TopluGrup, dm->TopluYapiAlani, dm->TopluNot2};
}

// The way back for bulkSelection(). Both bulk windows receive it as a callback, and since they
// also start from the same four dm fields, a filter stored by one is what the other shows when it
// is opened next.
void storeBulkSelection(const yt::finance::BulkSelection& selection)
{
    dm->TopluOzelKod = selection.membership;
    dm->TopluGrup = selection.programme;
    dm->TopluYapiAlani = selection.area;
    dm->TopluNot2 = selection.note;
}

// Built once, on the first call, and kept until the program ends, so references into it stay
// valid. The creators capture nothing and touch dm only when they run; building the list therefore
// does not need dm.
const QList<FinanceWindow>& financeWindows()
{
    // A row is class name, creator, commands; a command is id, caption, report type, IslemAd,
    // AktifKartSira. "UyeBazindaBorcListesi" carries 2, for example: the main window stores 2 in
    // dm->RaporTipi, then the creator passes that 2 to Tfrmraporborc. The order of the rows is
    // also the order of the commands in financeCommands().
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
        // Opened by "Tahakkuk İşlemi (Gecikme Faiz Hesabı)" of the card-holder record, which has handed over
        // the member's mobile number and name for the SMS.
        {"Tfrmtahakkuk",
         []() -> QDialog* {
             return Tfrmtahakkuk::create(*dm->Tr1, dm->AktifKartSira,
                                         {dm->AktifKoopKodu, [](double smsBorc) {
                                              // The amount is captured by value, so the inner
                                              // function has its own copy whenever openSingleSms
                                              // runs it.
                                              openSingleSms([smsBorc] { dm->SmsBorc = smsBorc; });
                                          }});
         },
         {}},
        // Opened by "Tahakkuk Makbuzu" of the payment window.
        {"Tfrmtahakkukmakbuzu",
         [] { return new Tfrmtahakkukmakbuzu(*dm->Tr1, dm->MakbuzKartId, dm->KullaniciKodu); },
         {}},
        {"Tfrmraportahakkuk",
         [] { return new Tfrmraportahakkuk(*dm->Tr1, dm->RaporTipi); },
         {{"BorcAlacakTahakkukListesi", "Borç Alacak Tahakkuk Listesi", 1},
          {"TahakkukDurumListesi", "Durum Listesi", 2},
          {"BorcluUyeListesi", "Borçlu Üye Listesi", 3},
          {"TahakkukDetayListesi", "Tahakkuk Detay Listesi", 4}}},
        {"Tfrmtahakkukekrani",
         [] {
             auto* window = new Tfrmtahakkukekrani(*dm->Tr1);
             centreOnDesktop(window);
             return window;
         },
         {{"TahakkukEkrani", "Borç Ödenen Tahakkuk Ekranı"}}},
        {"Tfrmdurum",
         [] {
             auto* window = new Tfrmdurum(*dm->Tr1);
             centreOnDesktop(window);
             return window;
         },
         {{"DurumEkrani", "Borç Ödenen Durum Ekranı"}}},
        {"Tfrmraporihtarname",
         [] { return new Tfrmraporihtarname(*dm->Tr1, dm->RaporTipi); },
         {{"IhtarIkazYazilari", "İhtar İkaz Yazıları", 1},
          {"IhtarYazilari", "İhtar Yazıları", 2},
          {"IhtarYazilari2", "İhtar Yazıları 2", 3}}},
        {"Tfrmay",
         [] { return new Tfrmay(*dm->Tr1, dm->AktifKoopKodu); },
         {{"AylaraGoreDurum", "Aylara Göre Durum Ekranı"}}},
        // Opened by "Aidat Ödeme Girişi" of the card-holder record.
        {"Tfrmodeme",
         []() -> QDialog* { return Tfrmodeme::create(*dm->Tr1, dm->AktifKartSira, paymentWindowContext()); },
         {}},
        // Opened by the receipt commands of the payment window.
        {"Tfrmrapormakbuz",
         [] {
             // The report type and the receipt key are the ones the payment window stored through
             // the handOver function of paymentWindowContext().
             return new Tfrmrapormakbuz(*dm->Tr1, dm->RaporTipi, dm->MakbuzKartId, dm->AktifKoopKodu,
                                        dm->KullaniciKodu);
         },
         {}},
        {"Tfrmraporodeme",
         [] { return new Tfrmraporodeme(*dm->Tr1, dm->RaporTipi, dm->AktifKoopKodu); },
         {{"AidatGelirlerRaporu", "Aidat Gelirler Raporu", 1}, {"UyeOdemeListesi", "Üye Ödeme Listesi", 2}}},
        {"Tfrmhizliodeme",
         [] { return new Tfrmhizliodeme(*dm->Tr1); },
         {{"HizliAidatOdeme", "Hızlı Aidat Ödeme İşlemi"}}},
        {"Tfrmbanka",
         [] {
             // The callback leaves the operation's name and the bank number in dm. The creator of
             // Tfrmbankadetay reads the first, the creator of Tfrmtoplualacak the second.
             return new Tfrmbanka(*dm->Tr1, [](const QString& islemAd, const QString& bankaNo) {
                 dm->IslemAd = islemAd;
                 dm->AktifBankaNo = bankaNo;
             });
         },
         {{"BankaIslemleri", "Banka İşlemleri"}}},
        {"Tfrmbankadetay",
         [] { return new Tfrmbankadetay(*dm->Tr1, dm->IslemAd); },
         {{"BankaParaGirisi", "Banka Hareketleri (Giriş)", {}, QStringLiteral("Giriş")},
          {"BankaParaCikisi", "Banka Hareketleri (Çıkış)", {}, QStringLiteral("Çıkış")}}},
        {"Tfrmbankarapor",
         [] { return new Tfrmbankarapor(*dm->Tr1, dm->RaporTipi); },
         {{"BankaHareketListesi", "Banka Hareket Listesi", 1},
          {"BankalarinListesi", "Bankaların Listesi", 2},
          {"UyeBazindaBankaHareketleri", "Üye Bazında Banka Hareketleri", 3},
          {"BankaDetayHareketListesi", "Banka Detay Hareket Listesi", 4},
          {"BankaBakiyeListesi", "Banka Bakiye Listesi", 5}}},
        // Opened by "Aile Bilgileri" of the card-holder record.
        {"Tfrmaile", []() -> QDialog* { return Tfrmaile::create(*dm->Tr1, dm->BelgeKartSira); }, {}},
        {"Tfrmailedurum",
         [] { return new Tfrmailedurum(*dm->Tr1); },
         {{"AileBilgiEkrani", "Aile Bilgi Ekranı"}}},
        {"Tfrmayrilortak",
         [] { return new Tfrmayrilortak(*dm->Tr1); },
         {{"AyrilanUyeBilgileri", "Ayrılan Üye Bilgileri"}}},
        {"Tfrmortakgerial", [] { return new Tfrmortakgerial(*dm->Tr1); }, {{"UyeGeriAlma", "Üye Geri Alma"}}},
        {"Tfrmcari", [] { return new Tfrmcari(*dm->Tr1); }, {{"FirmaKartTanimi", "Firma Kart Tanımı"}}},
        {"Tfrmcarirapor",
         [] { return new Tfrmcarirapor(*dm->Tr1, dm->RaporTipi); },
         {{"CariDetayKarti", "Cari Detay Kartı", 1},
          {"CariListesi", "Cari Listesi", 2},
          {"CariGrubunaGoreListe", "Cari Grubuna Göre Liste", 3},
          {"IleGoreCariListesi", "Bulunduğu İle Göre Cari Listesi", 4}}},
        {"Tfrmcarigrup", [] { return new Tfrmcarigrup(*dm->Tr1); }, {{"CariGrupTanim", "Cari Grup Tanım"}}},
        {"Tfrmtopluborclanma",
         [] {
             return new Tfrmtopluborclanma(*dm->Tr1, dm->AktifKoopKodu, bulkSelection(), &storeBulkSelection);
         },
         {{"TopluBorclandirma", "Toplu Borçlandırma İşlemi"}}},
        {"Tfrmtoplualacak",
         [] {
             auto* window =
                 new Tfrmtoplualacak(*dm->Tr1, dm->AktifKoopKodu, bulkSelection(), &storeBulkSelection);
             // The bank is not a constructor argument and has to be set before the window is
             // handed out. It is the number last stored in dm, and an empty text when none has
             // been stored since the start.
             window->setDistributionBank(dm->AktifBankaNo);
             return window;
         },
         {{"TopluOdeme", "Toplu Ödeme İşlemi"}}},
        // The entry windows of money that belongs to no member; the main window's routines hand over the key
        // "0", the card-holder record's "Genel Gelir Girişi" its card holder's (the window shows the
        // general incomes either way).
        {"Tfrmborc",
         [] { return centred(new Tfrmborc(*dm->Tr1, dm->AktifKoopKodu, dm->KullaniciAdSoyad)); },
         {{"GenelGiderMasrafGirisi", "Genel Gider Masraf Girişi", {}, {}, QStringLiteral("0")}}},
        {"Tfrmgenelodeme",
         [] { return centred(new Tfrmgenelodeme(*dm->Tr1, dm->AktifKoopKodu, dm->KullaniciAdSoyad)); },
         {{"GenelGelirlerinGirisi", "Genel Gelirlerin Girişi", {}, {}, QStringLiteral("0")}}},
        {"Tfrmgidergruptanim",
         [] { return new Tfrmgidergruptanim(*dm->Tr1); },
         {{"GiderGrupTanim", "Gider Grup Tanım"}}},
        {"Tfrmgelirgruptanim",
         [] { return new Tfrmgelirgruptanim(*dm->Tr1); },
         {{"GelirGrupTanim", "Gelir Grup Tanım"}}},
        {"TFrmgenelgider",
         [] { return new TFrmgenelgider(*dm->Tr1, dm->RaporTipi); },
         {{"GenelGiderlerinListesi", "Genel Giderlerin Listesi", 1},
          {"ToplamGenelGiderListesi", "Toplam Genel Gider Listesi", 2}}},
        {"Tfrmgenelgelir",
         [] { return new Tfrmgenelgelir(*dm->Tr1, dm->RaporTipi); },
         {{"GenelGelirlerinListesi", "Genel Gelirlerin Listesi", 1}}},
        {"Tfrmgenelgelirekrani",
         [] { return new Tfrmgenelgelirekrani(*dm->Tr1); },
         {{"GenelGelirEkrani", "Genel Gelir Ekranı"}}},
        {"Tfrmgenelgiderekrani",
         [] { return new Tfrmgenelgiderekrani(*dm->Tr1); },
         {{"GenelGiderEkrani", "Genel Gider Ekranı"}}},
        {"Tfrmisletmedefteri",
         [] { return new Tfrmisletmedefteri(*dm->Tr1, dm->AktifKoopKodu); },
         {{"IsletmeDefteri", "İşletme Defteri Hazırla", 1}}},
        {"Tfrmhesapdefteri",
         [] { return new Tfrmhesapdefteri(*dm->Tr1); },
         {{"HesapDefteri", "Gelir Gider Kasa Defteri", 1}}},
        {"Tfrmcarsaf", [] { return new Tfrmcarsaf(*dm->Tr1); }, {{"CarsafListe", "Çarşaf Liste Hazırla", 1}}},
        {"Tfrmyildevir",
         [] {
             // The interest rate comes from the settings record on the local main file, which
             // settingsColumn opens when it is closed; without a row the rate arrives as an empty
             // text.
             const yt::sys::WorkstationSettings& settings = yt::app::workstation();
             return new Tfrmyildevir(*dm->Tr1,
                                     {settings.dbPassword(), dm->settingsColumn(QStringLiteral("FAIZORANI")),
                                      settings.dataRoot(), yt::app::AccessGuard()});
         },
         {{"DonemSonuDevir", "Dönem Sonu Devir İşlemi"}}},
    };
    return windows;
}

} // namespace

// Has to run before the main window builds its commands, because a command is enabled only if its
// window is already registered then. The first registration of a name wins, so a second call
// changes nothing.
void registerFinanceWindows()
{
    for (const FinanceWindow& window : financeWindows()) {
        const QString className = QString::fromLatin1(window.className);
        // A test may have put a window of its own under the name.
        if (!WindowFactory::has(className))
            WindowFactory::add(className, window.create);
    }
}

// Flattens the table to one record for each command. The row of Tfrmbankarapor gives five records
// with the same window and the report types 1 to 5; the row of Tfrmborcislemi gives none.
QList<AnaKomut> financeCommands()
{
    QList<AnaKomut> commands;
    for (const FinanceWindow& window : financeWindows()) {
        for (const FinanceCommand& command : window.commands) {
            AnaKomut komut;
            komut.id = QString::fromLatin1(command.id);
            komut.caption = command.caption;
            komut.pencere = QString::fromLatin1(window.className);
            // The three optional values are copied with their empty state, which
            // Tfrmmain::launch() tests to decide which dm fields it overwrites.
            komut.raporTipi = command.raporTipi;
            komut.islemAd = command.islemAd;
            komut.aktifKartSira = command.aktifKartSira;
            // A category of its own is what makes Tfrmmain::buildCommands() treat the command as
            // one that stands on no bar.
            komut.kategori = finansKategori();
            commands.append(komut);
        }
    }
    return commands;
}
