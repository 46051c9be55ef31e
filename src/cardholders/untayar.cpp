#include "cardholders/untayar.h"

#include "cardholders/recordcommands.h"
#include "cardholders/terminalrules.h"
#include "cardholders/untbaggrup.h"
#include "platform/app/enterileilerle.h"
#include "platform/app/launcher.h"
#include "platform/app/messageservice.h"
#include "platform/db/dataset.h"
#include "platform/db/datasetmodel.h"
#include "platform/ui/barmanager.h"
#include "platform/ui/commandregistry.h"
#include "platform/ui/datasetbinding.h"
#include "platform/ui/fieldlink.h"
#include "ui_untayar.h"

#include <QColor>
#include <QHeaderView>

Tfrmayar* frmayar = nullptr;

namespace
{
const QString kCategory = QStringLiteral("Cihaz Bağlantı");
} // namespace

using yt::cardholders::AdministratorRemoval;
using yt::cardholders::ConnectionTest;

// The initialisers depend on the declaration order in the header: the terminal controls come
// before m_test, m_groups before its model, m_terminals before the binding and m_commands before
// the bars. Moving one of these members can hand an unconstructed object to another.
Tfrmayar::Tfrmayar(yt::db::Transaction& transaction, QWidget* parent)
    : yt::app::ModalWindow(parent), m_ui(std::make_unique<Ui::AyarForm>()), m_terminals(transaction),
      m_groups(std::make_unique<yt::db::Dataset>(transaction)),
      m_groupModel(new yt::db::DatasetModel(m_groups.get(), this)),
      m_binding(new yt::ui::DatasetBinding(&m_terminals.dataset(), this)),
      m_commands(new yt::ui::CommandRegistry(this)),
      m_bars(new yt::ui::BarManager(*m_commands, QStringLiteral("Tfrmayar"), this)), m_test(CZKEM1, SBXPC1)
{
    frmayar = this;
    setWindowTitle(QStringLiteral("Cihaz Bağlantı Ayarları"));
    m_ui->setupUi(body());
    // The bar names its commands, so they are registered and the bar built before its dock is
    // placed in the window.
    addCommands();
    addTopBar(m_bars->topDock());

    // The fixed pick lists are filled before bindFields connects the editors to the dataset, so a
    // stored value finds its list ready.
    m_ui->marka->fill(yt::cardholders::terminalBrands());
    m_ui->marka->setFreeText(true); // the known brands are offered; another one may be typed
    m_ui->okuyucu->fill(yt::cardholders::readerKinds());
    m_ui->bagtip->fill(yt::cardholders::connectionTypes());
    m_ui->durumu->fill(yt::cardholders::directions());
    m_groups->setTable(QStringLiteral("CIHAZGRUPTANIM"));
    m_groups->setOrderBy(QStringLiteral("ADI"));
    bindFields();
    setUpGrid();

    connect(m_ui->baglantiTest, &QPushButton::clicked, this, [this] { BaglantiyiTestEt(); });
    connect(m_ui->yoneticiKaldir, &QPushButton::clicked, this, [this] { YoneticiyiKaldir(); });
    // The callback given to afterwards reloads the pick list, so groups added or renamed in the
    // group window can be chosen without reopening this one.
    connect(m_ui->grupTanim, &QToolButton::clicked, this, [this] {
        yt::app::Launch().afterwards([this] { GruplariYenile(); }).run([this] {
            return new Tfrmcihazgrup(m_terminals.dataset().transaction(), this);
        });
    });
    yt::app::EnterIleIlerle::install(this);
    resize(860, 640);
}

// Defined here because deleting m_ui and m_groups needs their complete types, which the header
// only declares.
Tfrmayar::~Tfrmayar()
{
    // A window created later keeps the global.
    if (frmayar == this)
        frmayar = nullptr;
}

