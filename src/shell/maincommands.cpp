/*
 * Holds the command table of the main window as data: one row for each command, the menus that
 * group them and the bar that shows them. build() assembles the rows through a small chained
 * builder, and the menus of the three report lists take their ids from the same functions that
 * give build() its rows. Tables are built on first use and then stay unchanged, so references and
 * pointers into them remain valid. The lookups work by id text: anaKomut() finds a row,
 * calisanKomut() swaps an alias for the row it stands for, and cubuktaDurur() walks from the bar
 * through the menus.
 */
#include "shell/maincommands.h"

#include "shell/financewindows.h"

#include <QHash>
#include <QSet>

namespace
{

// Builds one row of the command table.
class K
{
public:
    // The id and the window name are read as Latin-1, so they must stay plain ASCII; captions come
    // as QString because they hold Turkish letters outside Latin-1. Without a third argument the
    // window name is empty, as in rows that carry a routine, an alias, an address or the closing
    // flag instead.
    K(const char* id, const QString& caption, const char* pencere = "")
    {
        c.id = QString::fromLatin1(id);
        c.caption = caption;
        c.pencere = QString::fromLatin1(pencere);
    }
    // A, B, C and the setters below return the builder itself, so calls can be chained within one
    // statement. Each chain starts on a temporary that dies at the end of that statement: copy the
    // result into an AnaKomut or the list, and never keep the returned reference.
    K& A() { return variant(CihazTipiVariant::A); }
    K& B() { return variant(CihazTipiVariant::B); }
    K& C() { return variant(CihazTipiVariant::C); }
    K& pause()
    {
        c.duraklat = true;
        return *this;
    }
    // The number has meaning only together with the window of the row. Type 1, for example, is
    // PersonelListesi in Tfrmraporfihrist, PersonelBazindaGecis in Tfrmraporgecis and GunlukToplam
    // in Tfrmdetaygecisrapor.
    K& rapor(int tipi)
    {
        c.raporTipi = tipi;
        return *this;
    }
    // Replaces the whole statement list instead of adding to it, so a row that needs several
    // statements must pass them in one call, in the order wanted.
    K& hazirla(const QStringList& statements)
    {
        c.hazirlik = statements;
        return *this;
    }
    // Sets both texts together, since rows that share a window can differ by them: GelenTelefon
    // and ArananTelefon both open Tfrmtelefon, one with the type "Giriş", the other with "Çıkış".
    K& islem(const QString& ad, const QString& tip)
    {
        c.islemAd = ad;
        c.islemTip = tip;
        return *this;
    }
    K& yenile()
    {
        c.islemYenile = true;
        return *this;
    }
    K& sert()
    {
        c.sertCommit = true;
        return *this;
    }
    K& koop()
    {
        c.koopYenile = true;
        return *this;
    }
    K& rutin(const char* name)
    {
        c.rutin = QString::fromLatin1(name);
        return *this;
    }
    // Makes the row an alias: it keeps its own id and caption, while calisanKomut() supplies the
    // row with the given id. The target is stored as text and looked up later, so it may come
    // before or after the alias in the table, and a misspelt id is not noticed while building.
    K& gibi(const char* id)
    {
        c.gibi = QString::fromLatin1(id);
        return *this;
    }
    K& smackBio()
    {
        c.smackBioKapat = true;
        return *this;
    }
    K& listeBasa()
    {
        c.cihazListesiBasa = true;
        return *this;
    }
    K& kapat()
    {
        c.kapat = true;
        return *this;
    }
    K& islevsiz()
    {
        c.islevsiz = true;
        return *this;
    }
    K& adres(const QString& url)
    {
        c.adres = url;
        return *this;
    }
    K& kategori(const QString& name)
    {
        c.kategori = name;
        return *this;
    }
    // The implicit conversion is what lets a chain go straight into "list <<". It hands out a
    // copy, so the row outlives the temporary builder.
    operator AnaKomut() const { return c; }

private:
    // A row has a single variant: with two of A, B and C in one chain, the last call wins. A row
    // that calls none keeps the default of AnaKomut.
    K& variant(CihazTipiVariant v)
    {
        c.cihazTipi = v;
        return *this;
    }
    // Setters only overwrite their own fields, so their order in a chain is not recorded:
    // .A().sert() and .sert().A() give the same row.
    AnaKomut c;
};

// These strings are constructed during program start-up, and build() copies them into the rows.
// The first call of anaKomutlar() must therefore not come from the initializer of a global in
// another source file, where they might still be unconstructed.
const QString kTempGunluk = QStringLiteral("DELETE FROM TEMPGUNLUK");
const QString kCommit = QStringLiteral("COMMIT");
const QString kDurum = QStringLiteral("DELETE FROM DURUM");

// The report lists that open Tfrmraporfihrist, Tfrmraporgecis and Tfrmdetaygecisrapor, with their RaporTipi.
struct Rapor {
    // Must be ASCII and unique among all commands, because it becomes both the command id and the
    // entry in the menu.
    const char* id;
    QString caption;
    int tipi;
};

// The order here is the order in the menu. A report added to one of these three lists gets its
// command row and its menu entry at once, as build() and anaMenuler() both read the list.
QList<Rapor> tanimListeleri()
{
    return {{"PersonelListesi", QStringLiteral("Personel Listesi"), 1},
            {"PersonelTelefonListesi", QStringLiteral("Personel Telefon Listesi"), 2},
            {"PersonelSirketListesi", QStringLiteral("Personel Şirket Listesi"), 3},
            {"PersonelDepartmanListesi", QStringLiteral("Personel Departman Listesi"), 4},
            {"PersonelBolumListesi", QStringLiteral("Personel Bölüm Listesi"), 5},
            {"PersonelGrupListesi", QStringLiteral("Personel Grup Listesi"), 6}};
}

QList<Rapor> gecisListeleri()
{
    return {{"GunlukGecis", QStringLiteral("Günlük Personel Geçiş Listesi"), 0},
            {"PersonelBazindaGecis", QStringLiteral("Personel Bazında Geçiş Listesi"), 1},
            {"SirketBazindaGecis", QStringLiteral("Şirket Bazında Personel Geçiş Listesi"), 2},
            {"DepartmanBazindaGecis", QStringLiteral("Departman Bazında Personel Geçiş Listesi"), 3},
            {"BolumBazindaGecis", QStringLiteral("Bölüm Bazında Personel Geçiş Listesi"), 4},
            {"GrupBazindaGecis", QStringLiteral("Grup Bazında Personel Geçiş Listesi"), 5},
            {"YemekHakkiDurum", QStringLiteral("Personel Yemek Hakkı Durum Listesi"), 6},
            {"BakiyesiAzalan", QStringLiteral("Kartın Bakiyesi Azalan Personel Listesi"), 7},
            {"ParaYuklenen", QStringLiteral("Para Yüklenen Personel Listesi"), 8},
            {"GirisCikis", QStringLiteral("Personel Giriş-Çıkış Listesi"), 10}};
}

// The numbers are not positions: the daily company list has type 7 but stands third, so that it
// follows the other daily lists. Reordering the entries changes the menu only, while changing a
// number changes the report type passed on.
QList<Rapor> toplamListeler()
{
    return {
        {"GunlukToplam", QStringLiteral("Günlük Toplam Personel Geçiş Listelesi"), 1},
        {"DepartmanGunlukToplam", QStringLiteral("Departman Bazında Günlük Toplam Personel Geçiş Listelesi"),
         2},
        {"SirketGunlukToplam", QStringLiteral("Şirket Bazında Günlük Toplam Personel Geçiş Listelesi"), 7},
        {"AylikToplam", QStringLiteral("Aylık Toplam Personel Geçiş Listelesi"), 3},
        {"DepartmanAylikToplam", QStringLiteral("Departman Bazında Aylık Toplam Personel Geçiş Listelesi"),
         4},
        {"SirketAylikToplam", QStringLiteral("Şirket Bazında Aylık Toplam Personel Geçiş Listelesi"), 8},
        {"TarihDepartmanAylikToplam",
         QStringLiteral("Tarih Bazlı Departman Bazında Aylık Toplam Personel Geçiş Listelesi"), 5},
        {"TarihAylikToplam", QStringLiteral("Tarih Bazında Aylık Toplam Personel Geçiş Listelesi"), 6},
        {"TarihGrupAylikToplam",
         QStringLiteral("Tarih Bazlı Grubuna Göre Aylık Toplam Personel Geçiş Listelesi"), 10},
        {"TarihSirketGrupAylikToplam",
         QStringLiteral("Tarih Bazlı Şirketine ve Grubuna Göre Aylık Toplam Personel Geçiş Listelesi"), 11},
        {"OgunGrupTarihSirketAylikToplam",
         QStringLiteral("Öğün Grup Bazlı Tarih ve Şirketine Göre Aylık Toplam Personel Geçiş Listelesi"),
         15}};
}

// Converts the ids the same way the constructor of K does, so the menu entries match the command
// ids exactly.
QStringList ids(const QList<Rapor>& raporlar)
{
    QStringList out;
    for (const Rapor& r : raporlar)
        out << QString::fromLatin1(r.id);
    return out;
}

// Runs once, from anaKomutlar(). Ids must be unique over all rows, those of financeCommands()
// included: the index of anaKomut() keeps the last row of a repeated id and the earlier one can no
// longer be found by it.
QList<AnaKomut> build()
{
    QList<AnaKomut> list;
    list << K("PersonelKayit", QStringLiteral("Personel Kayıt İşlemi"), "Tfrmkart")
         << K("PersonelHareketGiris", QStringLiteral("Personel Hareket Giriş"), "Tfrmperhareket")
                .islem(QStringLiteral("Üye Giriş Çıkış İşlemi"), QStringLiteral("Çıkış"))
                .yenile()
                .A()
         << K("TopluYemekHakki", QStringLiteral("Toplu Yemek Hakkı Ver"), "Tfrmtaksit").A()
         << K("GunBazindaTopluYemekHakki", QStringLiteral("Gün Bazında Toplu Yemek Hakkı Ver"), "Tfrmtaksit2")
                .A()
         << K("TopluKontor", QStringLiteral("Toplu Kontör Ver"), "Tfrmkontorver").A()
         << K("CihazBaglantiTanimi", QStringLiteral("Cihaz Bağlantı Tanımı"), "Tfrmayar")
                .B()
                .sert()
                .listeBasa()
         << K("TopluSms", QStringLiteral("Toplu Sms Gönder"), "Tfrmtoplusms").A();
    for (const Rapor& r : tanimListeleri())
        list << K(r.id, r.caption, "Tfrmraporfihrist").rapor(r.tipi).A();
    // A named builder is used here because two of the types need a preparation of their own.
    // PersonelBazindaGecis (type 1) gets a COMMIT, GirisCikis (type 10) clears DURUM, and the
    // others get no statement.
    for (const Rapor& r : gecisListeleri()) {
        K k(r.id, r.caption, "Tfrmraporgecis");
        k.pause().rapor(r.tipi).A();
        if (r.tipi == 1)
            k.hazirla({kCommit});
        if (r.tipi == 10)
            k.hazirla({kDurum});
        list << k;
    }
    // Every total report gets the same two statements, with the delete from TEMPGUNLUK listed
    // before the COMMIT. The order matters, since a COMMIT placed first would not cover the
    // delete.
    for (const Rapor& r : toplamListeler())
        list << K(r.id, r.caption, "Tfrmdetaygecisrapor")
                    .pause()
                    .hazirla({kTempGunluk, kCommit})
                    .rapor(r.tipi)
                    .A();
    list << K("PersonelBazindaToplamYemek", QStringLiteral("Personel Bazında Alınan Toplam Yemek Listesi"),
              "Tfrmraporgecis")
                .rapor(8)
                .A();

    // "Genel Tanımlar"
    list << K("YemekhaneFirmaTanimi", QStringLiteral("Yemekhane Firma Tanımı"), "Tfrmkoop").koop().A()
         << K("KullaniciTanimi", QStringLiteral("Kullanıcı Tanımı"), "Tfrmpersonel")
         << K("YedekAlmaIslemi", QStringLiteral("Yedek Alma İşlemi")).rutin("YedekAlmaIslemi")
         << K("SirketTanimi", QStringLiteral("Şirket Tanımı"), "Tfrmsirkettanim").A()
         << K("DepartmanTanimi", QStringLiteral("Departman Tanımı"), "Tfrmdepartmantanim").A()
         << K("BolumTanimi", QStringLiteral("Bölüm Tanımı"), "Tfrmbolumtanim").A()
         << K("GrupTanimi", QStringLiteral("Grup Tanımı"), "Tfrmgruptanim").A()
         << K("OgunTanimi", QStringLiteral("Öğün Tanımı"), "Tfrmoguntanim").A().sert()
         << K("SmsHesapTanim", QStringLiteral("Sms Hesap Tanım"), "Tfrmsmshesaptanim").B()
         << K("SqlEkrani", QStringLiteral("Sql Ekranı"), "Tfrmsql").yenile()
         << K("YedekAl", QStringLiteral("Yedek Al")).rutin("YedekAl").B()
         << K("IndexDuzelt", QStringLiteral("İndex Düzelt")).rutin("IndexDuzelt")
         << K("AktarimModuluPenceresi", QStringLiteral("Aktarım Modülü"), "Tfrmaktarim").A()
         << K("GelmeyenKonturDus", QStringLiteral("Gelmeyen Personelden Kontür Düş"))
                .rutin("GelmeyenKonturDus")
         << K("KucukHarfBuyukHarf", QStringLiteral("Küçük Harf Büyük Harf")).rutin("KucukHarfBuyukHarf")
         << K("TxtIleEsitle", QStringLiteral("Txt ile Verileri Eşitle")).rutin("TxtIleEsitle").yenile()
         << K("TipiVerileriniEsitle", QStringLiteral("Tipi Verilerini Eşitle")).rutin("TipiVerileriniEsitle");

    // "Aktarım Modülü": the terminal user tools.
    list
        << K("CihazdanCihaza", QStringLiteral("Bir Cihazdan Diğer Cihaza Bilgi Aktar"), "Tfrmveriaktar")
               .pause()
               .smackBio()
               .A()
        << K("ProgramCihazEsitle", QStringLiteral("Programdaki Bilgileri Cihaz İle Eşitleme Modülü"),
             "Tfrmbilgiesitle")
               .pause()
               .A()
        << K("CihazdanProgramaAktar", QStringLiteral("Cihazdaki Bilgileri Programa Aktarma Modülü"),
             "Tfrmbilgigetir")
               .pause()
               .A()
        << K("CihazPersonelSil", QStringLiteral("Cihazdaki Personel Bilgisini Sil"), "Tfrmbilgisil")
               .pause()
               .smackBio()
               .C()
        << K("ExceldenPersonel", QStringLiteral("Excel 'den Personel Bilgileri Alma Modülü"), "Tfrmaktar").C()
        << K("CihazYoneticiKaldir", QStringLiteral("Cihazdaki Yöneticiyi Kaldır"), "Tfrmyoneticikaldir")
               .pause()
               .smackBio()
               .C()
        << K("CihazTumunuSil", QStringLiteral("Cihazdaki Tüm Bilgileri Sil"), "Tfrmtumbilgisil")
               .pause()
               .smackBio()
               .C()
        << K("Cikis", QStringLiteral("Çıkış")).kapat();

    // In the bar manager, on no bar.
    list << K("PersonelKayitBuyuk", QStringLiteral("Personel Kayıt İşlemi")).gibi("PersonelKayit")
         << K("TopluYemekHakkiBuyuk", QStringLiteral("Toplu Yemek Hakkı Ver")).gibi("TopluYemekHakki")
         << K("TopluYemekHakki2", QStringLiteral("Toplu Yemek Hakkı Ver")).gibi("TopluYemekHakki")
         << K("YemekhaneGirisIslemi", QStringLiteral("Yemekhane Giriş İşlemi")).gibi("PersonelHareketGiris")
         << K("TopluSMSGonder", QStringLiteral("Toplu SMS Gönder")).gibi("TopluSms")
         << K("CihazBaglantiAyarlari", QStringLiteral("Cihaz Bağlantı Ayarları")).gibi("CihazBaglantiTanimi")
         << K("CihazdanProgramaAktar2", QStringLiteral("Cihazdaki Bilgileri Programa Aktarma Modülü"))
                .gibi("CihazdanProgramaAktar")
         << K("UyeligiBitenlereSms", QStringLiteral("Üyeliği Bitenlere SMS Gönder"), "Tfrmsmsdogum")
                .pause()
                .B()
         << K("TopluEMailGonder", QStringLiteral("Toplu E-Mail Gönder"), "Tfrmmailsend").A()
         << K("TopluMailGonder", QStringLiteral("Toplu Mail Gönder")).gibi("TopluEMailGonder")
         << K("TarihDepartmanAylikToplam2",
              QStringLiteral("Tarih Bazlı Departman Bazında Aylık Toplam Personel Geçiş Listelesi"),
              "Tfrmdetaygecisrapor")
                .rapor(6)
                .hazirla({kTempGunluk})
                .A()
         << K("VideoAnlatim", QStringLiteral("Video Anlatım"))
                .adres(QStringLiteral("https://www.qolvine.example/video"));
    // Commands that have an id and a caption but no window, routine or alias; the loop below marks
    // each one with islevsiz(). The ids stay const char* because the constructor of K expects
    // that.
    const QList<QPair<const char*, QString>> idle{
        {"PersonelKanGrubuListesi", QStringLiteral("Personel Kan Grubu Listesi")},
        {"PersonelYemekHakkiListesi", QStringLiteral("Personel Yemek Hakkı Listesi")},
        {"PersonelHakedisListesi", QStringLiteral("Personel Hakediş Listesi")},
        {"PersonelHareketGirisBuyuk", QStringLiteral("Personel Hareket Giriş")},
        {"TopluKontorHakkiVer", QStringLiteral("Toplu Kontör Hakkı Ver")},
        {"DepartmanGunlukToplam2",
         QStringLiteral("Departman Bazında Günlük Toplam Personel Geçiş Listelesi")},
        {"DepartmanHaftalikToplam",
         QStringLiteral("Departman Bazında Haftalık Toplam Personel Geçiş Listelesi")},
        {"DepartmanAylikToplam2", QStringLiteral("Departman Bazında Aylık Toplam Personel Geçiş Listelesi")},
        {"HicYemekYemeyenler", QStringLiteral("Hiç Yemek Yemeğenlerin Listesi")},
        {"AktarimModuluListe", QStringLiteral("Aktarım Modülü")},
        {"NewButton1", QStringLiteral("New Button")},
        {"NewButton2", QStringLiteral("New Button")}};
    for (const auto& [id, caption] : idle)
        list << K(id, caption).islevsiz();

    // Windows that only routines of the main window open.
    list << K("FirmaBilgileri", QStringLiteral("Firma Bilgileri"), "Tfrmfirma").kategori(genelKategori());
    // These rows name their category themselves. They appear in no menu and not on the bar, so
    // cubuktaDurur() answers false for them.
    list << K("RandevuTanim", QStringLiteral("Randevu Tanım İşlemi"), "TStylesMainForm")
                .kategori(mesajlasmaKategori())
         << K("RandevuSorgu", QStringLiteral("Randevu Sorgu"), "Tfrmrandevusorgu")
                .kategori(mesajlasmaKategori())
         << K("GelenTelefon", QStringLiteral("Gelen Telefon Görüşmesi"), "Tfrmtelefon")
                .islem(QStringLiteral("Gelen Telefon Görüşmesi"), QStringLiteral("Giriş"))
                .kategori(mesajlasmaKategori())
         << K("ArananTelefon", QStringLiteral("Aranan Telefon Görüşmesi"), "Tfrmtelefon")
                .islem(QStringLiteral("Aranan Telefon Görüşmesi"), QStringLiteral("Çıkış"))
                .kategori(mesajlasmaKategori());
    // Windows of the member finance that only routines open: on no bar, in a category of their own.
    list << financeCommands();
    return list;
}

} // namespace

