#pragma once

#include "platform/ui/definitionwindow.h"

// "Gider Grup Tanım": the expense groups (GIDERGRUPTANIM) whose names a general expense takes as its
// group. Opening only opens the table; "Kaydet" posts a row being typed, silently and without a commit.
class Tfrmgidergruptanim : public yt::ui::DefinitionWindow
{
    Q_OBJECT
public:
    explicit Tfrmgidergruptanim(yt::db::Transaction& transaction, QWidget* parent = nullptr);
    ~Tfrmgidergruptanim() override;
};

extern Tfrmgidergruptanim* frmgidergruptanim;
