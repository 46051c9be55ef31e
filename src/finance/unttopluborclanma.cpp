/*
 * Sets up the shared bulk-lines window for charges; what differs from the base is its kind, title,
 * registered name and global pointer.
 */
#include "finance/unttopluborclanma.h"

Tfrmtopluborclanma* frmtopluborclanma = nullptr;

Tfrmtopluborclanma::Tfrmtopluborclanma(yt::db::Transaction& transaction, const QString& aktifKoopKodu,
                                       const yt::finance::BulkSelection& selection, SelectionStore store,
                                       QWidget* parent)
    : BulkLinesWindow(transaction, Kind::Charges, QStringLiteral("Tfrmtopluborclanma"), aktifKoopKodu,
                      selection, std::move(store), parent),
      m_name(QStringLiteral("frmtopluborclanma"), this)
{
    frmtopluborclanma = this;
    setWindowTitle(QStringLiteral("Toplu Borçlandırma İşlemi"));
}

Tfrmtopluborclanma::~Tfrmtopluborclanma()
{
    // Cleared only by the window it points to, so a newer instance stays reachable when an older
    // one is destroyed.
    if (frmtopluborclanma == this)
        frmtopluborclanma = nullptr;
}
