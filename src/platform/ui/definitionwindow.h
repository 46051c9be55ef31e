#pragma once

#include "platform/app/modalwindow.h"
#include "platform/ui/definitiontable.h"
#include "platform/ui/gridcolumn.h"

#include <memory>

class QFormLayout;
class QLineEdit;

namespace yt::db
{
class Dataset;
class Transaction;
} // namespace yt::db

namespace yt::ui
{

class BarManager;
class CommandRegistry;
class DataGrid;
class DatasetBinding;

// What a definition window keeps: one small table of names.
struct DefinitionSetup {
    QString caption;   // the window's caption
    QString table;     // e.g. "SIRKETTANIM"
    QString nameTitle; // the grid's title of the name column
    QString nameField = QStringLiteral("ADI");
    QString keyField = QStringLiteral("SIRA");
    QString descriptionField = QStringLiteral("ACIKLAMA");
    QString orderBy; // a fixed ORDER BY fragment; empty keeps the table's order
    SaveVariant save = SaveVariant::KaydetBildir;
    ShowVariant show = ShowVariant::AcSonKayit;
};

// The pattern of every definition window: a page with "Sıra no", "Adı" and "Açıklama", a grid
// of all rows, and the bar "Ustmenu" with "İlk", "Önce", "Sonra", "Son", "Yeni", "Kaydet",
// "Sil", "Çıkış". The table lives on the shared transaction; showing the window runs its show
// variant, "Kaydet" its save variant.
class DefinitionWindow : public yt::app::ModalWindow
{
    Q_OBJECT
public:
    DefinitionWindow(yt::db::Transaction& transaction, const DefinitionSetup& setup, QWidget* parent = nullptr);
    // A definition window whose page is a form of its own (a Designer form laid out on `page`, which the
    // window takes): every editor of the page with the property "field" is bound to that field, and the
    // grid shows `columns`.
    DefinitionWindow(yt::db::Transaction& transaction, const DefinitionSetup& setup, QWidget* page,
                     const QList<GridColumn>& columns, QWidget* parent = nullptr);
    ~DefinitionWindow() override;

    // A further field of the table (for example a capacity), on the page and in the grid.
    void addField(const QString& label, QWidget* editor, const GridColumn& column);

    // The named variants.
    void KaydetBildir();
    void KaydetSessiz();
    void AcSonKayit();
    void AcYalniz();
    void AcYeni();

    const DefinitionSetup& setup() const { return m_setup; }
    yt::db::Dataset& table() const { return *m_dataset; }
    DefinitionTable& definitions() { return m_table; }
    DataGrid* grid() const { return m_grid; }
    CommandRegistry& commands() const { return *m_commands; }
    BarManager& bars() const { return *m_bars; }
    DatasetBinding* binding() const { return m_binding; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void addCommands();
    void place(QWidget* page);
    void save();
    void deleteRow();

    DefinitionSetup m_setup;
    std::unique_ptr<yt::db::Dataset> m_dataset;
    DefinitionTable m_table;
    DatasetBinding* m_binding;
    CommandRegistry* m_commands;
    BarManager* m_bars;
    QFormLayout* m_form;
    DataGrid* m_grid;
    QList<GridColumn> m_columns;
    bool m_shown = false;
};

} // namespace yt::ui
