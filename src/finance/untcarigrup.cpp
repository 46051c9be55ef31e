/*
 * Builds a definition window for the CARIGRUP table by handing the base class a filled-in setup,
 * then adjusts the finished window: two boxes get upper-casing and the grid becomes read-only. The
 * global pointer follows the newest instance.
 */
#include "finance/untcarigrup.h"

#include "platform/app/enterileilerle.h"
#include "platform/sys/turkishtext.h"
#include "platform/ui/datagrid.h"

#include <QLineEdit>

Tfrmcarigrup* frmcarigrup = nullptr;

namespace
{

yt::ui::DefinitionSetup groupSetup()
{
    yt::ui::DefinitionSetup setup;
    setup.caption = QStringLiteral("Cari Grup Tanım");
    setup.table = QStringLiteral("CARIGRUP");
    setup.nameTitle = QStringLiteral("Grup Adı");
    setup.nameField = QStringLiteral("GRUP_ADI");
    setup.keyField = QStringLiteral("BLCGKODU");
    setup.orderBy = QStringLiteral("BLCGKODU");
    setup.save = yt::ui::SaveVariant::KaydetSessiz;
    setup.show = yt::ui::ShowVariant::AcYeni;
    return setup;
}

// Upper case as the letters are typed, the cursor kept where it was.
void typedInUpperCase(QLineEdit* box)
{
    QObject::connect(box, &QLineEdit::textEdited, box, [box](const QString& text) {
        const QString upper = yt::sys::turkishUpper(text);
        if (upper == text)
            return;
        // setText() moves the cursor to the end, so its position is read first and put back
        // afterwards.
        const int cursor = box->cursorPosition();
        box->setText(upper);
        box->setCursorPosition(cursor);
        // setText() does not emit textEdited, so listeners would miss the converted text without
        // this. The signal re-enters this handler, which stops at the comparison above once the
        // text is already upper case.
        emit box->textEdited(upper);
    });
}

} // namespace

Tfrmcarigrup::Tfrmcarigrup(yt::db::Transaction& transaction, QWidget* parent)
    : yt::ui::DefinitionWindow(transaction, groupSetup(), parent)
{
    frmcarigrup = this;
    for (const char* name : {"name", "description"})
        if (auto* box = findChild<QLineEdit*>(QLatin1String(name)))
            typedInUpperCase(box);
    grid()->setReadOnly(true);
    yt::app::EnterIleIlerle::install(this);
    resize(520, 460);
}

Tfrmcarigrup::~Tfrmcarigrup()
{
    // A newer window may have taken over the pointer, so it is cleared here only while it still
    // refers to this one.
    if (frmcarigrup == this)
        frmcarigrup = nullptr;
}
