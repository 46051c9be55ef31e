#pragma once

#include "finance/memberstatuswindow.h"

// "Ayrılan Üye Bilgileri": marks the picked member as left ("AYRILDI") on "Çıkış Tarihi", today when the
// window opens. The picked member's name is confirmed first; nothing is committed.
class Tfrmayrilortak : public MemberStatusWindow
{
    Q_OBJECT
public:
    explicit Tfrmayrilortak(yt::db::Transaction& transaction, QWidget* parent = nullptr);
    ~Tfrmayrilortak() override;

    void Tamam() override;
    yt::ui::NullableDateEdit* cikisTarihi() const { return leavingDate(); }
};

extern Tfrmayrilortak* frmayrilortak;
