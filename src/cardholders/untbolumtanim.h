/*
 * Declares a definition window that adds only its own construction and destruction to the base.
 */
#pragma once

#include "platform/ui/definitionwindow.h"

// "Bölüm Tanımı": the rows of BOLUMTANIM.
class Tfrmbolumtanim : public yt::ui::DefinitionWindow
{
    Q_OBJECT
public:
    explicit Tfrmbolumtanim(yt::db::Transaction& transaction, QWidget* parent = nullptr);
    ~Tfrmbolumtanim() override;
};

extern Tfrmbolumtanim* frmbolumtanim;
