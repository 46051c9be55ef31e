/*
 * Lists the phone calls of a chosen kind as a report. filter() reads the fields, openQuery() turns
 * them into SQL and reopens the dataset IBsorgu, and the template is then filled from it.
 * RaporAl() and prepareReport() both begin with openQuery(), so a report does not show the rows of
 * earlier choices; only RaporAl() opens the preview and closes the window.
 */
#include "messaging/untraportelefon.h"

#include "platform/app/enterileilerle.h"
#include "platform/db/dataset.h"
#include "platform/report/preparedreport.h"
#include "platform/report/reportpreview.h"
#include "platform/report/reporttemplate.h"
#include "platform/ui/nullabledateedit.h"
#include "ui_untraportelefon.h"

Tfrmraportelefon* frmraportelefon = nullptr;

namespace
{
const QString kTemplate = QStringLiteral("messaging/telefon_gorusme.rapor");
} // namespace

Tfrmraportelefon::Tfrmraportelefon(yt::db::Transaction& transaction, const QString& islemAd, QWidget* parent)
    : yt::app::ModalWindow(parent), m_ui(std::make_unique<Ui::RaporTelefonForm>()),
      m_sorgu(new yt::db::Dataset(transaction, this))
{
    frmraportelefon = this;
    setWindowTitle(QStringLiteral("Telefon Rapor Listesi"));
    m_sorgu->setObjectName(QStringLiteral("IBsorgu"));
    m_ui->setupUi(body());
    m_ui->Gorusme->addItems({yt::messaging::kIncomingCall, yt::messaging::kOutgoingCall});
    // findText() gives -1 for a text that is neither of the two kinds, which leaves Gorusme
    // without a choice.
    m_ui->Gorusme->setCurrentIndex(m_ui->Gorusme->findText(islemAd));
    m_ui->Siralama->addItems(
        {QStringLiteral("İşlem Tarihine Göre Sırala"), QStringLiteral("Üye Ad ve Soyadına Göre Sırala")});
    m_ui->Siralama->setCurrentIndex(0);
    connect(m_ui->RaporAl, &QPushButton::clicked, this, &Tfrmraportelefon::RaporAl);
    connect(m_ui->Cikis, &QPushButton::clicked, this, &QDialog::close);
    yt::app::EnterIleIlerle::install(this);
    resize(460, 200);
}

Tfrmraportelefon::~Tfrmraportelefon()
{
    if (frmraportelefon == this)
        frmraportelefon = nullptr;
}

yt::messaging::CallReportFilter Tfrmraportelefon::filter() const
{
    m_ui->TAR3->commit();
    m_ui->TAR4->commit();
    // Depends on the order in which the constructor fills Siralama: index 1 sorts by name, while 0
    // or no choice sorts by date.
    return {m_ui->TAR3->date(), m_ui->TAR4->date(), m_ui->Gorusme->currentText(),
            m_ui->Siralama->currentIndex() == 1 ? yt::messaging::CallSort::ByName
                                                : yt::messaging::CallSort::ByDate};
}

void Tfrmraportelefon::openQuery()
{
    const yt::messaging::CallReportQuery query = yt::messaging::callReportQuery(filter());
    // Closed first, because a second report from the same window finds the dataset still open. The
    // parameters are taken from the map as it comes, so their number may differ with the filter.
    m_sorgu->close();
    m_sorgu->setSelect(query.sql);
    for (auto it = query.parameters.cbegin(); it != query.parameters.cend(); ++it)
        m_sorgu->setParameter(it.key(), it.value());
    m_sorgu->open();
}

yt::report::PreparedReport Tfrmraportelefon::prepareReport()
{
    openQuery();
    return yt::report::prepareForWindow(kTemplate, this);
}

void Tfrmraportelefon::RaporAl()
{
    openQuery();
    yt::report::showInPreview(yt::report::ReportTemplate::load(kTemplate), this, this);
    accept();
}
