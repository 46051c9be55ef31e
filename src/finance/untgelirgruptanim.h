#pragma once

#include "platform/ui/definitionwindow.h"

// "Gelir Grup Tanım": the income groups (GELIRGRUPTANIM) whose names a general income takes as its
// group. Opening only opens the table; "Kaydet" posts a row being typed, silently and without a commit.
class Tfrmgelirgruptanim : public yt::ui::DefinitionWindow
{
    Q_OBJECT
public:
    explicit Tfrmgelirgruptanim(yt::db::Transaction& transaction, QWidget* parent = nullptr);
    ~Tfrmgelirgruptanim() override;
};

extern Tfrmgelirgruptanim* frmgelirgruptanim;
