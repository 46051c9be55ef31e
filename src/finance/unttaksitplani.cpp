/*
 * Asks how a debt is to be split into instalments and hands the answer back as an InstalmentPlan.
 * The static ask() opens the dialog, Dagit turns the boxes into a plan through plan(), and only a
 * plan that passes every check closes the dialog as accepted. A bad entry is raised as a
 * FinanceError, shown as a warning, and the dialog stays open with its contents. Nothing is
 * written to the database here.
 */
#include "finance/unttaksitplani.h"

#include "finance/financeerror.h"
#include "platform/app/enterileilerle.h"
#include "platform/app/launcher.h"
#include "platform/app/messageservice.h"
#include "platform/db/dataset.h"
#include "platform/db/datasetmodel.h"
#include "platform/sys/clock.h"
#include "platform/sys/formats.h"
#include "platform/ui/displayformat.h"
#include "platform/ui/lookupedit.h"
#include "platform/ui/numberedit.h"
#include "ui_unttaksitplani.h"

#include <QLineEdit>
#include <QPushButton>

#include <cmath>

using yt::finance::FinanceError;
using yt::sys::Decimal;

namespace
{

// A whole number typed in a box; nullopt when the box holds none.
std::optional<int> wholeNumber(const yt::ui::NumberEdit* box)
{
    double value = 0;
    // The parse test comes first, since value means nothing when it fails. A value of 2.5 differs
    // from its floor and is refused, and the limit keeps the conversion to int within range:
    // 1000000 passes, 1000001 does not. Negative whole numbers pass too, so the sign is not judged
    // here.
    if (!yt::ui::NumberEdit::parse(box->text(), &value) || std::floor(value) != value ||
        std::fabs(value) > 1e6)
        return std::nullopt;
    return int(value);
}

} // namespace

// Takes today as an argument, so the proposed first due date depends on the caller's clock. The
// defaults describe a single instalment, with a step of one month and no extra days.
Tfrmtaksitplani::Tfrmtaksitplani(yt::db::Transaction& transaction, QDate today, QWidget* parent)
    : yt::app::ModalWindow(parent), m_ui(std::make_unique<Ui::TaksitPlaniForm>()),
      m_kinds(new yt::db::Dataset(transaction, this))
{
    setWindowTitle(QStringLiteral("Borç Dağıtım"));
    m_ui->setupUi(body());
    m_ui->odemeTipi->fill({QStringLiteral("Nakit"), QStringLiteral("Çek"), QStringLiteral("Senet"),
                           QStringLiteral("Banka"), QStringLiteral("Teminat")});
    m_ui->birimi->fill(
        {QStringLiteral("TL"), QStringLiteral("$"), QStringLiteral("€"), QStringLiteral("GBP")});
    m_ui->odemeTipi->setValue(QStringLiteral("Nakit"));
    m_ui->birimi->setValue(QStringLiteral("TL"));
    m_ui->ilkVade->setDate(yt::finance::newDebtDueDate(today));
    m_ui->taksitSayisi->setText(QStringLiteral("1"));
    m_ui->ayAraligi->setText(QStringLiteral("1"));
    m_ui->gunAraligi->setText(QStringLiteral("0"));

    m_kinds->setTable(QStringLiteral("TURTANIM"));
    m_kinds->setOrderBy(QStringLiteral("TURAD"));
    auto* model = new yt::db::DatasetModel(m_kinds, this);
    m_kindPicker = new yt::ui::LookupEdit(std::make_shared<yt::ui::GridLookup>(yt::ui::GridLookup{
                                              model,
                                              QStringLiteral("TURAD"),
                                              {{.field = "TURAD", .caption = "Ödeme Türü", .width = 80},
                                               {.field = "ACIKLAMA", .caption = "Ödeme Adı", .width = 220}}}),
                                          m_ui->odemeTuruYeri);
    m_kindPicker->setObjectName(QStringLiteral("odemeTuru"));
    // The kind has to come from the TURTANIM list; plan() takes the picker's value without a check
    // of its own.
    m_kindPicker->setFreeText(false);
    // The placeholder must have a layout in the form, because layout() would otherwise return
    // null.
    m_ui->odemeTuruYeri->layout()->addWidget(m_kindPicker);

    connect(m_ui->dagit, &QPushButton::clicked, this, &Tfrmtaksitplani::Dagit);
    connect(m_ui->vazgec, &QPushButton::clicked, this, &QDialog::reject);
    yt::app::EnterIleIlerle::install(this);
    resize(460, sizeHint().height());
}

