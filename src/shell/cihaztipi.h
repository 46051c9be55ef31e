#pragma once

#include <QString>

// Which passage engines the main window's timer runs (`dm->AktifCihazTipi`).
constexpr int CihazTipiBeklemede = 0;   // none: polling paused
constexpr int CihazTipiZk = 1;          // the card engine, then the ZK fingerprint engine
constexpr int CihazTipiSmackBio = 2;    // the SMACKBIO engine
constexpr int CihazTipiMagicPass2 = 3;  // none
constexpr int CihazTipiKartOkuyucu = 4; // the card engine

// The three ways the terminal kind is derived from a terminal row.
enum class CihazTipiVariant {
    A, // ZK brand 1, "SMACKBIO" 2, reader kind "Kart Okuyucu" 4; any other row keeps the value
    B, // ZK brand 1, every other brand 2; then "MAGICPASS 2" 3, "SMACKBIO2" 4
    C  // ZK brand 1, every other brand 2
};

// The terminal row as the derivation reads it: the brand (`PASSWORD`) and the reader kind (`PORTNO`).
struct CihazSatiri {
    QString marka;
    QString okuyucu;
};

// The new `AktifCihazTipi` for the row; `current` is the value before. Without a row (an empty
// terminal list) the value stays.
int CihazTipiBelirle(CihazTipiVariant variant, const CihazSatiri* row, int current);
