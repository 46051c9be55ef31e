#pragma once

#include "finance/bulklineswindow.h"
#include "platform/app/nameregistry.h"

// "Toplu Ödeme İşlemi": pending payments (this window's lines of TEMPALACAK) that "Gönder" books as one
// payment (ODEME) of each line for every member of the chosen membership type, and with a bank number one
// movement of that bank as well. A card holder without a current-account code gets neither. The quick
// payment window's lines in the same table are never shown, booked or removed here. Templates address
// the window as "frmtoplualacak".
class Tfrmtoplualacak : public BulkLinesWindow
{
    Q_OBJECT
public:
    Tfrmtoplualacak(yt::db::Transaction& transaction, const QString& aktifKoopKodu,
                    const yt::finance::BulkSelection& selection = {}, SelectionStore store = {},
                    QWidget* parent = nullptr);
    ~Tfrmtoplualacak() override;

private:
    yt::app::RegisteredName m_name;
};

extern Tfrmtoplualacak* frmtoplualacak;
