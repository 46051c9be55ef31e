#pragma once

#include "shell/cihaztipi.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// One command of the main window's bar manager and the steps of its launch: pause polling, hand over
// fields of dm, preparation statements, the window (by class name) or a routine, and what runs after
// the window has closed.
struct AnaKomut {
    QString id;
    QString caption;
    QString pencere;                 // class of the window it opens; empty: none
    QString rutin;                   // a routine of the shell instead of a window ("YedekAl"); empty: none
    QString gibi;                    // id of the command whose handler it shares; empty: its own
    bool duraklat = false;           // AktifCihazTipi := CihazTipiBeklemede first
    std::optional<int> raporTipi;    // dm->RaporTipi
    std::optional<QString> islemAd;  // dm->IslemAd
    std::optional<QString> islemTip; // dm->IslemTip
    std::optional<QString> aktifKartSira;      // dm->AktifKartSira
    QStringList hazirlik;                      // statements run on Tr1 before the window opens
    bool smackBioKapat = false;                // close the SMACKBIO links 1 and 2 before the window
    bool islemYenile = false;                  // afterwards: refresh IBISLEM and go to its first row
    std::optional<CihazTipiVariant> cihazTipi; // afterwards: CihazTipiBelirle
    bool sertCommit = false;                   // afterwards: hard commit
    bool koopYenile = false;                   // afterwards: reopen dm->IBKOOP
    bool cihazListesiBasa = false;             // afterwards: the terminal list to its first row
    bool kapat = false;                        // closes the main window
    bool islevsiz = false;                     // stands in the bar manager and does nothing
    QString adres;                             // opens this address in the browser
    QString kategori; // on no bar, in this category of the bar manager (a window only routines open)
};

// A sub-menu of the bar: its id, caption and items (command or sub-menu ids), in order.
struct AnaMenu {
    QString id;
    QString caption;
    QStringList items;
};

// Every command of the main window's bar manager, in order.
const QList<AnaKomut>& anaKomutlar();
// The sub-menus, each after the sub-menus it contains.
const QList<AnaMenu>& anaMenuler();
// The items of the bar "Ana Menü", in order.
const QStringList& anaMenuCubugu();
// The command with the id; nullptr when none.
const AnaKomut* anaKomut(const QString& id);
// The command whose steps a command runs (itself, or the one it behaves as).
const AnaKomut& calisanKomut(const AnaKomut& komut);
// Whether a command or sub-menu stands on the bar "Ana Menü", directly or inside one of its sub-menus.
bool cubuktaDurur(const QString& id);

// Category of the commands that stand on no bar.
QString cubuksuzKategori();
// Category of the messaging and contacts windows that stand on no bar.
QString mesajlasmaKategori();
// Category of the shell's windows that only routines open.
QString genelKategori();
// Category of the member-finance windows' commands (on no bar).
QString finansKategori();
