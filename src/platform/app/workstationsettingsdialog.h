#pragma once

#include "platform/app/modalwindow.h"
#include "platform/sys/workstationsettings.h"

#include <QHash>
#include <QList>

class QComboBox;
class QLineEdit;

namespace yt::app
{

// "İş İstasyonu Ayarları": asks for the workstation settings that are missing or not valid, checks
// what is typed and writes it to the settings file. "Vazgeç" leaves the settings as they were.
class WorkstationSettingsDialog : public ModalWindow
{
    Q_OBJECT
public:
    using Item = sys::WorkstationSettings::Item;

    WorkstationSettingsDialog(sys::WorkstationSettings& settings, QList<Item> items,
                              QWidget* parent = nullptr);

    static QString caption(Item item);
    QList<Item> items() const { return m_items; }
    // The field of an item (the mode is a combo box); nullptr when the item is not asked for.
    QLineEdit* field(Item item) const { return m_fields.value(item); }
    QComboBox* modeField() const { return m_mode; }

    // The first of the given values that cannot be stored, or nullopt when all can.
    static std::optional<Item> firstInvalid(const QHash<Item, QString>& values, sys::DbMode mode);

private:
    void save();
    QHash<Item, QString> values() const;
    sys::DbMode chosenMode() const;

    sys::WorkstationSettings& m_settings;
    QList<Item> m_items;
    QHash<Item, QLineEdit*> m_fields;
    QComboBox* m_mode = nullptr;
};

// Asks until every required setting is there; false when the user gives up ("Vazgeç").
bool ensureWorkstationSettings(sys::WorkstationSettings& settings);

} // namespace yt::app