// The category names are functions that make their text on each call, so unlike the constants at
// the top they do not depend on the order in which globals are constructed.
QString cubuksuzKategori()
{
    return QStringLiteral("Diğer");
}

QString genelKategori()
{
    return QStringLiteral("Genel");
}

QString mesajlasmaKategori()
{
    return QStringLiteral("Mesajlaşma ve İletişim");
}

QString finansKategori()
{
    return QStringLiteral("Finans ve Muhasebe");
}

// The static local is filled on the first call and never changes, which is why callers may keep
// references to its rows. financeCommands() runs while it is being filled and must not call
// anaKomutlar() or anaKomut(), as re-entering the initialization of a static is undefined
// behaviour.
const QList<AnaKomut>& anaKomutlar()
{
    static const QList<AnaKomut> list = build();
    return list;
}

// An item is the id of a command or of another menu: mnuRaporlar holds three submenus and one
// command. Items are plain text and are not checked here against the command table. Apart from the
// three report lists they are written by hand, so a new command in such a menu needs a row in
// build() and an entry here.
const QList<AnaMenu>& anaMenuler()
{
    static const QList<AnaMenu> menus{
        {QStringLiteral("mnuTopluYemekHakki"),
         QStringLiteral("Toplu Yemek Hakkı Ver"),
         {QStringLiteral("TopluYemekHakki"), QStringLiteral("GunBazindaTopluYemekHakki")}},
        {QStringLiteral("mnuTanimListeleri"), QStringLiteral("Personel Tanım Listeleri"),
         ids(tanimListeleri())},
        {QStringLiteral("mnuGecisListeleri"), QStringLiteral("Personel Yemek Geçiş Listeleri"),
         ids(gecisListeleri())},
        {QStringLiteral("mnuToplamListeler"), QStringLiteral("Personel Toplam Yemek Geçiş Listeleri"),
         ids(toplamListeler())},
        {QStringLiteral("mnuRaporlar"),
         QStringLiteral("Raporlar{Dökümler}"),
         {QStringLiteral("mnuTanimListeleri"), QStringLiteral("mnuGecisListeleri"),
          QStringLiteral("mnuToplamListeler"), QStringLiteral("PersonelBazindaToplamYemek")}},
        {QStringLiteral("mnuGenelTanimlar"),
         QStringLiteral("Genel Tanımlar"),
         {QStringLiteral("YemekhaneFirmaTanimi"), QStringLiteral("KullaniciTanimi"),
          QStringLiteral("YedekAlmaIslemi"), QStringLiteral("SirketTanimi"),
          QStringLiteral("DepartmanTanimi"), QStringLiteral("BolumTanimi"), QStringLiteral("GrupTanimi"),
          QStringLiteral("OgunTanimi"), QStringLiteral("CihazBaglantiTanimi"),
          QStringLiteral("SmsHesapTanim"), QStringLiteral("SqlEkrani"), QStringLiteral("YedekAl"),
          QStringLiteral("IndexDuzelt"), QStringLiteral("AktarimModuluPenceresi"),
          QStringLiteral("GelmeyenKonturDus"), QStringLiteral("KucukHarfBuyukHarf"),
          QStringLiteral("TxtIleEsitle"), QStringLiteral("TipiVerileriniEsitle")}},
        {QStringLiteral("mnuAktarim"),
         QStringLiteral("Aktarım Modülü"),
         {QStringLiteral("CihazdanCihaza"), QStringLiteral("ProgramCihazEsitle"),
          QStringLiteral("CihazdanProgramaAktar"), QStringLiteral("CihazPersonelSil"),
          QStringLiteral("ExceldenPersonel"), QStringLiteral("CihazYoneticiKaldir"),
          QStringLiteral("CihazTumunuSil")}},
        // On no bar.
        {QStringLiteral("mnuSmsMailGonder"),
         QStringLiteral("Sms-Mail Gönder"),
         {QStringLiteral("TopluMailGonder")}},
        {QStringLiteral("mnuIslemler"), QStringLiteral("İşlemler"), {}},
        {QStringLiteral("mnuNewSubItem"), QStringLiteral("New SubItem"), {}},
        {QStringLiteral("mnuParaYuklemeRaporlari"), QStringLiteral("Personel Para Yükleme Raporları"), {}},
    };
    return menus;
}

