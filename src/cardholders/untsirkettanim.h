/*
 * Declares a definition window that adds only construction, destruction and a global pointer to
 * its base.
 */
#pragma once

#include "platform/ui/definitionwindow.h"

// "Şirket Tanım": the rows of SIRKETTANIM.
class Tfrmsirkettanim : public yt::ui::DefinitionWindow
{
    Q_OBJECT
public:
    explicit Tfrmsirkettanim(yt::db::Transaction& transaction, QWidget* parent = nullptr);
    ~Tfrmsirkettanim() override;
};

extern Tfrmsirkettanim* frmsirkettanim;
