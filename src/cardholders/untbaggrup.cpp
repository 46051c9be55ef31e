#include "cardholders/untbaggrup.h"

#include "platform/db/dataset.h"

#include <QSpinBox>

Tfrmcihazgrup* frmcihazgrup = nullptr;

namespace
{
yt::ui::DefinitionSpec groupSpec()
{
    yt::ui::DefinitionSpec spec;
    spec.caption = QStringLiteral("Cihaz Grup Tanım");
    spec.table = QStringLiteral("CIHAZGRUPTANIM");
    spec.nameTitle = QStringLiteral("Cihaz Grup Tanım");
    spec.save = yt::ui::SaveVariant::KaydetBildir;
    spec.show = yt::ui::ShowVariant::AcSonKayit;
    return spec;
}
} // namespace

Tfrmcihazgrup::Tfrmcihazgrup(yt::db::Transaction& transaction, QWidget* parent)
    : yt::ui::DefinitionWindow(transaction, groupSpec(), parent)
{
    frmcihazgrup = this;
    auto* capacity = new QSpinBox;
    capacity->setObjectName(QStringLiteral("sayi"));
    capacity->setRange(0, 1000000);
    addField(QStringLiteral("Grup Doluluk Oranı"), capacity,
             {.field = QStringLiteral("SAYI"), .caption = QStringLiteral("Grup Doluluk Oranı")});
    // Every new group, by "Yeni" or by opening on an empty table, starts with the default capacity.
    connect(&table(), &yt::db::Dataset::stateChanged, this, [this](yt::db::Dataset::State state) {
        if (state == yt::db::Dataset::State::Insert)
            table().setValue(QStringLiteral("SAYI"), kNewGroupCapacity);
    });
}

Tfrmcihazgrup::~Tfrmcihazgrup()
{
    if (frmcihazgrup == this)
        frmcihazgrup = nullptr;
}
