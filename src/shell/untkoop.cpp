/*
 * Maintains the KOOPERATIF rows through one dataset on dm->Tr1, which the bound editors, the move
 * commands and the save and delete commands all share. Most columns reach their editors through
 * field links; AKTIF and LOGO have none, so showRow refreshes them whenever the binding reports
 * another current row. Edits stay on the row until it is posted and committed. Adding an operator
 * also makes a database file for it, and that step can fail separately from the new row.
 */
#include "shell/untkoop.h"

#include "platform/app/errorbox.h"
#include "platform/app/launcher.h"
#include "platform/app/messageservice.h"
#include "platform/db/dataset.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/sys/databaselocator.h"
#include "platform/sys/serveraddress.h"
#include "platform/sys/workstationsettings.h"
#include "platform/ui/barmanager.h"
#include "platform/ui/commandregistry.h"
#include "platform/ui/datasetbinding.h"
#include "platform/ui/fieldlink.h"
#include "platform/ui/truefalsecheckbox.h"
#include "shell/databasecopy.h"
#include "shell/dmpas.h"
#include "shell/operatorrecord.h"
#include "shell/recordsteps.h"

#include "ui_untkoop.h"

#include <QFile>
#include <QFileDialog>

Tfrmkoop* frmkoop = nullptr;

// The settings are kept by reference and read again in YeniKayit, so they must outlive the window.
// The widgets, the dataset and the binding have to exist before bindFields, which uses all three.
Tfrmkoop::Tfrmkoop(const yt::sys::WorkstationSettings& settings, QWidget* parent)
    : yt::app::ModalWindow(parent), m_settings(settings), m_ui(std::make_unique<Ui::KoopForm>()),
      m_commands(new yt::ui::CommandRegistry(this))
{
    setObjectName(QStringLiteral("frmkoop"));
    setWindowTitle(QStringLiteral("Yemek Firması Tanım"));
    m_ui->setupUi(body());

    m_koop = std::make_unique<yt::db::Dataset>(*dm->Tr1);
    m_koop->setTable(QStringLiteral("KOOPERATIF"));
    m_koop->setKeyFields({QStringLiteral("BLGLKODU")});
    m_koop->setOrderBy(QStringLiteral("BLGLKODU"));
    m_koop->open();
    m_koop->first();
    m_binding = new yt::ui::DatasetBinding(m_koop.get(), this);
    bindFields();
    addCommands();

    connect(m_ui->LogoEkle, &QPushButton::clicked, this,
            [this] { yt::app::ErrorBox::guard([this] { LogoEkle(); }); });
    connect(m_ui->LogoSil, &QPushButton::clicked, this,
            [this] { yt::app::ErrorBox::guard([this] { LogoSil(); }); });
    // The dataset was already moved to its first row before this connection was made, so showRow
    // is called once by hand to fill the check box and the logo.
    connect(m_binding, &yt::ui::FieldBinding::currentRowChanged, this, &Tfrmkoop::showRow);
    showRow();
    frmkoop = this;
}

Tfrmkoop::~Tfrmkoop()
{
    if (frmkoop == this)
        frmkoop = nullptr;
}

