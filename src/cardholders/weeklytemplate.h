#pragma once

#include "platform/ui/definitiontable.h"

#include <QString>

namespace yt::db
{
class Dataset;
}

namespace yt::cardholders
{

// The steps of the weekly template grid (YHAKEDIS) on its dataset, free of widgets. Each step
// commits (retaining) before and after, as the window's bar does.
class WeeklyTemplate
{
public:
    explicit WeeklyTemplate(yt::db::Dataset& rows);

    // Opens the template in line order.
    void open();
    // "Yeni Kayıt": a new line numbered the largest SIRA + 1 (1 when empty), on "Pazartesi".
    void newLine();
    // A meal chosen in the "Öğün Adı" drop-down: its name, hours and prices, one passage a day.
    void takeMeal(const QString& meal);
    // "Kaydet": posts the current line (editing a browsed one first).
    void save();
    // Posts a line being edited or inserted; nothing otherwise.
    void postPending();
    // "Sil": the shared question, then the line current when it was asked is deleted on "Yes".
    bool remove();

    yt::ui::DefinitionTable& table() { return m_table; }

private:
    yt::db::Dataset& m_rows;
    yt::ui::DefinitionTable m_table;
};

} // namespace yt::cardholders
