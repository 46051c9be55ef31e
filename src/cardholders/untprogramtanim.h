#pragma once

#include "platform/ui/definitionwindow.h"

// "Program Tanım": the programmes and exercises (PROGRAMTANIM) the training window offers; saved
// silently, opened without moving.
class Tfrmprogramtanim : public yt::ui::DefinitionWindow
{
    Q_OBJECT
public:
    explicit Tfrmprogramtanim(yt::db::Transaction& transaction, QWidget* parent = nullptr);
    ~Tfrmprogramtanim() override;
};

extern Tfrmprogramtanim* frmprogramtanim;
