/*
 * Collects a date range, an optional card-number range and an amount, and hands them to
 * CreditGrant as one request. The constructor builds the fields and the two commands, and the
 * first show fills in the dates. IslemiBaslat reads the fields through request(), runs the grant
 * on the caller's transaction, and closes the window only when no date was missing.
 */
#include "cardholders/untkontorver.h"

#include "platform/app/enterileilerle.h"
#include "platform/app/messageservice.h"
#include "platform/sys/clock.h"
#include "platform/ui/barmanager.h"
#include "platform/ui/commandregistry.h"
#include "ui_untkontorver.h"

#include <QRegularExpressionValidator>

Tfrmkontorver* frmkontorver = nullptr;

namespace
{
const QString kCategory = QStringLiteral("Kontör");

// An empty box gives no number rather than 0, so an open end of the range stays distinct from card
// number 0. For example "007" gives 7 and "" gives nullopt. The nine digits the validator allows,
// at most 999999999, fit in an int.
std::optional<int> numberIn(const QLineEdit* box)
{
    bool ok = false;
    const int n = box->text().trimmed().toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}
} // namespace

Tfrmkontorver::Tfrmkontorver(yt::db::Transaction& transaction, QWidget* parent)
    : yt::app::ModalWindow(parent), m_ui(std::make_unique<Ui::KontorVerForm>()), m_transaction(transaction),
      m_commands(new yt::ui::CommandRegistry(this)),
      m_bars(new yt::ui::BarManager(*m_commands, QStringLiteral("Tfrmkontorver"), this))
{
    frmkontorver = this;
    setWindowTitle(QStringLiteral("Toplu Kontör Hakkı Verkı Ver"));
    m_ui->setupUi(body());
    // KARTNO is an integer column: the boxes take digits only, so a filled box is always a number.
    static const QRegularExpression digits(QStringLiteral("[0-9]{0,9}"));
    for (QLineEdit* box : {m_ui->no1, m_ui->no2})
        box->setValidator(new QRegularExpressionValidator(digits, box));
    m_commands->add("IslemiBaslat", "İşlemi Başlat", kCategory, [this] { IslemiBaslat(); });
    m_commands->add("Kapat", "Kapat", kCategory, [this] { close(); });
    m_bars->addBar("Alt", "Alt", yt::ui::BarEdge::Bottom, {"IslemiBaslat", "Kapat"});
    addBottomBar(m_bars->bottomDock());
    yt::app::EnterIleIlerle::install(this);
    resize(440, 190);
}

Tfrmkontorver::~Tfrmkontorver()
{
    // A newer window may have taken over the global pointer, so it is cleared only while it still
    // points here.
    if (frmkontorver == this)
        frmkontorver = nullptr;
}

void Tfrmkontorver::showEvent(QShowEvent* event)
{
    // The dates are proposed on the first show only, so showing the window again keeps what was
    // entered. Opened on 1 March, it proposes 1 March to 31 March.
    if (!m_shown) {
        m_shown = true;
        const QDate today = yt::sys::Clock::current().today();
        m_ui->tarih1->setDate(today);
        m_ui->tarih2->setDate(today.addDays(30));
    }
    yt::app::ModalWindow::showEvent(event);
}

yt::cardholders::CreditGrantRequest Tfrmkontorver::request() const
{
    // A date still being typed counts as what the box will take; a text that is no date stops the command.
    yt::ui::NullableTemporalEdit::take({m_ui->tarih1, m_ui->tarih2});
    return {m_ui->tarih1->date(), m_ui->tarih2->date(), numberIn(m_ui->no1), numberIn(m_ui->no2),
            m_ui->miktar->value()};
}

void Tfrmkontorver::IslemiBaslat()
{
    const yt::cardholders::CreditGrantResult result =
        yt::cardholders::CreditGrant(m_transaction).run(request());
    // Returning without accept() keeps the window open with its entries, so the date can be filled
    // in and the command started again.
    if (result.missingDate) {
        yt::app::Messages::plain(yt::cardholders::CreditGrant::missingDateText());
        return;
    }
    accept();
}