void Tfrmayar::bindFields()
{
    using yt::ui::FieldLink;
    FieldLink::bind(m_ui->sira, m_binding, QStringLiteral("SIRA"));
    FieldLink::bind(m_ui->cihazadi, m_binding, QStringLiteral("CIHAZADI"));
    FieldLink::bind(m_ui->makineno, m_binding, QStringLiteral("MAKINENO"));
    // The column names are no guide here: the brand is kept in PASSWORD, and the reader kind in
    // PORTNO, which the grid also shows as "Okuyucu". The network port is IPPORT.
    FieldLink::bind(m_ui->marka, m_binding, QStringLiteral("PASSWORD"));
    FieldLink::bind(m_ui->okuyucu, m_binding, QStringLiteral("PORTNO"));
    FieldLink::bind(m_ui->bagtip, m_binding, QStringLiteral("BAGTIP"));
    FieldLink::bind(m_ui->ipadres, m_binding, QStringLiteral("IPADRES"));
    FieldLink::bind(m_ui->ipport, m_binding, QStringLiteral("IPPORT"));
    FieldLink::bind(m_ui->baudrate, m_binding, QStringLiteral("BAUDRATE"));
    FieldLink::bind(m_ui->durumu, m_binding, QStringLiteral("DURUMU"));
    FieldLink::bind(m_ui->grup, m_binding, QStringLiteral("GRUP"));
    FieldLink::bind(m_ui->aciklama, m_binding, QStringLiteral("ACIKLAMA"));
}

void Tfrmayar::setUpGrid()
{
    // Linked to the same dataset as the fields, so choosing a grid row also changes the record
    // shown in them.
    new yt::ui::DatasetGridLink(m_ui->grid, &m_terminals.dataset());
    m_ui->grid->setColumns({{.field = "SIRA", .caption = "Sıra", .width = 50},
                            {.field = "MAKINENO", .caption = "Cihaz No", .width = 70},
                            {.field = "CIHAZADI", .caption = "Cihaz Adı", .width = 260},
                            {.field = "PORTNO", .caption = "Okuyucu", .width = 150},
                            {.field = "BAGTIP", .caption = "Bağlantı Tipi", .width = 110},
                            {.field = "IPADRES", .caption = "İp Adres", .width = 120}});
    m_ui->grid->view()->horizontalHeader()->setStretchLastSection(true);
}

void Tfrmayar::addCommands()
{
    // Registers the commands the bar below calls "Ilk", "Once", "Sonra" and "Son"; the four
    // captions are given in that same order.
    yt::cardholders::addMoveCommands(*m_commands, m_terminals.rows(),
                                     {"İlk Kayıt", "Önceki Kayıt", "Sonraki Kayıt", "Son Kayıt"}, kCategory);
    m_commands->add("YeniKayit", "Yeni Kayıt", kCategory, [this] { YeniKayit(); });
    m_commands->add("Kaydet", "Kaydet", kCategory, [this] { Kaydet(); });
    m_commands->add("Sil", "Sil", kCategory, [this] { Sil(); });
    m_commands->add("Cikis", "Çıkış", kCategory, [this] { close(); });
    m_bars->addBar("AnaMenu", "Ana Menü", yt::ui::BarEdge::Top,
                   {"Ilk", "Once", "Sonra", "Son", "YeniKayit", "Kaydet", "Sil", "Cikis"});
}

void Tfrmayar::showEvent(QShowEvent* event)
{
    // Qt sends a show event each time the window reappears, for instance after being hidden. The
    // flag keeps later ones from reloading the data and losing the current position.
    if (!m_shown) {
        m_shown = true;
        openGroups(); // first, so that the first terminal finds its group in the list
        m_terminals.open();
    }
    yt::app::ModalWindow::showEvent(event);
}

