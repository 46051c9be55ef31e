/*
 * Connects the filter fields of a form with a CardHolderFilter: find looks the widgets up and sets
 * them up, fillLists loads the pick lists, and filter reads what the boxes hold at that moment.
 * The struct keeps plain pointers to widgets it does not own, so it must not be used once the
 * form's boxes are gone. A box the form lacks is a null pointer, which each step checks for.
 */
#include "cardholders/filterboxes.h"

#include "cardholders/classificationnames.h"
#include "platform/ui/definitioncombo.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace yt::cardholders
{
namespace
{
// A missing box, a blank one and a text that is no int all give nullopt; " 42 " gives 42.
std::optional<int> numberIn(const QLineEdit* box)
{
    if (!box)
        return std::nullopt;
    bool ok = false;
    const int n = box->text().trimmed().toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

QString textIn(const QLineEdit* box)
{
    return box ? box->text() : QString();
}

QString valueIn(const yt::ui::DefinitionCombo* list)
{
    return list ? list->value() : QString();
}
} // namespace

FilterBoxes FilterBoxes::find(const QWidget* form)
{
    using yt::ui::DefinitionCombo;
    const auto line = [form](const char* name) { return form->findChild<QLineEdit*>(QLatin1String(name)); };
    const auto list = [form](const char* name) {
        return form->findChild<DefinitionCombo*>(QLatin1String(name));
    };
    // The values follow the declaration order of the members in FilterBoxes. Swapping two members
    // of the same type there would still compile but connect the wrong boxes.
    FilterBoxes boxes{line("no1"),       line("no2"),   line("adi"),   line("soyadi"), list("sirketi"),
                      list("departman"), list("bolum"), list("grubu"), list("tipi")};
    boxes.setUp();
    return boxes;
}

void FilterBoxes::setUp() const
{
    // At most nine digits can be typed, so the largest number, 999999999, still fits an int and
    // numberIn cannot overflow on it.
    static const QRegularExpression digits(QStringLiteral("[0-9]{0,9}"));
    for (QLineEdit* box : {firstNumber, lastNumber})
        if (box)
            box->setValidator(new QRegularExpressionValidator(digits, box));
    for (yt::ui::DefinitionCombo* list : {company, department, section, group, type})
        if (list)
            list->setFreeText(true);
}

void FilterBoxes::fillLists(yt::db::Transaction& transaction) const
{
    const std::pair<yt::ui::DefinitionCombo*, const char*> lists[] = {{company, "SIRKETTANIM"},
                                                                      {department, "DEPARTMANTANIM"},
                                                                      {section, "BOLUMTANIM"},
                                                                      {group, "GRUPTANIM"},
                                                                      {type, "TIPITANIM"}};
    for (const auto& [list, table] : lists) {
        if (!list)
            continue;
        list->fill(classificationNames(transaction, QString::fromLatin1(table)));
    }
}

CardHolderFilter FilterBoxes::filter() const
{
    CardHolderFilter f;
    f.firstNumber = numberIn(firstNumber);
    f.lastNumber = numberIn(lastNumber);
    f.firstName = textIn(firstName);
    f.surname = textIn(surname);
    f.company = valueIn(company);
    f.department = valueIn(department);
    f.section = valueIn(section);
    f.group = valueIn(group);
    f.type = valueIn(type);
    return f;
}

} // namespace yt::cardholders
