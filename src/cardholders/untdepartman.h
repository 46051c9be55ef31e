/*
 * Declares a definition window whose behaviour comes from the base; only constructor and
 * destructor are its own.
 */
#pragma once

#include "platform/ui/definitionwindow.h"

// "Departman Tanım": the rows of DEPARTMANTANIM.
class Tfrmdepartmantanim : public yt::ui::DefinitionWindow
{
    Q_OBJECT
public:
    explicit Tfrmdepartmantanim(yt::db::Transaction& transaction, QWidget* parent = nullptr);
    ~Tfrmdepartmantanim() override;
};

extern Tfrmdepartmantanim* frmdepartmantanim;
