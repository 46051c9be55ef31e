/*
 * Works out a device type number from a device row's brand and reader, by one of three rule sets.
 * Without a row the current value is returned unchanged.
 */
#include "shell/cihaztipi.h"

#include "cardholders/terminalrules.h"

using yt::cardholders::isZkBrand;

int CihazTipiBelirle(CihazTipiVariant variant, const CihazSatiri* row, int current)
{
    if (!row)
        return current;
    // The tests run in this order; a later hit overwrites an earlier one.
    int value = current;
    switch (variant) {
    case CihazTipiVariant::A:
        // These tests are independent: a ZK brand with a card reader ends as CihazTipiKartOkuyucu,
        // and a row matching none keeps the current value.
        if (isZkBrand(row->marka))
            value = CihazTipiZk;
        if (row->marka == yt::cardholders::kBrandSmackBio)
            value = CihazTipiSmackBio;
        if (row->okuyucu == yt::cardholders::kCardReader)
            value = CihazTipiKartOkuyucu;
        break;
    case CihazTipiVariant::B:
        // The first assignment covers every brand, so with a row present the current value never
        // survives here.
        value = isZkBrand(row->marka) ? CihazTipiZk : CihazTipiSmackBio;
        if (row->marka == yt::cardholders::kBrandMagicPass2)
            value = CihazTipiMagicPass2;
        if (row->marka == yt::cardholders::kBrandSmackBio2)
            value = CihazTipiKartOkuyucu;
        break;
    case CihazTipiVariant::C:
        value = isZkBrand(row->marka) ? CihazTipiZk : CihazTipiSmackBio;
        break;
    }
    return value;
}
