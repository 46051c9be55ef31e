#include "shell/cihaztipi.h"

bool isZkBrand(const QString& marka)
{
    return marka == QLatin1String("ZKSOFTWARE") || marka == QLatin1String("MAGICPASS");
}

int CihazTipiBelirle(CihazTipiVariant variant, const CihazSatiri* row, int current)
{
    if (!row)
        return current;
    // The tests run in this order; a later hit overwrites an earlier one.
    int value = current;
    switch (variant) {
    case CihazTipiVariant::A:
        if (isZkBrand(row->marka))
            value = CihazTipiZk;
        if (row->marka == QLatin1String("SMACKBIO"))
            value = CihazTipiSmackBio;
        if (row->okuyucu == QLatin1String("Kart Okuyucu"))
            value = CihazTipiKartOkuyucu;
        break;
    case CihazTipiVariant::B:
        value = isZkBrand(row->marka) ? CihazTipiZk : CihazTipiSmackBio;
        if (row->marka == QLatin1String("MAGICPASS 2"))
            value = CihazTipiMagicPass2;
        if (row->marka == QLatin1String("SMACKBIO2"))
            value = CihazTipiKartOkuyucu;
        break;
    case CihazTipiVariant::C:
        value = isZkBrand(row->marka) ? CihazTipiZk : CihazTipiSmackBio;
        break;
    }
    return value;
}
