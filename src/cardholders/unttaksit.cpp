/*
 * Gathers card-holder filters, a date range, a meal and a daily amount into one request and runs
 * DateRangeMealGrant with it on the caller's transaction. The lists are filled in two steps: meals
 * and types in the constructor, the remaining filters on the first show. IslemiBaslat closes the
 * window only when the grant reports no missing input.
 */
#include "cardholders/unttaksit.h"

#include "cardholders/classificationnames.h"
#include "platform/app/enterileilerle.h"
#include "platform/app/messageservice.h"
#include "platform/ui/barmanager.h"
#include "platform/ui/commandregistry.h"
#include "ui_unttaksit.h"

Tfrmtaksit* frmtaksit = nullptr;

namespace
{
const QString kCategory = QStringLiteral("Toplu Yemek Hakkı");
} // namespace

Tfrmtaksit::Tfrmtaksit(yt::db::Transaction& transaction, QWidget* parent)
    : yt::app::ModalWindow(parent), m_ui(std::make_unique<Ui::TaksitForm>()), m_transaction(transaction),
      m_commands(new yt::ui::CommandRegistry(this)),
      m_bars(new yt::ui::BarManager(*m_commands, QStringLiteral("Tfrmtaksit"), this))
{
    frmtaksit = this;
    setWindowTitle(QStringLiteral("Toplu Yemek Hakkı Ver"));
    m_ui->setupUi(body());
    m_filters = yt::cardholders::FilterBoxes::find(body());

    // The meals and the types are there from the start; the other lists are read on show.
    m_ui->ogun->fill(yt::cardholders::mealNames(transaction));
    // A temporary set holding only the type box limits fillLists to that one list; the boxes
    // belong to the form, so the filled list outlives this object.
    yt::cardholders::FilterBoxes types;
    types.type = m_ui->tipi;
    types.fillLists(transaction);

    m_commands->add("IslemiBaslat", "İşlemi Başlat", kCategory, [this] { IslemiBaslat(); });
    m_commands->add("Kapat", "Kapat", kCategory, [this] { close(); });
    m_bars->addBar("Alt", "Alt", yt::ui::BarEdge::Bottom, {"IslemiBaslat", "Kapat"});
    addBottomBar(m_bars->bottomDock());
    yt::app::EnterIleIlerle::install(this);
    resize(480, 380);
}

Tfrmtaksit::~Tfrmtaksit()
{
    if (frmtaksit == this)
        frmtaksit = nullptr;
}

void Tfrmtaksit::showEvent(QShowEvent* event)
{
    if (!m_shown) {
        m_shown = true;
        // Works on a copy with the type box taken out, so the list filled in the constructor is
        // not read again and a type already chosen stays. m_filters itself keeps the box, which
        // request() needs to include the type in its filter.
        yt::cardholders::FilterBoxes lists = m_filters;
        lists.type = nullptr;
        lists.fillLists(m_transaction);
    }
    yt::app::ModalWindow::showEvent(event);
}

yt::cardholders::DateRangeGrantRequest Tfrmtaksit::request() const
{
    // A date still being typed counts as what the box will take; a text that is no date stops the command.
    yt::ui::NullableTemporalEdit::take({m_ui->tarih1, m_ui->tarih2});
    yt::cardholders::DateRangeGrantRequest r;
    r.who = m_filters.filter();
    r.from = m_ui->tarih1->date();
    r.to = m_ui->tarih2->date();
    r.meal = m_ui->ogun->value();
    r.perDay = m_ui->miktar->value();
    return r;
}

void Tfrmtaksit::IslemiBaslat()
{
    const yt::cardholders::BulkGrantResult result =
        yt::cardholders::DateRangeMealGrant(m_transaction).run(request());
    // The message leaves the window open with its entries, so the missing one can be added and the
    // command repeated.
    if (result.missingInput) {
        yt::app::Messages::plain(yt::cardholders::DateRangeMealGrant::missingInputText());
        return;
    }
    accept();
}