void Tfrmkoop::bindFields()
{
    const QList<QPair<QWidget*, const char*>> fields{{m_ui->edtSira, "BLGLKODU"},
                                                     {m_ui->edtUnvani, "UNVANI"},
                                                     {m_ui->edtAdiSoyadi, "ADI_SOYADI"},
                                                     {m_ui->edtTcKimlik, "TCKIMLIK"},
                                                     {m_ui->edtVergiDairesi, "VERGIDAIRE"},
                                                     {m_ui->edtVergiNo, "VERGINO"},
                                                     {m_ui->edtOda, "ODA"},
                                                     {m_ui->edtTel, "TEL"},
                                                     {m_ui->edtTel2, "TEL2"},
                                                     {m_ui->edtCep, "CEP"},
                                                     {m_ui->edtAdres, "ADRESI"},
                                                     {m_ui->cmbOnline, "TEL1"},
                                                     {m_ui->edtEmail, "EMAIL"},
                                                     {m_ui->edtMailParola, "FAX"},
                                                     {m_ui->edtAdres1, "DOGYER"}};
    for (const auto& [editor, field] : fields)
        yt::ui::FieldLink::bind(editor, m_binding, QString::fromLatin1(field));
    const QList<QPair<QString, const char*>> switches{
        {QStringLiteral("Para Yüklemesi Yapılmasın"), "FAX"},
        {QStringLiteral("Geçişi Hızlandır"), "DOGYER"},
        {QStringLiteral("Yemek Hakkı Var İse Yemek Fişi Bassın"), "FAIZTIPI"},
        {QStringLiteral("Yazılımdan Tetikleme Yapsın"), "TETIK"},
        {QStringLiteral("Sayma İşlemi ile Turnikeyi Durdur"), "SAYMA"}};
    // These boxes are created in code and placed in the form's switches layout. Each takes its
    // object name from its column, for example "chkTETIK" for TETIK, so changing a column also
    // changes the name by which its box can be found.
    for (const auto& [caption, field] : switches) {
        auto* box = new yt::ui::TrueFalseCheckBox(caption, m_ui->tabFirma);
        box->setObjectName(QStringLiteral("chk") + QString::fromLatin1(field));
        m_ui->switches->addWidget(box);
        yt::ui::FieldLink::bind(box, m_binding, QString::fromLatin1(field));
    }
    // AKTIF is an integer column behind a check box.
    connect(m_ui->chkAktif, &QCheckBox::clicked, this,
            [this](bool on) { m_binding->setValue(QStringLiteral("AKTIF"), on ? 1 : 0); });
}

// Refreshes the controls that have no field link. chkAktif writes to the row on clicked, which
// setChecked does not emit, so showing a row here does not write AKTIF back or mark the row as
// changed.
void Tfrmkoop::showRow()
{
    // A negative index means no current row; the box is then unchecked and the picture cleared, so
    // nothing of the previous row stays visible.
    const bool row = m_koop->currentRow() >= 0;
    m_ui->chkAktif->setChecked(row && m_koop->value(QStringLiteral("AKTIF")).toInt() != 0);
    if (row)
        m_ui->imgLogo->setData(m_koop->value(QStringLiteral("LOGO")).toByteArray());
    else
        m_ui->imgLogo->clearPicture();
}

void Tfrmkoop::addCommands()
{
    const QString category = QStringLiteral("Ana Menü");
    // The captions must stay in the order first, previous, next, last, because addMoveCommands
    // picks them by position.
    addMoveCommands(*m_commands, *m_koop,
                    {QStringLiteral("İlk Kayıt"), QStringLiteral("Önceki Kayıt"),
                     QStringLiteral("Sonraki Kayıt"), QStringLiteral("Son Kayıt")},
                    category);
    addGuardedCommand(*m_commands, QStringLiteral("YeniKayit"), QStringLiteral("Yeni Kayıt"), category,
                      [this] { YeniKayit(); });
    addGuardedCommand(*m_commands, QStringLiteral("Kaydet"), QStringLiteral("Kaydet"), category,
                      [this] { Kaydet(); });
    addGuardedCommand(*m_commands, QStringLiteral("Sil"), QStringLiteral("Sil"), category, [this] { Sil(); });
    addGuardedCommand(*m_commands, QStringLiteral("Cikis"), QStringLiteral("Çıkış"), category,
                      [this] { accept(); });
    auto* bars = new yt::ui::BarManager(*m_commands, QStringLiteral("frmkoop"), this);
    // The bar refers to commands by id, including the four that addMoveCommands registers, so
    // renaming an id means changing it here as well.
    bars->addBar(QStringLiteral("AnaMenu"), QStringLiteral("Ana Menü"), yt::ui::BarEdge::Top,
                 {QStringLiteral("IlkKayit"), QStringLiteral("OncekiKayit"), QStringLiteral("SonrakiKayit"),
                  QStringLiteral("SonKayit"), QStringLiteral("YeniKayit"), QStringLiteral("Kaydet"),
                  QStringLiteral("Sil"), QStringLiteral("Cikis")});
    addTopBar(bars->topDock());
}

