#pragma once

#include "cardholders/cardholderfilter.h"

class QLineEdit;
class QWidget;
namespace yt::db
{
class Transaction;
}
namespace yt::ui
{
class DefinitionCombo;
}

namespace yt::cardholders
{

// The filter fields of a card-holder window, read into a CardHolderFilter. Boxes a window does not
// have stay null and filter nothing.
struct FilterBoxes {
    QLineEdit* firstNumber = nullptr;
    QLineEdit* lastNumber = nullptr;
    QLineEdit* firstName = nullptr;
    QLineEdit* surname = nullptr;
    yt::ui::DefinitionCombo* company = nullptr;
    yt::ui::DefinitionCombo* department = nullptr;
    yt::ui::DefinitionCombo* section = nullptr;
    yt::ui::DefinitionCombo* group = nullptr;
    yt::ui::DefinitionCombo* type = nullptr;

    // The boxes of a form by their object names: "no1", "no2", "adi", "soyadi", "sirketi", "departman",
    // "bolum", "grubu", "tipi" (those it has), set up as below.
    static FilterBoxes find(const QWidget* form);

    // Number boxes take digits only (KARTNO is an integer column), so a filled one is always a number;
    // the pick lists take typed text too, so a chosen name can be cleared again.
    void setUp() const;
    // Fills the pick lists from their classification tables.
    void fillLists(yt::db::Transaction& transaction) const;
    CardHolderFilter filter() const;
};

} // namespace yt::cardholders
