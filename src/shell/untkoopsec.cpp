/*
 * Makes the user choose an operator and points the program at that operator's database file. The
 * grid lists KOOPERATIF rows; a double click or Enter leads to Sec, which sets dm->AktifKoopKodu,
 * switches the file if needed and accepts the window. That code is also the state reject tests:
 * while it is empty the window does not simply close. Errors raised in Sec travel to the guard at
 * the place it was called from.
 */
#include "shell/untkoopsec.h"

#include "platform/app/ending.h"
#include "platform/app/errorbox.h"
#include "platform/app/messageservice.h"
#include "platform/db/dataset.h"
#include "platform/db/transaction.h"
#include "platform/sys/databaselocator.h"
#include "platform/sys/workstationsettings.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/datasetbinding.h"
#include "shell/desktopcentre.h"
#include "shell/dmpas.h"
#include "shell/workstationrole.h"

#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

Tfrmkoopsec* frmkoopsec = nullptr;

QString koopKodu(const QVariant& blglkodu)
{
    // The default six digits would turn 1234567 into "1.23457e+06"; with fifteen it stays
    // "1234567". A null value converts to "0", not to an empty text.
    return QString::number(blglkodu.toDouble(), 'g', 15);
}

Tfrmkoopsec::Tfrmkoopsec(const yt::sys::WorkstationSettings& settings, QWidget* parent)
    : yt::app::ModalWindow(parent), m_settings(settings)
{
    setObjectName(QStringLiteral("frmkoopsec"));
    setWindowTitle(QStringLiteral("Qolvine Yemekhane Seçimi "));
    resize(520, 360);

    auto* layout = new QVBoxLayout(body());
    auto* heading = new QLabel(QStringLiteral("Yemekhane Seçimi "), body());
    heading->setObjectName(QStringLiteral("baslik"));
    heading->setAlignment(Qt::AlignCenter);
    heading->setStyleSheet(QStringLiteral("font-size: 14pt; font-weight: bold; padding: 6px;"));
    layout->addWidget(heading);

    m_koop = std::make_unique<yt::db::Dataset>(*dm->IBTransaction1);
    m_koop->setTable(QStringLiteral("KOOPERATIF"));
    m_koop->setOrderBy(QStringLiteral("BLGLKODU"));
    m_koop->open();

    m_grid = new yt::ui::DataGrid(body());
    m_grid->setObjectName(QStringLiteral("grid"));
    new yt::ui::DatasetGridLink(m_grid, m_koop.get());
    yt::ui::GridColumn sira{QStringLiteral("BLGLKODU"), QStringLiteral("Sıra")};
    sira.width = 60;
    yt::ui::GridColumn unvani{QStringLiteral("UNVANI"), QStringLiteral("Ünvanı")};
    yt::ui::GridColumn oda{QStringLiteral("ODA"), QStringLiteral("Oda")};
    oda.visible = false;
    m_grid->setColumns({sira, unvani, oda});
    m_grid->setReadOnly(true);
    m_grid->setFillWidth(true);
    layout->addWidget(m_grid);
    // Key presses arrive at the grid's inner view, which holds the focus, so the filter is
    // installed there and not on the grid.
    m_grid->view()->installEventFilter(this);
    connect(m_grid, &yt::ui::DataGrid::rowDoubleClicked, this,
            [this] { yt::app::ErrorBox::guard([this] { Sec(); }); });
    frmkoopsec = this;
}

Tfrmkoopsec::~Tfrmkoopsec()
{
    if (frmkoopsec == this)
        frmkoopsec = nullptr;
}

void Tfrmkoopsec::showEvent(QShowEvent* event)
{
    yt::app::ModalWindow::showEvent(event);
    centreOnDesktop(this);
    // The list is closed and reopened at every show to read the rows afresh. The guard keeps a
    // database error from escaping the event handler.
    yt::app::ErrorBox::guard([this] {
        m_koop->close();
        m_koop->open();
        m_koop->first();
        if (!dm->IBKOOP->isOpen())
            dm->IBKOOP->open();
    });
    m_grid->view()->setFocus();
}

bool Tfrmkoopsec::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_grid->view() && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            yt::app::ErrorBox::guard([this] { Sec(); });
            // Returning true consumes the key, so neither the view nor the dialog's own Enter
            // handling acts on it a second time.
            return true;
        }
    }
    return yt::app::ModalWindow::eventFilter(watched, event);
}

void Tfrmkoopsec::Sec()
{
    if (m_koop->currentRow() < 0)
        return;
    // The code is set before the file work starts, which is why the catch block has to clear it
    // again.
    dm->AktifKoopKodu = koopKodu(m_koop->value(QStringLiteral("BLGLKODU")));
    const QString oda = m_koop->value(QStringLiteral("ODA")).toString();
    try {
        dm->IBreg->close();
        dm->IBreg->open();
        const QString currentRegister =
            dm->IBreg->first() ? dm->IBreg->value(QStringLiteral("REGISTER")).toString() : QString();

        const yt::sys::DatabaseLocator locator(m_settings);
        // Without a path the current file stays in use and only the active code changes.
        if (const auto path = operatorDosyasi(oda, currentRegister, dm->MakinaRolu, locator.paths())) {
            dm->IBreg->close();
            // On failure the previous file is open again (repointDatabase).
            dm->repointDatabase(locator.locate(*path));
            // Reached only after the switch succeeded: a client keeps its role, and any other role
            // becomes server.
            if (dm->MakinaRolu != kRolClient)
                dm->MakinaRolu = kRolServer;
        }
    } catch (...) {
        // Whatever step failed, no operator is chosen: the window stays open for another choice.
        dm->AktifKoopKodu.clear();
        // Lets reject offer a way out of the program instead of insisting on a choice.
        m_openFailed = true;
        throw;
    }
    accept();
}

void Tfrmkoopsec::reject()
{
    // With an operator already active, cancelling closes the window and keeps that operator. A
    // program that is ending may also close it without a choice.
    if (dm->AktifKoopKodu.isEmpty() && !yt::app::Ending::isEnding()) {
        // After a file that would not open the user may leave: the choice may hold no file that opens.
        if (m_openFailed && yt::app::Messages::yesNo(leaveQuestion()))
            yt::app::Ending::end();
        else if (!m_openFailed)
            yt::app::Messages::plain(QStringLiteral("Lütfen Yemekhane Seçimi Yapınız"));
        return;
    }
    QDialog::reject();
}

QString Tfrmkoopsec::leaveQuestion()
{
    return QStringLiteral("Seçilen yemekhanenin veri dosyası açılamadı.\rBaşka bir yemekhane seçebilir ya da "
                          "programdan çıkabilirsiniz.\rProgramdan çıkılsın mı ?");
}