// Works in three stages: store the new row and make it the active operator, copy the local main
// file to the new operator's file, then open the row for typing. The last stage runs whether or
// not the copy succeeded.
void Tfrmkoop::YeniKayit()
{
    dm->commitRetaining();
    yt::db::Query largest(*dm->Tr1, QStringLiteral("select max(BLGLKODU) from KOOPERATIF"));
    largest.execute();
    // max() without grouping returns exactly one row, even for an empty table, so the result of
    // next() needs no check. On an empty table the value passed to yeniOperator is null.
    largest.next();
    const YeniOperator yeni = yeniOperator(largest.value(0));
    largest.close();

    m_koop->append();
    m_koop->setValue(QStringLiteral("BLGLKODU"), yeni.anahtar);
    m_koop->setValue(QStringLiteral("ODA"), yeni.oda);
    m_koop->setValue(QStringLiteral("FAIZTIPI"), QStringLiteral("Aylık"));
    m_koop->setValue(QStringLiteral("FAIZORANI"), 0.0);
    m_koop->setValue(QStringLiteral("OPSIYONGUN"), 0);
    m_koop->post();
    // Fifteen significant digits write a whole key without decimals or exponent, 12.0 as "12".
    // This is the same form koopKodu produces in the selection window, so codes from both places
    // can be compared as text.
    dm->AktifKoopKodu = QString::number(yeni.anahtar, 'g', 15);
    // The row is committed before the copy begins, so a copy that fails does not take the new
    // operator back.
    dm->commitRetaining();

    // A consistent copy of the local main file, made by the database engine.
    const yt::sys::DatabaseLocator locator(m_settings);
    const QString source = locator.localMainFile().localFile;
    const QString target = locator.paths().localPath(yeni.oda);
    // The server name is filled in Server mode only; in the other modes the copy is given an empty
    // one.
    QString localServer;
    if (m_settings.dbMode() == yt::sys::DbMode::Server) {
        if (const auto server = yt::sys::ServerAddress::parse(m_settings.localServer()))
            localServer = server->clientForm();
    }
    // The guard shows an error and returns normally, so this flag is what tells success from
    // failure afterwards and keeps the success message from following an error box.
    bool copied = false;
    yt::app::ErrorBox::guard([&] {
        if (target.isEmpty())
            throw std::runtime_error(QStringLiteral("Dosya oluşturulamadı: %1").arg(yeni.oda).toStdString());
        DatabaseCopy(localServer, m_settings.dbPassword()).copy(source, target);
        copied = true;
    });
    if (copied)
        yt::app::Messages::plain(yeniDatabaseMesaji());

    // Reaching the new row this way relies on its key sorting after the existing ones in BLGLKODU
    // order.
    m_koop->last();
    m_ui->tabs->setCurrentIndex(0);
    m_ui->edtUnvani->setFocus();
    m_koop->edit();
}

void Tfrmkoop::Kaydet()
{
    dm->commitRetaining();
    m_koop->postCurrentRow();
    // This second commit is the one that carries the row just posted; the first covers only
    // earlier work.
    dm->commitRetaining();
}

// Pending work is committed before anything is checked, so that commit stands even when there is
// no row or the user declines. Only the KOOPERATIF row is removed; the database file named in its
// ODA is not touched here.
void Tfrmkoop::Sil()
{
    dm->commitRetaining();
    if (m_koop->currentRow() < 0)
        return;
    if (!yt::app::Messages::askDeleteRow())
        return;
    m_koop->remove();
    dm->commitRetaining();
}

void Tfrmkoop::LogoEkle()
{
    QFileDialog dialog(this, QString(), QString(), QStringLiteral("Bitmaps (*.bmp *.BMP)"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (yt::app::Launcher::exec(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString file = dialog.selectedFiles().constFirst();
    QFile picture(file);
    // An unreadable file throws before the row or the picture box has changed. The click handler's
    // guard shows the message; a direct caller has to deal with the exception itself.
    if (!picture.open(QIODevice::ReadOnly))
        throw std::runtime_error(QStringLiteral("Dosya okunamadı: %1").arg(file).toStdString());
    const QByteArray bytes = picture.readAll();
    // The picture box is not linked to LOGO, so the row and the box are set separately. This
    // method does not post or commit, which is left to Kaydet.
    m_binding->setValue(QStringLiteral("LOGO"), bytes);
    m_ui->imgLogo->setData(bytes);
}

void Tfrmkoop::LogoSil()
{
    m_ui->imgLogo->clearPicture();
    // An invalid QVariant stands for no value, as opposed to a picture of zero bytes.
    m_binding->setValue(QStringLiteral("LOGO"), QVariant());
}