// Mixes command ids and menu ids, from left to right as listed. It is also the starting point of
// cubuktaDurur(), so removing a menu here takes everything reachable only through it off the bar.
const QStringList& anaMenuCubugu()
{
    static const QStringList bar{
        QStringLiteral("PersonelKayit"),       QStringLiteral("PersonelHareketGiris"),
        QStringLiteral("mnuTopluYemekHakki"),  QStringLiteral("TopluKontor"),
        QStringLiteral("CihazBaglantiTanimi"), QStringLiteral("TopluSms"),
        QStringLiteral("mnuRaporlar"),         QStringLiteral("mnuGenelTanimlar"),
        QStringLiteral("mnuAktarim"),          QStringLiteral("Cikis")};
    return bar;
}

// Returns null for an unknown id, and also for a menu id such as "mnuRaporlar", because only
// commands are indexed. The match is case-sensitive. The pointer refers into the static table, so
// the caller must not delete it.
const AnaKomut* anaKomut(const QString& id)
{
    // Maps each id to its position, built once on the first lookup. Positions stay right because
    // the table never changes afterwards.
    static const QHash<QString, int> index = [] {
        QHash<QString, int> map;
        for (int i = 0; i < anaKomutlar().size(); ++i)
            map.insert(anaKomutlar().at(i).id, i);
        return map;
    }();
    const auto it = index.constFind(id);
    return it == index.cend() ? nullptr : &anaKomutlar().at(*it);
}

