#pragma once

#include "cardholders/memberrecordwindow.h"

#include <memory>

namespace Ui
{
class AntremanForm;
}

// "Üye Antreman Girişi": a member's training entries (ANTREMAN, SIRA = the member's key) in a grid
// whose "Program Adı" drops down the programme definitions, with the training card reports.
class Tfrmantreman : public MemberRecordWindow
{
    Q_OBJECT
public:
    // member: the card holder's key (AktifKartSira).
    Tfrmantreman(yt::db::Transaction& transaction, int member, QWidget* parent = nullptr);
    ~Tfrmantreman() override;

    // A programme chosen in the drop-down: its programme and exercise names into the current entry.
    void ProgramSecildi(int programmeRow);
    // "Program Tanım": the definitions, then the list is read again.
    void ProgramTanim();
    // "Antreman Raporu Yazdır 1" and "2" (grouped by programme).
    void AntremanRaporu1();
    void AntremanRaporu2();

    yt::db::Dataset& programmes() const { return *m_programmes; }

private:
    void setUpGrid();

    std::unique_ptr<Ui::AntremanForm> m_ui;
    yt::db::Dataset* m_programmes;
};

extern Tfrmantreman* frmantreman;
