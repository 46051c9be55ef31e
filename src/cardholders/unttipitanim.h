#pragma once

#include "platform/ui/definitionwindow.h"

// "Tipi Tanım": the rows of TIPITANIM.
class Tfrmtipitanim : public yt::ui::DefinitionWindow
{
    Q_OBJECT
public:
    explicit Tfrmtipitanim(yt::db::Transaction& transaction, QWidget* parent = nullptr);
    ~Tfrmtipitanim() override;
};

extern Tfrmtipitanim* frmtipitanim;
