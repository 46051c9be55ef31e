/*
 * Sets up the shared bulk-lines window for payments and keeps a global pointer to the instance
 * constructed last.
 */
#include "finance/unttoplualacak.h"

Tfrmtoplualacak* frmtoplualacak = nullptr;

Tfrmtoplualacak::Tfrmtoplualacak(yt::db::Transaction& transaction, const QString& aktifKoopKodu,
                                 const yt::finance::BulkSelection& selection, SelectionStore store,
                                 QWidget* parent)
    : BulkLinesWindow(transaction, Kind::Payments, QStringLiteral("Tfrmtoplualacak"), aktifKoopKodu,
                      selection, std::move(store), parent),
      m_name(QStringLiteral("frmtoplualacak"), this)
{
    frmtoplualacak = this;
    setWindowTitle(QStringLiteral("Toplu Ödeme İşlemi"));
}

Tfrmtoplualacak::~Tfrmtoplualacak()
{
    // A newer window may hold the pointer by now, and destroying an older one must not clear it.
    if (frmtoplualacak == this)
        frmtoplualacak = nullptr;
}
