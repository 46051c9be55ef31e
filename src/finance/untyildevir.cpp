/*
 * Carries member balances from an earlier database file into the current one, on the operator's
 * command. DevirEt drives a fixed sequence: check the fields, open the old file, verify its
 * statements, compute a plan, ask for the access code, ask for confirmation and apply the plan.
 * Applying comes last, so each refusal on the way ends the run before that step. The first showing
 * loads the payment kinds and today's date; the file path comes from the chooser or from the field
 * itself.
 */
#include "finance/untyildevir.h"

#include "finance/carryover.h"
#include "finance/paymentkinds.h"
#include "finance/previousperiod.h"
#include "platform/app/enterileilerle.h"
#include "platform/app/launcher.h"
#include "platform/app/messageservice.h"
#include "platform/db/query.h"
#include "platform/sys/clock.h"
#include "platform/ui/barmanager.h"
#include "platform/ui/commandregistry.h"
#include "platform/ui/definitioncombo.h"
#include "platform/ui/nullabledateedit.h"
#include "ui_untyildevir.h"

#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QToolButton>

Tfrmyildevir* frmyildevir = nullptr;

namespace
{

const QString kCategory = QStringLiteral("Alt");
const QString kTitle = QStringLiteral("Dönem Sonu Devir İşlemi");

} // namespace

// The bar manager is built from *m_commands, so m_commands has to stay declared before m_bars in
// the class: members are initialised in declaration order, not in the order of this list.
Tfrmyildevir::Tfrmyildevir(yt::db::Transaction& transaction, YilDevirContext context, QWidget* parent)
    : yt::app::ModalWindow(parent), m_ui(std::make_unique<Ui::YilDevirForm>()), m_transaction(transaction),
      m_context(std::move(context)), m_commands(new yt::ui::CommandRegistry(this)),
      m_bars(new yt::ui::BarManager(*m_commands, QStringLiteral("Tfrmyildevir"), this)),
      m_name(QStringLiteral("frmyildevir"), this)
{
    frmyildevir = this;
    setWindowTitle(kTitle);
    m_ui->setupUi(body());
    // DevirEt lets its exceptions escape, which is why it is registered as a guarded command.
    m_commands->addGuarded("DevirEt", "Devir Et", kCategory, [this] { DevirEt(); });
    m_commands->addGuarded("Cikis", "Çıkış", kCategory, [this] { close(); });
    m_bars->addBar("Alt", "Alt", yt::ui::BarEdge::Bottom, {"DevirEt", "Cikis"});
    addBottomBar(m_bars->bottomDock());
    connect(m_ui->dosyaSec, &QToolButton::clicked, this, [this] { DosyaSec(); });
    // The chosen code's name beside it.
    connect(m_ui->odemeTuru, &QComboBox::currentTextChanged, this,
            [this](const QString& code) { m_ui->odemeAdi->setText(m_kindNames.value(code)); });
    yt::app::EnterIleIlerle::install(this);
    resize(640, sizeHint().height());
}

Tfrmyildevir::~Tfrmyildevir()
{
    // Another instance may have replaced the pointer since, and that one must remain registered.
    if (frmyildevir == this)
        frmyildevir = nullptr;
}

void Tfrmyildevir::showEvent(QShowEvent* event)
{
    // Filling happens once per window, so showing it again keeps the kind and date the operator
    // has entered.
    if (!m_shown) {
        m_shown = true;
        QStringList kinds;
        // One row per code matters here: a repeated code would be offered twice, while the hash
        // would keep only the name inserted last.
        yt::db::Query q(m_transaction, QStringLiteral("SELECT TURAD, ACIKLAMA FROM ") +
                                           yt::finance::PaymentKinds::oneRowPerCode() +
                                           QStringLiteral(" T WHERE TURAD IS NOT NULL ORDER BY TURAD"));
        q.execute();
        while (q.next()) {
            kinds << q.value(0).toString();
            m_kindNames.insert(q.value(0).toString(), q.value(1).toString());
        }
        // The names must be in m_kindNames by now, because filling the combo can change its text
        // and the connected handler then looks the name up. The empty first entry stands for no
        // kind chosen.
        m_ui->odemeTuru->fill(QStringList{QString()} + kinds);
        m_ui->devirTarihi->setDate(yt::sys::Clock::current().today());
    }
    yt::app::ModalWindow::showEvent(event);
}

QString Tfrmyildevir::chooseFile() const
{
    if (m_chooseFile)
        return m_chooseFile();
    // The method is const but the dialog wants a non-const parent widget, hence the cast; the
    // window itself is not changed.
    QFileDialog dialog(const_cast<Tfrmyildevir*>(this), QStringLiteral("Önceki Dönemin Veritabanı Dosyası"),
                       m_context.startFolder,
                       QStringLiteral("Veritabanı dosyaları (*.GDB *.gdb *.FDB *.fdb);;"
                                      "Bütün dosyalar (*)"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    // Cancelling and an empty selection both come back as an empty string.
    if (yt::app::Launcher::exec(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

void Tfrmyildevir::DosyaSec()
{
    // An empty answer keeps the path already in the field.
    const QString file = chooseFile();
    if (!file.isEmpty())
        m_ui->dosya->setText(file);
}

void Tfrmyildevir::DevirEt()
{
    yt::ui::NullableTemporalEdit::take({m_ui->devirTarihi});
    yt::finance::CarryOverInput input;
    input.date = m_ui->devirTarihi->date();
    input.kind = m_ui->odemeTuru->value();
    input.description = m_ui->aciklama->text();

    yt::finance::CarryOver carry(m_transaction, m_context.settingsRate);
    // The typed values are checked before the old file is opened, so a wrong entry is reported
    // without touching that file.
    carry.check(input);
    const auto previous =
        yt::finance::PreviousPeriod::open(m_ui->dosya->text(), m_transaction, m_context.dbPassword);
    // The plan on the next line is built from this file's balances, so outdated statements have to
    // be refused first.
    previous->checkStatementsCurrent();
    const yt::finance::CarryOverPlan plan = carry.plan(previous->balances());
    // Asked once a plan exists, so nobody types the code for input that would be refused anyway. A
    // negative answer ends the run without a message from this method.
    if (!m_context.guard.silent(kTitle, QStringLiteral("Devir işlemi için şifreyi Giriniz:")))
        return;
    // The question is built from the same constant plan that apply() receives, so what the
    // operator confirms is what gets booked.
    if (!yt::app::Messages::yesNo(
            yt::finance::carryOverQuestion(plan, previous->path(), previous->accrualDate()), kTitle,
            yt::app::Icon::Warning))
        return;
    // Qt stacks override cursors, so each set needs exactly one restore. The catch block does it
    // on failure and rethrows for the caller; the line after it does so on success.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        carry.apply(plan, input);
    } catch (...) {
        QApplication::restoreOverrideCursor();
        throw;
    }
    QApplication::restoreOverrideCursor();
    yt::app::Messages::information(
        QStringLiteral("Devir işlemi tamamlandı: %1 üyenin bakiyesi %2 tarihiyle devredildi.")
            .arg(plan.rows.size())
            .arg(input.date.toString(QStringLiteral("dd.MM.yyyy"))),
        kTitle);
}
