/*
 * Turns the fields of the window into a query on the dataset qsorgu and prepares a report over it,
 * by date or by person. Both lists take the same path: filter() reads the fields, randevuByDate()
 * or randevuByPerson() makes the SQL with its parameters, and prepare() opens the dataset before
 * it prepares the template. The button handlers show the result and close the window, while
 * listByDate() and listByPerson() stop short of that. The dates and names are filled in only at
 * the first show event.
 */
#include "messaging/untrandevusorgu.h"

#include "platform/app/enterileilerle.h"
#include "platform/app/messageservice.h"
#include "platform/db/dataset.h"
#include "platform/db/query.h"
#include "platform/report/preparedreport.h"
#include "platform/report/previewwindow.h"
#include "platform/report/reportpreview.h"
#include "platform/sys/clock.h"
#include "ui_untrandevusorgu.h"

Tfrmrandevusorgu* frmrandevusorgu = nullptr;

namespace
{
const QString kByDate = QStringLiteral("messaging/randevu_listesi.rapor");
const QString kByPerson = QStringLiteral("messaging/randevu_listesi_kisi.rapor");
} // namespace

Tfrmrandevusorgu::Tfrmrandevusorgu(yt::db::Transaction& transaction, QWidget* parent)
    : yt::app::ModalWindow(parent), m_ui(std::make_unique<Ui::RandevuSorguForm>()),
      m_transaction(transaction), m_qsorgu(new yt::db::Dataset(transaction, this)),
      m_name(QStringLiteral("frmrandevusorgu"), this)
{
    frmrandevusorgu = this;
    setObjectName(QStringLiteral("frmrandevusorgu"));
    setWindowTitle(QStringLiteral("Randevu Sorgu"));
    m_qsorgu->setObjectName(QStringLiteral("qsorgu"));
    m_ui->setupUi(body());
    m_ui->tariheGore->setChecked(true);
    connect(m_ui->tariheGoreListe, &QPushButton::clicked, this, &Tfrmrandevusorgu::tariheGoreListe);
    connect(m_ui->kisiyeGoreListe, &QPushButton::clicked, this, &Tfrmrandevusorgu::kisiyeGoreListe);
    connect(m_ui->vazgec, &QPushButton::clicked, this, &QDialog::close);
    yt::app::EnterIleIlerle::install(this);
    resize(440, 240);
}

Tfrmrandevusorgu::~Tfrmrandevusorgu()
{
    if (frmrandevusorgu == this)
        frmrandevusorgu = nullptr;
}

void Tfrmrandevusorgu::showEvent(QShowEvent* event)
{
    // A show event comes again when the window returns from being hidden or minimised; without the
    // flag the chosen dates would go back to today and kisi would get another blank entry.
    if (!m_shown) {
        m_shown = true;
        const QDate today = yt::sys::Clock::current().today();
        m_ui->TAR3->setDate(today);
        m_ui->TAR4->setDate(today);
        // The blank entry comes first, so nobody is chosen at the start; listByPerson() tests for
        // exactly this.
        m_ui->kisi->addItem(QString());
        yt::db::Query people(m_transaction, QStringLiteral("select AD from PERSONEL order by SIRA"));
        people.execute();
        while (people.next()) {
            const QString name = people.value(0).toString();
            // A name that occurs twice in PERSONEL is offered once, at its first place by SIRA.
            if (!name.isEmpty() && m_ui->kisi->findText(name) < 0)
                m_ui->kisi->addItem(name);
        }
    }
    yt::app::ModalWindow::showEvent(event);
}

yt::messaging::RandevuFilter Tfrmrandevusorgu::filter() const
{
    // Both commits have to precede the reading of the dates, or a date still being typed could be
    // missed.
    m_ui->TAR3->commit();
    m_ui->TAR4->commit();
    return {m_ui->TAR3->date(), m_ui->TAR4->date(), m_ui->kisi->currentText(), m_ui->tariheGore->isChecked()};
}

yt::report::PreparedReport Tfrmrandevusorgu::prepare(const yt::messaging::RandevuQuery& query,
                                                     const QString& templateName)
{
    // The dataset may still be open from an earlier list, so it is closed before its SELECT
    // changes. The parameters belong to the new SELECT and must be set before open() runs it; the
    // template comes last because it reads the opened rows.
    m_qsorgu->close();
    m_qsorgu->setSelect(query.sql);
    for (auto it = query.parameters.cbegin(); it != query.parameters.cend(); ++it)
        m_qsorgu->setParameter(it.key(), it.value());
    m_qsorgu->open();
    return yt::report::prepareForWindow(templateName, this);
}

yt::report::PreparedReport Tfrmrandevusorgu::listByDate()
{
    return prepare(yt::messaging::randevuByDate(filter()), kByDate);
}

std::optional<yt::report::PreparedReport> Tfrmrandevusorgu::listByPerson()
{
    const yt::messaging::RandevuFilter f = filter();
    // Tested before prepare(), so qsorgu keeps its former state when no person is chosen.
    if (f.person.isEmpty()) {
        yt::app::Messages::plain(QStringLiteral("Lütfen Uygulayan Kişi alanını boş geçmeyiniz."));
        return std::nullopt;
    }
    return prepare(yt::messaging::randevuByPerson(f), kByPerson);
}

void Tfrmrandevusorgu::tariheGoreListe()
{
    // If preparing the list throws, accept() is not reached and the window stays open with its
    // fields.
    yt::report::PreviewWindow::showReport(listByDate(), this);
    accept();
}

void Tfrmrandevusorgu::kisiyeGoreListe()
{
    const std::optional<yt::report::PreparedReport> list = listByPerson();
    // Without a person the window stays open, so that one can be picked.
    if (!list)
        return;
    yt::report::PreviewWindow::showReport(*list, this);
    accept();
}