// True for commands and menus that can be reached from the bar, directly or through nested menus.
// An alias is judged by its own id: PersonelKayitBuyuk gives false although PersonelKayit is on
// the bar.
bool cubuktaDurur(const QString& id)
{
    static const QSet<QString> onBar = [] {
        QSet<QString> ids;
        QStringList pending = anaMenuCubugu();
        // Works through a queue. "mnuRaporlar", for example, is taken from the bar and appends its
        // four items; "mnuGecisListeleri" among them later appends its reports, so "GunlukGecis"
        // ends up in the set. A command matches no menu and appends nothing.
        while (!pending.isEmpty()) {
            const QString item = pending.takeFirst();
            // An item can turn up twice: CihazBaglantiTanimi is on the bar and also in
            // mnuGenelTanimlar. Skipping known items also keeps the loop finite if menus ever
            // contain each other.
            if (ids.contains(item))
                continue;
            ids.insert(item);
            for (const AnaMenu& menu : anaMenuler())
                if (menu.id == item)
                    pending << menu.items;
        }
        return ids;
    }();
    return onBar.contains(id);
}

// Gives the row whose steps should run. YemekhaneGirisIslemi, for example, has no window of its
// own and yields the row of PersonelHareketGiris with Tfrmperhareket. For a row that is no alias
// the argument itself is returned, so it must outlive the result; do not pass a temporary.
const AnaKomut& calisanKomut(const AnaKomut& komut)
{
    if (komut.gibi.isEmpty())
        return komut;
    // Follows one step only, so an alias must name a row that is not an alias itself. If the
    // target does not exist, the alias row comes back unchanged, with its empty window name.
    const AnaKomut* target = anaKomut(komut.gibi);
    return target ? *target : komut;
}
