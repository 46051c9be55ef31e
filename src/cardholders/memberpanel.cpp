#include "cardholders/memberpanel.h"

#include "platform/db/dataset.h"
#include "platform/ui/datasetbinding.h"
#include "platform/ui/fieldlink.h"
#include "ui_uyebilgileri.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace yt::cardholders
{

MemberPanel::MemberPanel(QWidget* parent) : QWidget(parent), m_ui(std::make_unique<Ui::UyeBilgileriForm>())
{
    m_ui->setupUi(this);
}

// Defined here because unique_ptr needs the complete form class to delete it, and the header only
// declares that class.
MemberPanel::~MemberPanel() = default;

void MemberPanel::showMember(yt::db::Transaction& transaction, int member, QObject* owner)
{
    m_member = new yt::db::Dataset(transaction, owner);
    m_member->setObjectName(QStringLiteral("IBKART"));
    m_member->setTable(QStringLiteral("KART"));
    m_member->setFilter(QStringLiteral("SIRA = :SIRA"));
    m_member->setParameter(QStringLiteral("SIRA"), member);
    m_member->open();
    auto* binding = new yt::ui::DatasetBinding(m_member, this);
    // Each box names its field in the form (property "field").
    for (QLineEdit* box : findChildren<QLineEdit*>())
        yt::ui::FieldLink::bind(box, binding, box->property("field").toString());
}

void MemberPanel::setCaption(const QString& field, const QString& caption)
{
    auto* grid = qobject_cast<QGridLayout*>(layout());
    if (!grid)
        return;
    for (QLineEdit* box : findChildren<QLineEdit*>()) {
        const int index = box->property("field").toString() == field ? grid->indexOf(box) : -1;
        if (index < 0)
            continue;
        int row = 0, column = 0, rows = 0, columns = 0;
        grid->getItemPosition(index, &row, &column, &rows, &columns);
        // The label stands in the column before the box.
        if (QLayoutItem* item = column > 0 ? grid->itemAtPosition(row, column - 1) : nullptr)
            if (auto* label = qobject_cast<QLabel*>(item->widget()))
                label->setText(caption);
    }
}

} // namespace yt::cardholders