Tfrmtaksitplani::~Tfrmtaksitplani() = default;

// Returns true and fills plan only when the dialog was accepted; after a cancel the caller's plan
// is untouched.
bool Tfrmtaksitplani::ask(yt::db::Transaction& transaction, QWidget* parent,
                          yt::finance::InstalmentPlan& plan)
{
    bool accepted = false;
    yt::app::Launch().run([&]() -> QDialog* {
        auto* dialog = new Tfrmtaksitplani(transaction, yt::sys::Clock::current().today(), parent);
        // Copies the plan out while the dialog still exists. The handler writes to locals of ask()
        // by reference, and the result is read straight after run(), so run() has to last until
        // the dialog is finished.
        QObject::connect(dialog, &QDialog::accepted, dialog, [&plan, &accepted, dialog] {
            plan = dialog->acceptedPlan();
            accepted = true;
        });
        return dialog;
    });
    return accepted;
}

void Tfrmtaksitplani::showEvent(QShowEvent* event)
{
    // Opened at the first show, not in the constructor; the test keeps a later show from opening
    // it again.
    if (!m_kinds->isOpen())
        m_kinds->open();
    yt::app::ModalWindow::showEvent(event);
}

// Reads the boxes in a fixed order and throws FinanceError at the first bad one, so the user sees
// one message at a time. It changes nothing in the dialog.
yt::finance::InstalmentPlan Tfrmtaksitplani::plan() const
{
    yt::finance::InstalmentPlan plan;
    const std::optional<Decimal> total = Decimal::parse(m_ui->toplam->text());
    if (!total)
        throw FinanceError(QStringLiteral("Dağıtılacak Tutar bir sayı olmalıdır."));
    plan.total = *total;
    const std::optional<int> count = wholeNumber(m_ui->taksitSayisi);
    if (!count)
        throw FinanceError(QStringLiteral("Taksit Sayısı bir tam sayı olmalıdır."));
    plan.count = *count;
    // The date as typed: a day the month does not have (31.02) is no date.
    plan.firstDue = yt::sys::parseDate(m_ui->ilkVade->lineEdit()->text());
    if (!plan.firstDue.isValid())
        throw FinanceError(QStringLiteral("İlk Vade Tarihi geçerli bir tarih değil (gg.aa.yyyy)."));
    const std::optional<int> months = wholeNumber(m_ui->ayAraligi);
    const std::optional<int> days = wholeNumber(m_ui->gunAraligi);
    // Both boxes share one message, so either one failing is enough.
    if (!months || !days)
        throw FinanceError(QStringLiteral("Ay Aralığı ve Gün Aralığı birer tam sayı olmalıdır."));
    plan.monthStep = *months;
    plan.dayStep = *days;
    plan.kind = m_kindPicker->value();
    plan.paymentType = m_ui->odemeTipi->value();
    plan.currency = m_ui->birimi->value();
    // The rate box is read only for a foreign currency. For TL its text is ignored, even if it is
    // no number, and plan.rate keeps its default.
    if (plan.currency != QLatin1String("TL")) {
        const std::optional<Decimal> rate = Decimal::parse(m_ui->kur->text());
        if (!rate)
            throw FinanceError(QStringLiteral("Kur bir sayı olmalıdır."));
        plan.rate = *rate;
    }
    plan.description = m_ui->aciklama->text();
    // The returned instalments are dropped; the call matters for the exception it raises on a plan
    // that cannot be split.
    yt::finance::instalmentsOf(plan); // the whole plan is checked here
    return plan;
}

void Tfrmtaksitplani::Dagit()
{
    try {
        // Must be set before accept(), which emits the signal whose handler in ask() fetches the
        // plan.
        m_accepted = plan();
    } catch (const FinanceError& error) {
        yt::app::Messages::warning(error.message());
        return;
    }
    accept();
}
