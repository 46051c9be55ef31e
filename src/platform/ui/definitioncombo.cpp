#include "platform/ui/definitioncombo.h"

#include "platform/db/textcompare.h"
#include "platform/ui/gridcolumn.h"

namespace yt::ui
{

DefinitionCombo::DefinitionCombo(QWidget* parent) : QComboBox(parent)
{
    setInsertPolicy(QComboBox::NoInsert);
    // The program's own changes block signals, so these come from the user.
    connect(this, &QComboBox::activated, this, [this] {
        // With free text a choice from the list also changes the edit text, so reporting it here
        // too would announce it twice.
        if (!isEditable())
            emit valueEdited(value());
    });
    connect(this, &QComboBox::editTextChanged, this, [this] {
        if (isEditable())
            emit valueEdited(value());
    });
}

void DefinitionCombo::setFreeText(bool freeText)
{
    setEditable(freeText);
    setInsertPolicy(QComboBox::NoInsert);
}

void DefinitionCombo::fill(const QAbstractItemModel* model, const QString& field)
{
    QStringList names;
    const FieldIndex fields(model);
    const int column = fields.column(field);
    for (int r = 0; model && column >= 0 && r < model->rowCount(); ++r)
        names.append(rawValue(model->index(r, column)).toString());
    fill(names);
}

void DefinitionCombo::fill(const QStringList& items)
{
    // Read before clear(), which drops the current entry.
    const QString kept = value();
    const QSignalBlocker blocker(this);
    clear();
    addItems(items);
    setValue(kept);
}

QString DefinitionCombo::value() const
{
    return isEditable() ? currentText() : (currentIndex() < 0 ? QString() : currentText());
}

void DefinitionCombo::setValue(const QString& value)
{
    const QSignalBlocker blocker(this);
    // An item matches as the database compares texts: the blanks a fixed-width column pads a value or a
    // definition's name with make no difference.
    const QString wanted = yt::db::withoutTrailingBlanks(value);
    int i = 0;
    while (i < count() && yt::db::withoutTrailingBlanks(itemText(i)) != wanted)
        ++i;
    if (i == count())
        i = -1;
    setCurrentIndex(i);
    if (isEditable())
        setEditText(i >= 0 ? itemText(i) : value);
}

} // namespace yt::ui
