#include "shell/untpersonel.h"

#include "platform/app/enterileilerle.h"
#include "platform/app/errorbox.h"
#include "platform/app/launcher.h"
#include "platform/app/maskedinput.h"
#include "platform/app/messageservice.h"
#include "platform/db/dataset.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/ui/barmanager.h"
#include "platform/ui/commandregistry.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/datasetbinding.h"
#include "platform/ui/fieldlink.h"
#include "shell/dmpas.h"
#include "shell/logincheck.h"
#include "shell/recordsteps.h"

#include "ui_untpersonel.h"

#include <QAction>
#include <QBuffer>
#include <QFile>
#include <QFileDialog>
#include <QImage>

Tfrmpersonel* frmpersonel = nullptr;

QByteArray personelResmi(const QString& file)
{
    QFile source(file);
    // The empty array is the failure signal; ResimEkle turns it into an error.
    if (!source.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = source.readAll();
    // The comparison is case-sensitive: "a.jpg" and "a.JPG" go on to the conversion, while "a.Jpg"
    // and "a.bmp" return their bytes untouched.
    if (!file.endsWith(QLatin1String(".jpg")) && !file.endsWith(QLatin1String(".JPG")))
        return bytes;
    QImage picture;
    // The format is named, so a file called .jpg that holds something else fails here instead of
    // being stored.
    if (!picture.loadFromData(bytes, "JPEG"))
        return {};
    QByteArray bitmap;
    QBuffer out(&bitmap);
    out.open(QIODevice::WriteOnly);
    // Grey and coloured JPEGs load in different pixel formats; RGB32 gives them a common one
    // before the bitmap is written.
    picture.convertToFormat(QImage::Format_RGB32).save(&out, "BMP");
    return bitmap;
}

Tfrmpersonel::Tfrmpersonel(QWidget* parent)
    : yt::app::ModalWindow(parent), m_ui(std::make_unique<Ui::PersonelForm>()),
      m_commands(new yt::ui::CommandRegistry(this))
{
    setObjectName(QStringLiteral("frmpersonel"));
    setWindowTitle(QStringLiteral("Kullanıcı Kayıt Ekranı"));
    m_ui->setupUi(body());
    yt::app::maskInput(m_ui->edtParola);
    yt::app::EnterIleIlerle::install(this);

    m_users = std::make_unique<yt::db::Dataset>(*dm->Tr1);
    m_users->setTable(QStringLiteral("PERSONEL"));
    m_users->setOrderBy(QStringLiteral("SIRA"));
    m_users->open();
    m_binding = new yt::ui::DatasetBinding(m_users.get(), this);
    bindFields();

    new yt::ui::DatasetGridLink(m_ui->grid, m_users.get());
    m_ui->grid->setColumns({{QStringLiteral("AD"), QStringLiteral("Adı")},
                            {QStringLiteral("TCKIMLIK"), QStringLiteral("T.C Kimlik No")},
                            {QStringLiteral("BABAAD"), QStringLiteral("Baba Adı")},
                            {QStringLiteral("CEPTEL"), QStringLiteral("Cep Tel")},
                            {QStringLiteral("EMAIL"), QStringLiteral("E-Mail")},
                            {QStringLiteral("OGDURUMU"), QStringLiteral("Öğrenim Durumu")},
                            {QStringLiteral("UYRUGU"), QStringLiteral("Uyruğu")},
                            {QStringLiteral("ISTIHDAM"), QStringLiteral("İstihdam")}});
    m_ui->grid->setReadOnly(true);

    auto* fromFile = new QAction(QStringLiteral("Dosyadan Resim Al"), m_ui->imgResim);
    auto* remove = new QAction(QStringLiteral("Resmi Sil"), m_ui->imgResim);
    m_ui->imgResim->addAction(fromFile);
    m_ui->imgResim->addAction(remove);
    connect(fromFile, &QAction::triggered, this,
            [this] { yt::app::ErrorBox::guard([this] { ResimEkle(); }); });
    connect(remove, &QAction::triggered, this, [this] { yt::app::ErrorBox::guard([this] { ResimSil(); }); });
    connect(m_ui->ResimEkle, &QPushButton::clicked, this,
            [this] { yt::app::ErrorBox::guard([this] { ResimEkle(); }); });
    connect(m_ui->ResimSil, &QPushButton::clicked, this,
            [this] { yt::app::ErrorBox::guard([this] { ResimSil(); }); });
    connect(m_binding, &yt::ui::FieldBinding::currentRowChanged, this, &Tfrmpersonel::showRow);
    // The password field is bound to no column: typing in it changes the row all the same, and every
    // post of the row (a save, a move to another row, a click in the grid) stores what was typed.
    connect(m_ui->edtParola, &QLineEdit::textEdited, this, [this] {
        if (m_users->currentRow() >= 0 && m_users->state() == yt::db::Dataset::State::Browse)
            m_users->edit();
    });
    connect(m_users.get(), &yt::db::Dataset::aboutToPost, this, &Tfrmpersonel::takePassword);
    addCommands();
    frmpersonel = this;
}

Tfrmpersonel::~Tfrmpersonel()
{
    // Cleared only if no newer window has taken over the global pointer.
    if (frmpersonel == this)
        frmpersonel = nullptr;
}

void Tfrmpersonel::bindFields()
{
    const QList<QPair<QWidget*, const char*>> fields{{m_ui->edtAd, "AD"},
                                                     {m_ui->edtSoyad, "SOYAD"},
                                                     {m_ui->edtSira, "SIRA"},
                                                     {m_ui->edtBabaAd, "BABAAD"},
                                                     {m_ui->edtTcKimlik, "TCKIMLIK"},
                                                     {m_ui->edtAdres, "ADRES1"},
                                                     {m_ui->edtTel1, "TEL1"},
                                                     {m_ui->edtFax, "FAX"},
                                                     {m_ui->edtCepTel, "CEPTEL"},
                                                     {m_ui->edtEmail, "EMAIL"},
                                                     {m_ui->edtBankaAd, "BANKAAD"},
                                                     {m_ui->edtHesapNo, "HESAPNO"},
                                                     {m_ui->edtKullanici, "KULLANICI"}};
    for (const auto& [editor, field] : fields)
        yt::ui::FieldLink::bind(editor, m_binding, QString::fromLatin1(field));
    // PAROLA is missing from the list above on purpose of its handling: a link would show the
    // stored hash in the box and write typed text to the column unhashed. takePassword reads the
    // box instead.
    m_ui->edtParola->setMaxLength(60);
}

void Tfrmpersonel::showEvent(QShowEvent* event)
{
    yt::app::ModalWindow::showEvent(event);
    // The starting row is chosen on the first show only; later shows keep the row the user was on.
    // The flag is set before the guarded block, so a failure there is not retried at the next
    // show.
    if (m_shown)
        return;
    m_shown = true;
    yt::app::ErrorBox::guard([this] {
        if (!m_users->isOpen())
            m_users->open();
        // An empty table leads straight to a new row ready for typing; otherwise the row with the
        // highest SIRA is shown.
        if (m_users->isEmpty())
            Yeni();
        else
            m_users->last();
    });
}

void Tfrmpersonel::showRow()
{
    // Text typed for one user must not survive a change of row, or the next BilgileriKaydet would
    // store it as the password of the other user.
    m_ui->edtParola->clear();
    if (m_users->currentRow() >= 0)
        m_ui->imgResim->setData(m_users->value(QStringLiteral("RESIM")).toByteArray());
    else
        m_ui->imgResim->clearPicture();
}

void Tfrmpersonel::addCommands()
{
    const QString category = QStringLiteral("İşlem Çubuğu");
    addMoveCommands(*m_commands, *m_users,
                    {QStringLiteral("İlk Kayıt"), QStringLiteral("Önceki kayıt"),
                     QStringLiteral("Sonraki Kayıt"), QStringLiteral("Son Kayıt")},
                    category);
    addGuardedCommand(*m_commands, QStringLiteral("Yeni"), QStringLiteral("Yeni"), category,
                      [this] { Yeni(); });
    addGuardedCommand(*m_commands, QStringLiteral("BilgileriKaydet"), QStringLiteral("Bilgileri Kaydet"),
                      category, [this] { BilgileriKaydet(); });
    addGuardedCommand(*m_commands, QStringLiteral("KayitSil"), QStringLiteral("Kayıt Sil"), category,
                      [this] { KayitSil(); });
    // Kapat only accepts the dialog; it neither posts a row still being edited nor asks about it.
    addGuardedCommand(*m_commands, QStringLiteral("Kapat"), QStringLiteral("Kapat"), category,
                      [this] { accept(); });
    auto* bars = new yt::ui::BarManager(*m_commands, QStringLiteral("frmpersonel"), this);
    bars->addBar(QStringLiteral("IslemCubugu"), QStringLiteral("İşlem Çubuğu"), yt::ui::BarEdge::Top,
                 {QStringLiteral("IlkKayit"), QStringLiteral("OncekiKayit"), QStringLiteral("SonrakiKayit"),
                  QStringLiteral("SonKayit"), QStringLiteral("Yeni"), QStringLiteral("BilgileriKaydet"),
                  QStringLiteral("KayitSil"), QStringLiteral("Kapat")});
    addTopBar(bars->topDock());
}

void Tfrmpersonel::Yeni()
{
    if (!m_users->isOpen())
        m_users->open();
    m_users->append();
    // The appended row is not posted yet, so max() counts stored rows only. With 7 as the highest
    // SIRA the new row gets 8; an empty table gives null, and the row gets 1.
    yt::db::Query largest(*dm->Tr1, QStringLiteral("select max(SIRA) from PERSONEL"));
    largest.execute();
    largest.next();
    const QVariant max = largest.value(0);
    m_users->setValue(QStringLiteral("SIRA"), max.isNull() ? 1 : max.toInt() + 1);
    // Called directly so that the password box and the picture are brought to the new row's state
    // in any case.
    showRow();
}

void Tfrmpersonel::takePassword()
{
    // Only a typed password changes the stored hash.
    const QString typed = m_ui->edtParola->text();
    if (typed.isEmpty())
        return;
    const QString hash = GirisKontrolu::hashFor(typed);
    // Thrown before PAROLA is set, and BilgileriKaydet then ends before its post, so the stored
    // hash stays as it was.
    if (hash.isEmpty())
        throw std::runtime_error("Parola saklanamadı.");
    m_binding->setValue(QStringLiteral("PAROLA"), hash);
}

void Tfrmpersonel::BilgileriKaydet()
{
    if (m_users->currentRow() < 0)
        return;
    if (m_users->state() != yt::db::Dataset::State::Edit &&
        m_users->state() != yt::db::Dataset::State::Insert)
        m_users->edit();
    m_users->post();
    m_ui->edtParola->clear();
    yt::app::MessageRequest done;
    done.text = QStringLiteral("Bilgiler Kayıt Edildi");
    done.icon = yt::app::Icon::Information;
    done.buttons = {yt::app::Button::Yes};
    yt::app::Messages::show(done);
    dm->commitRetaining();
}

void Tfrmpersonel::KayitSil()
{
    // Runs before the checks and the question, so work posted earlier is committed even when the
    // answer is no.
    dm->commitRetaining();
    if (m_users->currentRow() < 0)
        return;
    if (!yt::app::Messages::askDeleteRow())
        return;
    m_users->remove();
    dm->commitRetaining();
}

void Tfrmpersonel::ResimEkle()
{
    QFileDialog dialog(this, QStringLiteral("Resim Seç"), QString(),
                       QStringLiteral("Resim Seç JPG (*.jpg *.JPG *.Jpg);;Resim Seç BMP (*.bmp *.BMP)"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    // A cancelled dialog leaves the present picture as it is.
    if (yt::app::Launcher::exec(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QByteArray bytes = personelResmi(dialog.selectedFiles().constFirst());
    // The check is needed because setPicture takes an empty array as the order to delete: an
    // unreadable file would otherwise wipe the stored picture.
    if (bytes.isEmpty())
        throw std::runtime_error("Resim okunamadı.");
    setPicture(bytes);
}

void Tfrmpersonel::ResimSil()
{
    // The empty array makes setPicture store a null and clear the display.
    setPicture({});
}

void Tfrmpersonel::setPicture(const QByteArray& bytes)
{
    // Sets the row and, below, the display from the same bytes, so the two agree. Nothing is
    // posted here; the picture is stored with the next BilgileriKaydet.
    m_binding->setValue(QStringLiteral("RESIM"), bytes.isEmpty() ? QVariant() : QVariant(bytes));
    if (bytes.isEmpty())
        m_ui->imgResim->clearPicture();
    else
        m_ui->imgResim->setData(bytes);
}
