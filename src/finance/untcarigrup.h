#pragma once

#include "platform/ui/definitionwindow.h"

// "Cari Grup Tanım": the firm groups (CARIGRUP), their name and description typed in upper case (in the
// Turkish way); saved silently; every showing starts a new group.
class Tfrmcarigrup : public yt::ui::DefinitionWindow
{
    Q_OBJECT
public:
    explicit Tfrmcarigrup(yt::db::Transaction& transaction, QWidget* parent = nullptr);
    ~Tfrmcarigrup() override;
};

extern Tfrmcarigrup* frmcarigrup;
