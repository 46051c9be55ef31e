#pragma once

#include "platform/ui/definitionwindow.h"

// "Cihaz Grup Tanım": the device groups with their capacity ("Grup Doluluk Oranı", 50 for a new group).
class Tfrmcihazgrup : public yt::ui::DefinitionWindow
{
    Q_OBJECT
public:
    explicit Tfrmcihazgrup(yt::db::Transaction& transaction, QWidget* parent = nullptr);
    ~Tfrmcihazgrup() override;

    static constexpr int kNewGroupCapacity = 50;
};

extern Tfrmcihazgrup* frmcihazgrup;
