#pragma once

#include "platform/ui/definitionwindow.h"

// "Grup Tanım": the rows of GRUPTANIM.
class Tfrmgruptanim : public yt::ui::DefinitionWindow
{
    Q_OBJECT
public:
    explicit Tfrmgruptanim(yt::db::Transaction& transaction, QWidget* parent = nullptr);
    ~Tfrmgruptanim() override;
};

extern Tfrmgruptanim* frmgruptanim;
