#pragma once

#include "finance/bulklineswindow.h"
#include "platform/app/nameregistry.h"

// "Toplu Borçlandırma İşlemi": pending charges (TEMPBORC) that "Gönder" books as one debt (BORC) of each
// line for every card holder the selection names (the chosen operator's, narrowed by the membership type,
// programme, building area and note 2 that are filled). The kinds offered are those of type "Gider".
// Templates address the window as "frmtopluborclanma".
class Tfrmtopluborclanma : public BulkLinesWindow
{
    Q_OBJECT
public:
    Tfrmtopluborclanma(yt::db::Transaction& transaction, const QString& aktifKoopKodu,
                       const yt::finance::BulkSelection& selection = {}, SelectionStore store = {},
                       QWidget* parent = nullptr);
    ~Tfrmtopluborclanma() override;

private:
    yt::app::RegisteredName m_name;
};

extern Tfrmtopluborclanma* frmtopluborclanma;