void Tfrmayar::openGroups()
{
    // The first call opens the dataset; calls made after the group window refresh it.
    if (m_groups->isOpen())
        m_groups->refresh();
    else
        m_groups->open();
    m_groups->last(); // the pick list shows every group
    m_ui->grup->fill(m_groupModel, QStringLiteral("ADI"));
    // Refilling the list can disturb the displayed choice, so the current terminal's group is put
    // back. On the first show the terminals are not open yet and this is skipped.
    if (m_terminals.dataset().isOpen())
        m_ui->grup->setValue(m_terminals.dataset().value(QStringLiteral("GRUP")).toString());
}

void Tfrmayar::GruplariYenile()
{
    openGroups();
}

void Tfrmayar::YeniKayit()
{
    m_terminals.newRecord();
    m_ui->cihazadi->setFocus();
}

void Tfrmayar::Kaydet()
{
    // A save that returns false shows no success message.
    if (m_terminals.save())
        yt::app::Messages::show({{},
                                 yt::cardholders::TerminalTable::savedText(),
                                 yt::app::Icon::Information,
                                 {yt::app::Button::Yes}});
}

void Tfrmayar::Sil()
{
    m_terminals.rows().askAndRemove();
}

void Tfrmayar::BaglantiyiTestEt()
{
    // Posting first makes the test use the values just typed, since current() is read only
    // afterwards.
    m_terminals.postWithPortRule();
    m_ui->durum->clear();
    // One button both connects and disconnects. A first press that connects changes its caption to
    // the disconnect text; the next press yields Closed and restores the connect text. A failed
    // attempt leaves the caption as it was.
    switch (m_test.toggle(m_terminals.current())) {
    case ConnectionTest::Outcome::Closed:
        m_ui->baglantiTest->setText(ConnectionTest::connectCaption());
        // Returns before the trailing line is added, so the status box stays empty after a
        // disconnect.
        return;
    case ConnectionTest::Outcome::Connected:
        m_ui->durum->appendPlainText(ConnectionTest::connectedLine());
        // Painted at once, because showStatus replaces this line a moment later in the same call,
        // before the event loop could draw it.
        m_ui->durum->repaint();
        m_ui->baglantiTest->setText(ConnectionTest::disconnectCaption());
        showStatus(ConnectionTest::connectedText(), Qt::red);
        break;
    case ConnectionTest::Outcome::Failed:
        showStatus(ConnectionTest::failedText(), Qt::red);
        break;
    }
    // Appending starts a new line, so statusText() ends with a line break and a blank after a
    // connected or failed test. Comparisons with the plain message must allow for that.
    m_ui->durum->appendPlainText(QStringLiteral(" "));
}

void Tfrmayar::YoneticiyiKaldir()
{
    // The terminal is the row current when the command was chosen.
    const yt::cardholders::TerminalRow row = m_terminals.current();
    if (!m_guard.stopping(AdministratorRemoval::guardTitle(), AdministratorRemoval::guardPrompt(),
                          AdministratorRemoval::confirmationText()))
        return;
    switch (AdministratorRemoval(CZKEM9, SBXPC1).run(row, yt::cardholders::kSmackBioPort)) {
    case AdministratorRemoval::Outcome::Done:
        showStatus(AdministratorRemoval::doneText(), Qt::blue);
        break;
    case AdministratorRemoval::Outcome::Failed:
        showStatus(AdministratorRemoval::failedText(), Qt::red);
        break;
    case AdministratorRemoval::Outcome::NoLink:
    case AdministratorRemoval::Outcome::NotAttempted:
        break;
    }
}

void Tfrmayar::showStatus(const QString& text, const QColor& color)
{
    // Replaces the whole content, unlike appendPlainText. The palette colours the entire box and
    // stays in force for lines appended later, until the next call sets another colour.
    m_ui->durum->setPlainText(text);
    QPalette palette = m_ui->durum->palette();
    palette.setColor(QPalette::Text, color);
    m_ui->durum->setPalette(palette);
}

QString Tfrmayar::statusText() const
{
    return m_ui->durum->toPlainText();
}

QString Tfrmayar::testCaption() const
{
    return m_ui->baglantiTest->text();
}
