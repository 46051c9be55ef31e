#pragma once

#include "finance/memberstatuswindow.h"

// "Üye Geri Alma": takes the picked member back ("NORMAL"); the leaving date stays. Without a picked
// member "Tamam" does nothing. Nothing is committed.
class Tfrmortakgerial : public MemberStatusWindow
{
    Q_OBJECT
public:
    explicit Tfrmortakgerial(yt::db::Transaction& transaction, QWidget* parent = nullptr);
    ~Tfrmortakgerial() override;

    void Tamam() override;

protected:
    void memberPicked() override;
};

extern Tfrmortakgerial* frmortakgerial;
