/*
 * Prepares warning letters for the members matched by the query page and shows them in a preview.
 * The report kind, fixed at construction, picks the template, while the page's fields decide which
 * letter lines are selected and in what order. RaporAl calls prepareLetters, which opens two
 * datasets, the lines and the heading row, before the template is prepared. Templates find both
 * datasets through this window by object name, so those names have to stay in step with the
 * templates.
 */
#include "finance/untraporihtarname.h"

#include "finance/reportpickers.h"
#include "platform/app/enterileilerle.h"
#include "platform/db/dataset.h"
#include "platform/report/preparedreport.h"
#include "platform/report/reportpreview.h"
#include "platform/ui/barmanager.h"
#include "platform/ui/commandregistry.h"
#include "platform/ui/definitioncombo.h"
#include "ui_untraporihtarname.h"

#include <QLineEdit>

Tfrmraporihtarname* frmraporihtarname = nullptr;

namespace
{
const QString kCategory = QStringLiteral("Alt");
} // namespace

Tfrmraporihtarname::Tfrmraporihtarname(yt::db::Transaction& transaction, int raporTipi, QWidget* parent)
    : yt::app::ModalWindow(parent), m_ui(std::make_unique<Ui::RaporIhtarnameForm>()),
      m_transaction(transaction), m_raporTipi(raporTipi), m_lines(new yt::db::Dataset(transaction, this)),
      m_koop(new yt::db::Dataset(transaction, this)), m_commands(new yt::ui::CommandRegistry(this)),
      m_bars(new yt::ui::BarManager(*m_commands, QStringLiteral("Tfrmraporihtarname"), this)),
      m_name(QStringLiteral("frmraporihtarname"), this)
{
    frmraporihtarname = this;
    setWindowTitle(QStringLiteral("İhtarname Raporları"));
    m_ui->setupUi(body());
    m_lines->setObjectName(QStringLiteral("qihtar"));
    // The letters are headed by the first operator row.
    m_koop->setObjectName(QStringLiteral("qkoop"));
    // Only the statement is set here; the row is read in prepareLetters. FIRST 1 with the ordering
    // settles on the row with the lowest BLGLKODU.
    m_koop->setSelect(QStringLiteral("SELECT FIRST 1 * FROM KOOPERATIF ORDER BY BLGLKODU"));
    for (yt::ui::DefinitionCombo* box : findChildren<yt::ui::DefinitionCombo*>())
        box->setFreeText(true);
    m_ui->siralama->addItems(yt::finance::warningLetterOrders());
    m_commands->addGuarded("RaporAl", "Rapor Al", kCategory, [this] { RaporAl(); });
    m_commands->addGuarded("Vazgec", "Vazgeç", kCategory, [this] { close(); });
    m_bars->addBar("Alt", "Alt", yt::ui::BarEdge::Bottom, {"RaporAl", "Vazgec"});
    addBottomBar(m_bars->bottomDock());
    yt::app::EnterIleIlerle::install(this);
    resize(600, sizeHint().height());
}

Tfrmraporihtarname::~Tfrmraporihtarname()
{
    // If a second window was built before this one is destroyed, the pointer already names the
    // second and must be left alone.
    if (frmraporihtarname == this)
        frmraporihtarname = nullptr;
}

void Tfrmraporihtarname::showEvent(QShowEvent* event)
{
    if (!m_shown) {
        m_shown = true;
        // Runs on the first show only, so values added to the tables later do not appear in an
        // open window. The group has one box and no range, so its second place is nullptr.
        yt::finance::fillReportPickers(
            m_transaction,
            {{m_ui->uyeNo1, m_ui->uyeNo2,
              "SELECT DISTINCT CARIKODU FROM KART WHERE CARIKODU IS NOT NULL ORDER BY CARIKODU"},
             {m_ui->adi1, m_ui->adi2, "SELECT DISTINCT ADI FROM KART WHERE ADI IS NOT NULL ORDER BY ADI"},
             {m_ui->soyadi1, m_ui->soyadi2,
              "SELECT DISTINCT SOYADI FROM KART WHERE SOYADI IS NOT NULL ORDER BY SOYADI"},
             {m_ui->program, nullptr,
              "SELECT DISTINCT GRUPAD FROM GRUPTANIM WHERE GRUPAD IS NOT NULL ORDER BY GRUPAD"}});
        m_ui->siralama->setCurrentIndex(0);
    }
    yt::app::ModalWindow::showEvent(event);
}

yt::finance::WarningLetterFields Tfrmraporihtarname::fields() const
{
    yt::finance::WarningLetterFields f;
    f.memberFrom = m_ui->uyeNo1->value();
    f.memberTo = m_ui->uyeNo2->value();
    f.nameFrom = m_ui->adi1->value();
    f.nameTo = m_ui->adi2->value();
    f.surnameFrom = m_ui->soyadi1->value();
    f.surnameTo = m_ui->soyadi2->value();
    // The fields from here to the father's name are plain line edits: one left blank hands over an
    // empty string.
    f.titleFrom = m_ui->unvani1->text();
    f.titleTo = m_ui->unvani2->text();
    f.identityFrom = m_ui->tcKimlik1->text();
    f.identityTo = m_ui->tcKimlik2->text();
    f.motherFrom = m_ui->anneAdi1->text();
    f.motherTo = m_ui->anneAdi2->text();
    f.fatherFrom = m_ui->babaAdi1->text();
    f.fatherTo = m_ui->babaAdi2->text();
    f.group = m_ui->program->value();
    // The order travels as a position in warningLetterOrders(), so that list and the select built
    // from these fields must agree on the sequence.
    f.order = m_ui->siralama->currentIndex();
    return f;
}

yt::report::PreparedReport Tfrmraporihtarname::prepareLetters()
{
    QString path;
    if (m_raporTipi == 1)
        path = QStringLiteral("finance/ihtar_ikaz_yazisi.rapor");
    else if (m_raporTipi == 2 || m_raporTipi == 3)
        path = QStringLiteral("finance/ihtar_yazisi.rapor");
    else
        return {};
    yt::finance::openSelect(*m_lines, yt::finance::warningLetterSelect(fields()));
    // Closing first makes each call read the heading row afresh, also when an earlier call left
    // the dataset open.
    m_koop->close();
    m_koop->open();
    return yt::report::prepareForWindow(path, this);
}

void Tfrmraporihtarname::RaporAl()
{
    yt::report::showInPreview(prepareLetters(), this);
    // Follows the preview whatever was prepared, so the window is accepted even for a kind without
    // letters.
    accept();
}
