/*
 * Configures the generic definition window for the device groups and adds a capacity field to it.
 * The specification chooses the table, captions and the save and show behaviour; the constructor
 * then binds the extra editor to SAYI and watches the dataset's state to preset new rows.
 */
#include "cardholders/untbaggrup.h"

#include "platform/db/dataset.h"

#include <QSpinBox>

Tfrmcihazgrup* frmcihazgrup = nullptr;

namespace
{
yt::ui::DefinitionSetup groupSpec()
{
    yt::ui::DefinitionSetup setup;
    setup.caption = QStringLiteral("Cihaz Grup Tanım");
    setup.table = QStringLiteral("CIHAZGRUPTANIM");
    setup.nameTitle = QStringLiteral("Cihaz Grup Tanım");
    setup.save = yt::ui::SaveVariant::KaydetBildir;
    setup.show = yt::ui::ShowVariant::AcSonKayit;
    return setup;
}
} // namespace

Tfrmcihazgrup::Tfrmcihazgrup(yt::db::Transaction& transaction, QWidget* parent)
    : yt::ui::DefinitionWindow(transaction, groupSpec(), parent)
{
    frmcihazgrup = this;
    auto* capacity = new QSpinBox;
    capacity->setObjectName(QStringLiteral("sayi"));
    // The editor accepts 0 to 1000000, so kNewGroupCapacity must stay within that range.
    capacity->setRange(0, 1000000);
    addField(QStringLiteral("Grup Doluluk Oranı"), capacity,
             {.field = QStringLiteral("SAYI"), .caption = QStringLiteral("Grup Doluluk Oranı")});
    // Every new group, by "Yeni" or by opening on an empty table, starts with the default capacity.
    connect(&table(), &yt::db::Dataset::stateChanged, this, [this](yt::db::Dataset::State state) {
        // Other state changes are ignored, so editing or browsing an existing group keeps its
        // stored capacity.
        if (state == yt::db::Dataset::State::Insert)
            table().setValue(QStringLiteral("SAYI"), kNewGroupCapacity);
    });
}

Tfrmcihazgrup::~Tfrmcihazgrup()
{
    // Keeps the global if a newer window owns it.
    if (frmcihazgrup == this)
        frmcihazgrup = nullptr;
}
