/*
 * Builds and runs a calendar window in which a scheduler view, a date navigator and a large menu
 * bar all work on one event store loaded through a database transaction. Requests from the view
 * arrive as signals. The handlers ask the user, write to the store, and then call changed(), which
 * redraws the view and updates the status line. Menu toggles edit a copy of the view options or a
 * table of style marks and push the result back to the view. Every menu item is registered under
 * its path, so other code can find and switch it by that path. The transaction is committed once,
 * when the window closes or finishes.
 */
#include "messaging/stylesmainform.h"

#include "platform/app/errorbox.h"
#include "platform/app/launcher.h"
#include "platform/app/messageservice.h"
#include "platform/db/transaction.h"
#include "platform/report/reporterror.h"
#include "platform/report/safefile.h"
#include "platform/scheduler/eventeditor.h"
#include "platform/scheduler/eventexport.h"
#include "platform/scheduler/icssync.h"
#include "platform/scheduler/schedulerdialogs.h"
#include "platform/scheduler/schedulerview.h"
#include "platform/sys/clock.h"
#include "ui_stylesmainform.h"

#include <QActionGroup>
#include <QCalendarWidget>
#include <QCloseEvent>
#include <QFile>
#include <QFileDialog>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QStyle>
#include <QTextCharFormat>
#include <QTimer>
#include <QVBoxLayout>

using namespace yt::scheduler;

namespace
{

// The colours a style toggle gives its part.
const QHash<QString, QColor>& styleColours()
{
    // Built on the first call and shared afterwards, so the returned reference stays valid. The
    // keys must match the style keys used in buildMenus, applyStyles and applyNavigatorStyles
    // letter for letter, because a key that is not found gives an invalid colour instead of an
    // error.
    static const QHash<QString, QColor> colours{
        {QStringLiteral("İşlemler"), QColor(0xff, 0xe0, 0xa0)},
        {QStringLiteral("Başlıklar"), QColor(0xa0, 0xc0, 0xe8)},
        {QStringLiteral("İçerik"), QColor(0xf0, 0xf8, 0xff)},
        {QStringLiteral("İçerik Seçimi"), QColor(0x20, 0xa0, 0x40)},
        {QStringLiteral("Kaynaklar"), QColor(0xc8, 0xe8, 0xc8)},
        {QStringLiteral("Grup Ayırıcı"), QColor(0xc0, 0x40, 0x40)},
        {QStringLiteral("Ayırıcı"), QColor(0x80, 0xa0, 0xd0)},
        {QStringLiteral("Gün Görünümü/Konteyner"), QColor(0xe0, 0xd0, 0xf0)},
        {QStringLiteral("Gün Görünümü/Zaman Cetveli"), QColor(0xf0, 0xe0, 0xc0)},
        {QStringLiteral("Gün/Arkaplan"), QColor(0xf0, 0xf0, 0xd0)},
        {QStringLiteral("Gün/İçerik"), QColor(0x20, 0x40, 0x90)},
        {QStringLiteral("Gün/Ay Başlıkları"), QColor(0x90, 0xb0, 0xe0)},
    };
    return colours;
}

// The text ties Yes to the single occurrence and No to the whole series. editOccurrence reads the
// answer that way, so wording and handling must change together.
QString occurrenceQuestion()
{
    return QStringLiteral(
        "Bu randevu tekrarlanan bir serinin parçası.\rYalnız bu tekrar için \"Yes\", bütün seri "
        "için \"No\" seçiniz.");
}

} // namespace

// Members are initialised in the order the header declares them, whatever the order written here.
// Keep m_storage declared ahead of m_store, and m_store ahead of m_view, since each is handed to
// the next. The transaction is kept by reference and used again on closing, so it must outlive the
// form.
TStylesMainForm::TStylesMainForm(yt::db::Transaction& transaction, QString aboutFile, QWidget* parent)
    : yt::app::ModalWindow(parent), m_ui(std::make_unique<Ui::StylesMainFormBody>()),
      m_transaction(transaction), m_aboutFile(std::move(aboutFile)), m_storage(transaction),
      m_store(&m_storage), m_view(new SchedulerView(m_store)), m_menuBar(new QMenuBar(this)),
      m_statusTimer(new QTimer(this))
{
    setObjectName(QStringLiteral("StylesMainForm"));
    setWindowTitle(QStringLiteral("Randevu Tanım İşlemi"));
    m_ui->setupUi(body());
    // The view was created without a parent. Adding it to this layout makes viewHost its parent,
    // and with that its owner.
    auto* host = new QVBoxLayout(m_ui->viewHost);
    host->setContentsMargins(0, 0, 0, 0);
    host->addWidget(m_view);
    // Only the pane at index 1 has a stretch factor, so extra width goes there when the window
    // grows, while the pane at index 0 tends to keep its size.
    m_ui->splitter->setStretchFactor(1, 1);
    m_ui->navigator->setLocale(QLocale(QLocale::Turkish, QLocale::Turkey));
    m_ui->navigator->setFirstDayOfWeek(Qt::Monday);
    m_ui->splitter->setSizes({190, 510});
    addTopBar(m_menuBar);

    const QDate today = yt::sys::Clock::current().today();
    // Loaded before the menus are built and used, because option handlers end in
    // updateResourceNavigator, which reads this list.
    m_allResources = yt::messaging::calendarResources(m_transaction);
    // Must come before the action() calls below. They dereference the result directly, and a path
    // that has not been registered yet gives a null pointer. The option toggles are already
    // connected when this returns, so switching one from code also changes the view.
    buildMenus();
    // The resource menus only when there are resources.
    action(QStringLiteral("Kaynaklar"))->setVisible(!m_allResources.isEmpty());
    m_view->selectDays(today.addDays(-1), today.addDays(1));
    resize(700, 550);
    m_view->setResources(m_allResources);
    m_store.load(m_storage.load());
    m_view->selectDays(today, today);
    m_view->setSelection({wallClock(today, QTime(9, 0)), wallClock(today, QTime(9, 30)), QString(), false});
    m_ui->navigator->setSelectedDate(today);
    // The day view starts without its all-day container.
    action(QStringLiteral("Seçenekler/Gün Görünümü/Tüm Gün Alanı"))->setChecked(false);
    m_view->scrollToTime(m_view->options().workStart);

    // The view and navigator signals are connected only after the first dates, resources and
    // events are in place, so the set-up above does not run these handlers. The explicit update
    // calls at the end of the constructor fill in the labels instead.
    connect(m_view, &SchedulerView::newEventRequested, this, [this] { newEvent(false); });
    connect(m_view, &SchedulerView::editEventRequested, this, &TStylesMainForm::editOccurrence);
    connect(m_view, &SchedulerView::deleteEventRequested, this, &TStylesMainForm::deleteOccurrence);
    connect(m_view, &SchedulerView::eventDropped, this, &TStylesMainForm::dropOccurrence);
    connect(m_view, &SchedulerView::contextMenuRequested, this, &TStylesMainForm::showContextMenu);
    // Keeps the navigator in step with the view. This cannot loop back, because QCalendarWidget
    // emits clicked for mouse clicks and not for setSelectedDate.
    connect(m_view, &SchedulerView::dateChanged, this, [this](const QDate& date) {
        m_ui->navigator->setSelectedDate(date);
        updateRangeLabel();
    });
    // In day view a click selects exactly the clicked day, replacing a range of several days. The
    // other kinds are given the date through setDate.
    connect(m_ui->navigator, &QCalendarWidget::clicked, this, [this](const QDate& date) {
        if (m_view->viewKind() == ViewKind::Day)
            m_view->selectDays(date, date);
        else
            m_view->setDate(date);
        updateRangeLabel();
    });
    connect(m_ui->bugun, &QPushButton::clicked, this, [this] {
        const QDate day = yt::sys::Clock::current().today();
        m_view->selectDays(day, day);
        updateRangeLabel();
    });
    // No lower bound is checked here. updateResourceNavigator disables this button on page 0, and
    // disables the next button on the last page, so it has to run after each page change.
    connect(m_ui->oncekiKaynak, &QPushButton::clicked, this, [this] {
        m_view->setResourcePage(m_view->resourcePage() - 1);
        updateResourceNavigator();
    });
    connect(m_ui->sonrakiKaynak, &QPushButton::clicked, this, [this] {
        m_view->setResourcePage(m_view->resourcePage() + 1);
        updateResourceNavigator();
    });
    // The status line follows the number of events every half second.
    m_statusTimer->setInterval(500);
    connect(m_statusTimer, &QTimer::timeout, this, &TStylesMainForm::updateStatus);
    m_statusTimer->start();
    updateStatus();
    updateResourceNavigator();
    updateRangeLabel();
    ModalWindow::noDefaultButtons(this);
}

// The information window is created without a parent, so Qt's object tree does not delete it with
// the form. If it was never opened the pointer is null and delete does nothing.
TStylesMainForm::~TStylesMainForm()
{
    delete m_about;
}

// Paths are the full menu paths with slashes, such as "Görünüm/Tarihe Git". An unknown path gives
// null, so callers must either check or be sure that the item exists.
QAction* TStylesMainForm::action(const QString& path) const
{
    return m_actions.value(path);
}

QString TStylesMainForm::statusText() const
{
    return m_ui->durum->text();
}

// The caption is the last part of the path: "Seçenekler/Ay Görünümü/Hafta Sonunu Gizle" shows as
// "Hafta Sonunu Gizle", while the whole path is the lookup key. This keeps equal captions in
// different menus apart. The initial state is set before the signal is connected, so building the
// menu does not call apply.
QAction* TStylesMainForm::addToggle(QMenu* menu, const QString& path, bool checked,
                                    std::function<void(bool)> apply)
{
    QAction* a = menu->addAction(path.section(u'/', -1));
    a->setCheckable(true);
    a->setChecked(checked);
    connect(a, &QAction::toggled, this, [apply = std::move(apply)](bool on) { apply(on); });
    m_actions.insert(path, a);
    return a;
}

// Uses the same path and caption scheme as addToggle, but for items without a state. The command
// runs inside ErrorBox::guard, which toggles do not use.
QAction* TStylesMainForm::addCommand(QMenu* menu, const QString& path, std::function<void()> run)
{
    QAction* a = menu->addAction(path.section(u'/', -1));
    connect(a, &QAction::triggered, this, [run = std::move(run)] { yt::app::ErrorBox::guard(run); });
    m_actions.insert(path, a);
    return a;
}

// Changes options by copy, edit and write back, so that the view receives one complete set through
// setOptions. The change function runs before this method returns, which is why callers may
// capture locals by reference. The resource navigator is updated each time because its visibility
// and page count depend on the options.
void TStylesMainForm::applyOptions(const std::function<void(ViewOptions&)>& change)
{
    ViewOptions options = m_view->options();
    change(options);
    m_view->setOptions(options);
    updateResourceNavigator();
}

void TStylesMainForm::buildMenus()
{
    // Registers submenus like items, so a whole menu can be hidden through action(), as the
    // constructor does with the resources menu. A top-level path contains no slash and is used as
    // the caption unchanged.
    const auto menu = [this](QMenu* parent, const QString& path) {
        QMenu* m = parent ? parent->addMenu(path.section(u'/', -1)) : m_menuBar->addMenu(path);
        m_actions.insert(path, m->menuAction());
        return m;
    };
    // A snapshot that only supplies the initial check marks. The handlers read the current options
    // again through applyOptions.
    const ViewOptions o = m_view->options();

    QMenu* dosya = menu(nullptr, QStringLiteral("Dosya"));
    addCommand(dosya, QStringLiteral("Dosya/Dışarı Aktar"), [this] { exportEvents(); });
    QMenu* esle = menu(dosya, QStringLiteral("Dosya/Eşleştirme"));
    addCommand(esle, QStringLiteral("Dosya/Eşleştirme/Takvim Dosyasına Aktar"), [this] { syncToFile(); });
    addCommand(esle, QStringLiteral("Dosya/Eşleştirme/Takvim Dosyasından Al"), [this] { syncFromFile(); });
    dosya->addSeparator();
    addCommand(dosya, QStringLiteral("Dosya/Çıkış"), [this] { close(); });

    QMenu* gorunum = menu(nullptr, QStringLiteral("Görünüm"));
    // Action groups are exclusive by default, so checking one view unchecks the one before it.
    // Both actions then emit toggled, and the test for on in the handler makes only the newly
    // checked one act. The other groups below work the same way.
    auto* views = new QActionGroup(this);
    const QStringList captions = viewCaptions();
    // The caption's position is cast to ViewKind in setViewKind, so viewCaptions() must keep the
    // order of that enum. The first entry starts out checked.
    for (int k = 0; k < captions.size(); ++k) {
        QAction* a =
            addToggle(gorunum, QStringLiteral("Görünüm/") + captions.at(k), k == 0, [this, k](bool on) {
                if (on)
                    setViewKind(k);
            });
        views->addAction(a);
    }
    gorunum->addSeparator();
    addCommand(gorunum, QStringLiteral("Görünüm/Tarihe Git"), [this] { goToDate(); });
    gorunum->addSeparator();
    addToggle(gorunum, QStringLiteral("Görünüm/Günü Göster"), true,
              [this](bool on) { m_ui->navigator->setVisible(on); });
    addToggle(gorunum, QStringLiteral("Görünüm/Kontrol Kutusu"), true,
              [this](bool on) { m_ui->controlBox->setVisible(on); });

    QMenu* stiller = menu(nullptr, QStringLiteral("Stiller"));
    // The key is stored in m_styleMarks without the "Stiller/" prefix, in the form that
    // styleColours uses: the menu path "Stiller/Gün/İçerik" has the mark "Gün/İçerik". Each switch
    // reapplies all the styles, not just the changed one.
    const auto styleToggle = [this](QMenu* m, const QString& key) {
        addToggle(m, QStringLiteral("Stiller/") + key, false, [this, key](bool on) {
            m_styleMarks[key] = on;
            applyStyles();
        });
    };
    // These are narrow literals decoded as UTF-8, so the compiler has to encode them as UTF-8 too.
    // Otherwise the Turkish letters would differ and the keys would no longer match the colour
    // table.
    for (const char* key :
         {"İşlemler", "Başlıklar", "İçerik", "İçerik Seçimi", "Kaynaklar", "Grup Ayırıcı", "Ayırıcı"})
        styleToggle(stiller, QString::fromUtf8(key));
    QMenu* gunGorunumu = menu(stiller, QStringLiteral("Stiller/Gün Görünümü"));
    styleToggle(gunGorunumu, QStringLiteral("Gün Görünümü/Konteyner"));
    styleToggle(gunGorunumu, QStringLiteral("Gün Görünümü/Zaman Cetveli"));
    QMenu* gun = menu(stiller, QStringLiteral("Stiller/Gün"));
    styleToggle(gun, QStringLiteral("Gün/Arkaplan"));
    styleToggle(gun, QStringLiteral("Gün/İçerik"));
    styleToggle(gun, QStringLiteral("Gün/Ay Başlıkları"));

    QMenu* secenekler = menu(nullptr, QStringLiteral("Seçenekler"));
    // Ties a menu item to one bool of ViewOptions through a pointer to member. A new on/off option
    // therefore needs just one more call with its path, current value and field.
    const auto option = [this](QMenu* m, const QString& path, bool value, bool ViewOptions::*field) {
        addToggle(m, path, value,
                  [this, field](bool on) { applyOptions([&](ViewOptions& v) { v.*field = on; }); });
    };
    QMenu* gunSec = menu(secenekler, QStringLiteral("Seçenekler/Gün Görünümü"));
    option(gunSec, QStringLiteral("Seçenekler/Gün Görünümü/Tüm Gün Alanı"), o.allDayContainer,
           &ViewOptions::allDayContainer);
    option(gunSec, QStringLiteral("Seçenekler/Gün Görünümü/Olay Saatini Her Zaman Göster"),
           o.alwaysShowEventTime, &ViewOptions::alwaysShowEventTime);
    option(gunSec, QStringLiteral("Seçenekler/Gün Görünümü/Yalnız Çalışma Saatleri"), o.workTimeOnly,
           &ViewOptions::workTimeOnly);
    option(gunSec, QStringLiteral("Seçenekler/Gün Görünümü/Zaman Cetvelinde Dakikalar"), o.rulerMinutes,
           &ViewOptions::rulerMinutes);
    option(gunSec, QStringLiteral("Seçenekler/Gün Görünümü/Gün Başlığı"), o.dayHeader,
           &ViewOptions::dayHeader);
    option(gunSec, QStringLiteral("Seçenekler/Gün Görünümü/Tüm Gün Alanı Kaydırma Çubuğu"), o.allDayScrollBar,
           &ViewOptions::allDayScrollBar);
    QMenu* yukseklik = menu(gunSec, QStringLiteral("Seçenekler/Gün Görünümü/Tüm Gün Alanı Yüksekliği"));
    auto* heights = new QActionGroup(this);
    const QStringList heightCaptions{QStringLiteral("Otomatik"), QStringLiteral("1 Satır"),
                                     QStringLiteral("2 Satır"), QStringLiteral("3 Satır")};
    // The index is the stored value: 0 stands for automatic height and 1 to 3 for that many rows.
    // With allDayRows at 2, "2 Satır" starts checked. A stored value outside 0 to 3 leaves the
    // whole group unchecked.
    for (int rows = 0; rows < heightCaptions.size(); ++rows)
        heights->addAction(addToggle(yukseklik,
                                     QStringLiteral("Seçenekler/Gün Görünümü/Tüm Gün Alanı Yüksekliği/") +
                                         heightCaptions.at(rows),
                                     rows == o.allDayRows, [this, rows](bool on) {
                                         if (on)
                                             applyOptions([rows](ViewOptions& v) { v.allDayRows = rows; });
                                     }));
    QMenu* haftaSec = menu(secenekler, QStringLiteral("Seçenekler/Hafta Görünümü"));
    option(haftaSec, QStringLiteral("Seçenekler/Hafta Görünümü/Hafta Sonunu Sıkıştır"),
           o.weekCompressWeekends, &ViewOptions::weekCompressWeekends);
    option(haftaSec, QStringLiteral("Seçenekler/Hafta Görünümü/Tek Sütun"), o.singleColumn,
           &ViewOptions::singleColumn);
    QMenu* aySec = menu(secenekler, QStringLiteral("Seçenekler/Ay Görünümü"));
    option(aySec, QStringLiteral("Seçenekler/Ay Görünümü/Hafta Sonunu Sıkıştır"), o.compressWeekends,
           &ViewOptions::compressWeekends);
    option(aySec, QStringLiteral("Seçenekler/Ay Görünümü/Hafta Sonunu Gizle"), o.hideWeekends,
           &ViewOptions::hideWeekends);
    QMenu* tabloSec = menu(secenekler, QStringLiteral("Seçenekler/Zaman Tablosu"));
    option(tabloSec, QStringLiteral("Seçenekler/Zaman Tablosu/Yalnız Çalışma Günleri"),
           o.timeGridWorkDaysOnly, &ViewOptions::timeGridWorkDaysOnly);
    option(tabloSec, QStringLiteral("Seçenekler/Zaman Tablosu/Yalnız Çalışma Saatleri"),
           o.timeGridWorkTimeOnly, &ViewOptions::timeGridWorkTimeOnly);
    QMenu* yilSec = menu(secenekler, QStringLiteral("Seçenekler/Yıl Görünümü"));
    option(yilSec, QStringLiteral("Seçenekler/Yıl Görünümü/Yalnız Tüm Gün Olayları"), o.yearAllDayOnly,
           &ViewOptions::yearAllDayOnly);
    secenekler->addSeparator();
    option(secenekler, QStringLiteral("Seçenekler/Sağ Tuşla Seç"), o.selectOnRightClick,
           &ViewOptions::selectOnRightClick);

    QMenu* olaylar = menu(nullptr, QStringLiteral("Olaylar"));
    option(olaylar, QStringLiteral("Olaylar/Kesişim"), o.eventsIntersection,
           &ViewOptions::eventsIntersection);
    option(olaylar, QStringLiteral("Olaylar/Kaynaklar Arasındaki Paylaşım"), o.sharingBetweenResources,
           &ViewOptions::sharingBetweenResources);

    QMenu* kaynaklar = menu(nullptr, QStringLiteral("Kaynaklar"));
    QMenu* grupla = menu(kaynaklar, QStringLiteral("Kaynaklar/Grupla"));
    auto* groupings = new QActionGroup(this);
    const QStringList groupCaptions{QStringLiteral("Hiçbiri"), QStringLiteral("Kaynak"),
                                    QStringLiteral("Tarih")};
    // The index is cast straight to Grouping, so the captions must stay in the order of the enum
    // values. Inserting a caption in the middle would shift the meaning of those after it.
    for (int g = 0; g < groupCaptions.size(); ++g)
        groupings->addAction(addToggle(grupla, QStringLiteral("Kaynaklar/Grupla/") + groupCaptions.at(g),
                                       g == int(o.grouping), [this, g](bool on) {
                                           if (on)
                                               applyOptions(
                                                   [g](ViewOptions& v) { v.grouping = Grouping(g); });
                                       }));
    addCommand(kaynaklar, QStringLiteral("Kaynaklar/Düzenleme Editörü"), [this] { editResourceLayout(); });
    QMenu* sayfa = menu(kaynaklar, QStringLiteral("Kaynaklar/Sayfa Başı Kaynağı"));
    auto* pages = new QActionGroup(this);
    const QStringList pageCaptions{QStringLiteral("Tümü"), QStringLiteral("1"), QStringLiteral("2"),
                                   QStringLiteral("3")};
    // The index is the number of resources per page, with 0 for all of them. Choosing a value
    // above 0 also makes the resource navigator appear, provided there are resources.
    for (int n = 0; n < pageCaptions.size(); ++n)
        pages->addAction(addToggle(sayfa,
                                   QStringLiteral("Kaynaklar/Sayfa Başı Kaynağı/") + pageCaptions.at(n),
                                   n == o.resourcesPerPage, [this, n](bool on) {
                                       if (on)
                                           applyOptions([n](ViewOptions& v) { v.resourcesPerPage = n; });
                                   }));

    QMenu* disGorunum = menu(nullptr, QStringLiteral("Dış Görünüm"));
    auto* looks = new QActionGroup(this);
    const QStringList lookCaptions{QStringLiteral("Düz"),
                                   QStringLiteral("Standart"),
                                   QStringLiteral("Çok Düz"),
                                   QStringLiteral("Office 2003 Mavi"),
                                   QStringLiteral("Office 2003 Zeytin"),
                                   QStringLiteral("Office 2003 Gümüş")};
    // As with the groupings, the position is cast to the enum, here LookAndFeel, so both lists
    // must keep the same order.
    for (int l = 0; l < lookCaptions.size(); ++l)
        looks->addAction(addToggle(disGorunum, QStringLiteral("Dış Görünüm/") + lookCaptions.at(l),
                                   l == int(o.lookAndFeel), [this, l](bool on) {
                                       if (on)
                                           applyOptions(
                                               [l](ViewOptions& v) { v.lookAndFeel = LookAndFeel(l); });
                                   }));
    disGorunum->addSeparator();
    option(disGorunum, QStringLiteral("Dış Görünüm/Yerel Stil"), o.nativeStyle, &ViewOptions::nativeStyle);

    // The last item has no caption: the information window.
    QAction* about = m_menuBar->addAction(style()->standardIcon(QStyle::SP_MessageBoxInformation), QString());
    about->setObjectName(QStringLiteral("hakkinda"));
    connect(about, &QAction::triggered, this, [this] { showAbout(); });
    m_actions.insert(QString(), about);
}

// Rebuilds the complete style set from the marks, so switching a style off needs no undo step: its
// field is simply empty in the new set. The three "Gün/" keys belong to the navigator and are
// handled by applyNavigatorStyles.
void TStylesMainForm::applyStyles()
{
    // A key that was never toggled reads as false and gives nullopt, the same as one that was
    // switched off again.
    const auto marked = [this](const QString& key) -> std::optional<QColor> {
        if (!m_styleMarks.value(key))
            return std::nullopt;
        return styleColours().value(key);
    };
    ViewStyles styles;
    styles.events = marked(QStringLiteral("İşlemler"));
    styles.headers = marked(QStringLiteral("Başlıklar"));
    styles.content = marked(QStringLiteral("İçerik"));
    styles.selection = marked(QStringLiteral("İçerik Seçimi"));
    styles.resources = marked(QStringLiteral("Kaynaklar"));
    styles.groupSeparator = marked(QStringLiteral("Grup Ayırıcı"));
    styles.allDayContainer = marked(QStringLiteral("Gün Görünümü/Konteyner"));
    styles.timeRuler = marked(QStringLiteral("Gün Görünümü/Zaman Cetveli"));
    m_view->setStyles(styles);
    // The splitter: 50 pixels with its style, 5 without.
    const bool splitter = m_styleMarks.value(QStringLiteral("Ayırıcı"));
    m_ui->splitter->setHandleWidth(splitter ? 50 : 5);
    m_ui->splitter->setStyleSheet(splitter ? QStringLiteral("QSplitter::handle { background-color: %1; }")
                                                 .arg(styleColours().value(QStringLiteral("Ayırıcı")).name())
                                           : QString());
    applyNavigatorStyles();
}

// Background and month header are set through a style sheet, with one rule for each marked part.
// With neither marked the joined sheet is empty, which removes the rules set earlier.
void TStylesMainForm::applyNavigatorStyles()
{
    QCalendarWidget* nav = m_ui->navigator;
    QStringList sheet;
    if (m_styleMarks.value(QStringLiteral("Gün/Arkaplan")))
        sheet << QStringLiteral("QCalendarWidget QAbstractItemView { background-color: %1; }")
                     .arg(styleColours().value(QStringLiteral("Gün/Arkaplan")).name());
    if (m_styleMarks.value(QStringLiteral("Gün/Ay Başlıkları")))
        sheet << QStringLiteral("QCalendarWidget QWidget#qt_calendar_navigationbar { background-color: %1; }")
                     .arg(styleColours().value(QStringLiteral("Gün/Ay Başlıkları")).name());
    nav->setStyleSheet(sheet.join(u'\n'));
    // Starts as an empty format. When the mark is off, writing it to the weekdays clears the
    // colour set before.
    QTextCharFormat content;
    if (m_styleMarks.value(QStringLiteral("Gün/İçerik")))
        content.setForeground(styleColours().value(QStringLiteral("Gün/İçerik")));
    // Runs from Monday to Friday only, so Saturday and Sunday keep the calendar's own weekend
    // format.
    for (int day = Qt::Monday; day <= Qt::Friday; ++day)
        nav->setWeekdayTextFormat(Qt::DayOfWeek(day), content);
}

// Called from the view toggles with the caption's index. The range label is updated here because
// another kind can show a different span of days.
void TStylesMainForm::setViewKind(int kind)
{
    m_view->setViewKind(ViewKind(kind));
    updateRangeLabel();
}

// Call this after each write to the store. It redraws the view and updates the event count at
// once, without waiting for the next timer tick.
void TStylesMainForm::changed()
{
    m_view->refresh();
    updateStatus();
}

// Runs on every timer tick, so it returns early while the count is unchanged and the label is not
// rewritten twice a second. It compares only the number of events, so an edit that keeps the count
// does not touch the text.
void TStylesMainForm::updateStatus()
{
    if (m_store.count() == m_shownCount)
        return;
    m_shownCount = m_store.count();
    m_ui->durum->setText(QStringLiteral("Data Storage contains %1 events").arg(m_shownCount));
}

// Pages count from 0 inside and from 1 on screen: page 0 of 3 reads "1 / 3", followed by the names
// of the resources on it. The next button is enabled while page + 1 is below the count, so with 3
// pages it goes off at page 2.
void TStylesMainForm::updateResourceNavigator()
{
    const bool limited = m_view->options().resourcesPerPage > 0 && !m_allResources.isEmpty();
    m_ui->resourceNavigator->setVisible(limited);
    m_ui->kaynakSayfa->setText(QStringLiteral("%1 / %2 : %3")
                                   .arg(m_view->resourcePage() + 1)
                                   .arg(m_view->resourcePageCount())
                                   .arg(m_view->pageResources().join(QStringLiteral(", "))));
    m_ui->oncekiKaynak->setEnabled(m_view->resourcePage() > 0);
    m_ui->sonrakiKaynak->setEnabled(m_view->resourcePage() + 1 < m_view->resourcePageCount());
}

// Shows one date when the range is a single day, and otherwise the first and last day joined by a
// dash.
void TStylesMainForm::updateRangeLabel()
{
    const auto [first, last] = m_view->visibleRange();
    const QString f = QStringLiteral("dd.MM.yyyy");
    m_ui->aralik->setText(first == last ? first.toString(f)
                                        : first.toString(f) + QStringLiteral(" - ") + last.toString(f));
}

// Returns true when the change must be dropped, and by then the user has already been warned, so
// callers just stop. If the option that allows intersecting events is on, the store is not asked
// at all. self is the occurrence being changed; a new event passes an empty one.
bool TStylesMainForm::overlapsAnother(const Occurrence& self, const QDateTime& start, const QDateTime& finish,
                                      const QString& resource) const
{
    if (m_view->options().eventsIntersection || !m_store.intersects(self, start, finish, resource))
        return false;
    yt::app::Messages::warning(QStringLiteral("Bu zaman aralığında aynı kaynağın başka bir randevusu var."));
    return true;
}

void TStylesMainForm::newEvent(bool recurring)
{
    TimeSelection selection = m_view->selection();
    // Without a valid selection the event gets a half-hour slot at the next full hour: at 14:20
    // that is 15:00 (3600 seconds after 14:00) to 15:30 (5400 seconds). At 23:40 the slot falls on
    // 00:00 of the next day, as addSecs carries into the date.
    if (!selection.isValid()) {
        const QDateTime now = yt::sys::Clock::current().now();
        const QDateTime hour = wallClock(now.date(), QTime(now.time().hour(), 0));
        selection = {hour.addSecs(3600), hour.addSecs(5400), QString(), false};
    }
    SchedulerEvent e;
    e.start = selection.start;
    e.finish = selection.finish;
    e.resourceId = selection.resource;
    if (selection.allDay)
        e.options |= AllDay;
    // A recurring event starts with a rule holding just the weekday of its start. Qt numbers the
    // days from 1 for Monday, so a start on Wednesday gives the list {3}. The user can still
    // change it in the editor.
    if (recurring) {
        RecurrenceChoice choice;
        choice.weekDays = {e.start.date().dayOfWeek()};
        e.recurrenceInfo = ruleText(choice);
    }
    // The editor gets the full resource list, not just the resources currently shown. It works on
    // e, and nothing reaches the store before the dialog is accepted and the overlap check has
    // passed.
    EventEditor editor(e, m_allResources, EventEditor::Mode::Event, this);
    if (yt::app::Launcher::exec(editor) != QDialog::Accepted)
        return;
    const SchedulerEvent typed = editor.event();
    if (overlapsAnother(Occurrence{}, typed.start, typed.finish, typed.resourceId))
        return;
    yt::app::ErrorBox::guard([&] { m_store.add(typed); });
    changed();
}

// Takes one of two paths. For the whole series it edits the stored pattern and writes it back with
// change(). For a single event or one occurrence it edits a copy with this occurrence's times and
// writes it with changeOccurrence(). Cancelling the question or the editor leaves the store
// untouched.
void TStylesMainForm::editOccurrence(const Occurrence& occurrence)
{
    const SchedulerEvent& fields = m_store.fieldsOf(occurrence);
    bool seriesWide = false;
    if (occurrence.isOfPattern()) {
        const yt::app::Button answer =
            yt::app::Messages::show({QString(),
                                     occurrenceQuestion(),
                                     yt::app::Icon::Question,
                                     {yt::app::Button::Yes, yt::app::Button::No, yt::app::Button::Cancel}});
        if (answer == yt::app::Button::Cancel)
            return;
        seriesWide = answer == yt::app::Button::No;
    }
    if (seriesWide) {
        // Looked up by id because the occurrence stands for one repetition and not for the series
        // itself. If the store has no such pattern, the command ends without a message.
        const SchedulerEvent* pattern = m_store.event(occurrence.patternId);
        if (!pattern)
            return;
        EventEditor editor(*pattern, m_allResources, EventEditor::Mode::Event, this);
        if (yt::app::Launcher::exec(editor) != QDialog::Accepted)
            return;
        yt::app::ErrorBox::guard([&] { m_store.change(editor.event()); });
        changed();
        return;
    }
    // Works on a copy whose start and finish come from the occurrence, so the editor opens with
    // the times that were clicked, whatever times the stored fields hold.
    SchedulerEvent shown = fields;
    shown.start = occurrence.start;
    shown.finish = occurrence.finish;
    EventEditor editor(shown, m_allResources,
                       occurrence.isOfPattern() ? EventEditor::Mode::Occurrence : EventEditor::Mode::Event,
                       this);
    if (yt::app::Launcher::exec(editor) != QDialog::Accepted)
        return;
    const SchedulerEvent typed = editor.event();
    if (overlapsAnother(occurrence, typed.start, typed.finish, typed.resourceId))
        return;
    yt::app::ErrorBox::guard([&] { m_store.changeOccurrence(occurrence, typed); });
    changed();
}

// An occurrence of a series gets the three-way question: Yes removes just this one, No removes the
// pattern by its id, and Cancel stops. An event outside a series gets the plain delete question
// instead.
void TStylesMainForm::deleteOccurrence(const Occurrence& occurrence)
{
    if (occurrence.isOfPattern()) {
        const yt::app::Button answer = yt::app::Messages::show(
            {QString(),
             QStringLiteral(
                 "Bu randevu tekrarlanan bir serinin parçası.\rYalnız bu tekrarı silmek için \"Yes\", "
                 "bütün seriyi silmek için \"No\" seçiniz."),
             yt::app::Icon::Question,
             {yt::app::Button::Yes, yt::app::Button::No, yt::app::Button::Cancel}});
        if (answer == yt::app::Button::Cancel)
            return;
        yt::app::ErrorBox::guard([&] {
            if (answer == yt::app::Button::Yes)
                m_store.removeOccurrence(occurrence);
            else
                m_store.remove(occurrence.patternId);
        });
    } else {
        if (!yt::app::Messages::askDeleteRow())
            return;
        yt::app::ErrorBox::guard([&] { m_store.removeOccurrence(occurrence); });
    }
    changed();
}

void TStylesMainForm::dropOccurrence(const Occurrence& occurrence, const QDateTime& start,
                                     const QDateTime& finish, const QString& resource)
{
    // A refused drop still calls changed(), so that the view is drawn again from the store, where
    // the event has not moved.
    if (overlapsAnother(occurrence, start, finish, resource)) {
        changed();
        return;
    }
    const QString own = m_store.fieldsOf(occurrence).resourceId;
    yt::app::ErrorBox::guard([&] {
        // The resource is passed only if it differs from the event's own; nullopt stands for a
        // move in time alone.
        m_store.moveOccurrence(occurrence, start, finish,
                               resource != own ? std::optional<QString>(resource) : std::nullopt);
    });
    changed();
    // The moved appointment stays selected where it went.
    for (const SceneEvent& e : m_view->scene().events) {
        // The search comes after changed(), so it looks through the refreshed scene. An occurrence
        // of a series is matched by pattern id and index, because its siblings share the pattern,
        // and any other event by its own id. Requiring the new start as well means nothing gets
        // selected if the event did not end up there.
        const Occurrence& o = e.occurrence;
        const bool same = occurrence.isOfPattern()
                              ? o.patternId == occurrence.patternId && o.index == occurrence.index
                              : o.eventId == occurrence.eventId;
        if (same && o.start == start) {
            m_view->setSelectedEvent(o);
            break;
        }
    }
}

// Returns an empty string when the user cancels, which callers treat as a quiet stop. If m_askFile
// is set it replaces the dialog completely and must keep the same contract. On cancel the dialog
// path leaves *filter as the caller set it.
QString TStylesMainForm::askFile(bool save, const QString& title, const QStringList& filters, QString* filter)
{
    if (m_askFile)
        return m_askFile(save, title, filters, filter);
    QFileDialog dialog(this, title);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setNameFilters(filters);
    if (yt::app::Launcher::exec(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    if (filter)
        *filter = dialog.selectedNameFilter();
    return dialog.selectedFiles().constFirst();
}

void TStylesMainForm::exportEvents()
{
    QStringList filters;
    // filters is filled in the same order as kinds, so the index of the chosen filter is also the
    // index of its kind.
    const QList<ExportKind> kinds{ExportKind::Excel, ExportKind::Text, ExportKind::Html, ExportKind::Xml};
    for (const ExportKind kind : kinds)
        filters << exportFilter(kind);
    QString filter = filters.constFirst();
    QString path = askFile(true, QStringLiteral("Dışarı Aktar"), filters, &filter);
    if (path.isEmpty())
        return;
    // The third filter has index 2 and gives Html. A filter text that is not in the list gives -1,
    // which qMax raises to 0, so the export falls back to Excel.
    const ExportKind kind = kinds.value(int(qMax<qsizetype>(0, filters.indexOf(filter))));
    // An extension is added only when the name has none. A name such as "liste.v2" already has the
    // suffix "v2" and is kept as typed.
    if (QFileInfo(path).suffix().isEmpty())
        path += u'.' + exportExtension(kind);
    try {
        exportEventsToFile(exportedEvents(m_store.events()), kind, path);
    } catch (const yt::report::ReportError& error) {
        yt::app::Messages::error(error.message());
    }
}

void TStylesMainForm::syncToFile()
{
    QString filter;
    QString path = askFile(true, QStringLiteral("Takvim Dosyasına Aktar"),
                           {QStringLiteral("iCalendar dosyası (*.ics)")}, &filter);
    if (path.isEmpty())
        return;
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".ics");
    yt::app::ErrorBox::guard([&] {
        // Events that have never been exchanged get their sync id first.
        yt::scheduler::ChangeSet ids;
        // The ids must be in the store before toIcs reads it, so that the file and the store carry
        // the same ones and a later import can pair the events. They are applied before the file
        // is written, so they stay in the store even if writing fails.
        ids.updates = withoutSyncId(m_store);
        m_store.apply(ids);
        try {
            yt::report::SafeFileSet files;
            files.write(path, toIcs(m_store));
            files.commit();
        } catch (const yt::report::ReportError& error) {
            yt::app::Messages::error(error.message());
        }
    });
    changed();
}

// The file is read and turned into a complete change set first, and only then applied. fromIcs is
// called outside the guard, so an IcsError goes to the catch below and the apply step is skipped.
void TStylesMainForm::syncFromFile()
{
    QString filter;
    const QString path = askFile(false, QStringLiteral("Takvim Dosyasından Al"),
                                 {QStringLiteral("iCalendar dosyası (*.ics)")}, &filter);
    if (path.isEmpty())
        return;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        yt::app::Messages::error(QStringLiteral("%1 okunamadı: %2").arg(path, file.errorString()));
        return;
    }
    try {
        const yt::scheduler::ChangeSet changes = fromIcs(file.readAll(), m_store);
        yt::app::ErrorBox::guard([&] { m_store.apply(changes); });
    } catch (const IcsError& error) {
        yt::app::Messages::error(error.message());
    }
    changed();
}

void TStylesMainForm::goToDate()
{
    GoToDateDialog dialog(m_view->date(), m_view->viewKind(), this);
    if (yt::app::Launcher::exec(dialog) != QDialog::Accepted)
        return;
    const int kind = int(dialog.viewKind());
    // Checking the menu item runs setViewKind through its toggle handler, but only if the item was
    // not checked already, since setChecked emits nothing when the state stays the same. The
    // direct call below covers that case.
    if (QAction* a = action(QStringLiteral("Görünüm/") + viewCaptions().value(kind)))
        a->setChecked(true);
    m_view->setViewKind(dialog.viewKind());
    m_view->selectDays(dialog.date(), dialog.date());
    updateRangeLabel();
}

void TStylesMainForm::editResourceLayout()
{
    ResourceLayoutDialog dialog(m_allResources, m_view->resources(), this);
    if (yt::app::Launcher::exec(dialog) != QDialog::Accepted)
        return;
    // The new order replaces the list offered in the event editors, while the view gets only the
    // resources chosen to be shown. The navigator is updated last because its page count and names
    // come from the view.
    m_allResources = dialog.order();
    m_view->setResources(dialog.shown());
    updateResourceNavigator();
}

// The window and its text are created on first use and then reused, so the file is read once per
// form. If it cannot be opened, the window shows a message with the file name in place of the
// text.
void TStylesMainForm::showAbout()
{
    if (!m_about) {
        m_about = new QPlainTextEdit;
        m_about->setObjectName(QStringLiteral("hakkindaPenceresi"));
        m_about->setWindowTitle(QStringLiteral("Hakkında"));
        m_about->setReadOnly(true);
        QFile file(m_aboutFile);
        m_about->setPlainText(file.open(QIODevice::ReadOnly)
                                  ? QString::fromUtf8(file.readAll())
                                  : QStringLiteral("%1 okunamadı.").arg(m_aboutFile));
        m_about->resize(360, height());
    }
    // Beside the calendar window.
    m_about->move(frameGeometry().right() + 1, frameGeometry().top());
    m_about->show();
    m_about->raise();
}

void TStylesMainForm::showContextMenu(const QPoint& globalPos)
{
    QMenu menu(this);
    // Edit and delete are offered only when an event is selected. Their handlers hold a copy of
    // the occurrence, so they do not depend on the view's selection staying as it is.
    const std::optional<Occurrence> selected = m_view->selectedEvent();
    menu.addAction(QStringLiteral("Yeni Randevu"), this, [this] { newEvent(false); });
    menu.addAction(QStringLiteral("Yeni Tekrarlanan Randevu"), this, [this] { newEvent(true); });
    if (selected) {
        menu.addSeparator();
        menu.addAction(QStringLiteral("Düzenle"), this, [this, o = *selected] { editOccurrence(o); });
        menu.addAction(QStringLiteral("Sil"), this, [this, o = *selected] { deleteOccurrence(o); });
    }
    menu.addSeparator();
    // Clicks the real button, so the menu item and the button share one handler.
    menu.addAction(QStringLiteral("Bugün"), this, [this] { m_ui->bugun->click(); });
    menu.addAction(QStringLiteral("Tarihe Git"), this, [this] { goToDate(); });
    // A context menu's own loop, outside any polling pass.
    menu.exec(globalPos);
}

// A window can be shown more than once, so m_shown limits the notice about unreadable recurrence
// rules to the first time. The zero timer delays the message until control is back in the event
// loop, so it does not block inside the show event. With this as the context object, it is dropped
// if the form is destroyed first.
void TStylesMainForm::showEvent(QShowEvent* event)
{
    yt::app::ModalWindow::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    const int unreadable = int(m_store.unreadableRules().size());
    if (unreadable > 0)
        QTimer::singleShot(0, this, [unreadable] {
            yt::app::Messages::information(
                QStringLiteral(
                    "%1 randevunun kayıtlı tekrar bilgisi okunamadı (eski bir programın biçimi). Bu "
                    "randevular bir kez gösteriliyor; tekrar bilgileri değiştirilmedikçe olduğu gibi "
                    "kalır.")
                    .arg(unreadable));
        });
}

// Both closeEvent and done call this, and closing a dialog can pass through both. The flag makes
// sure the transaction is committed a single time, whichever comes first.
void TStylesMainForm::commitWrites()
{
    if (m_committed)
        return;
    m_committed = true;
    yt::app::ErrorBox::guard([this] { m_transaction.commitRetaining(); });
}

// Commits before the base class handles the close, and also closes the information window, which
// has no parent and would otherwise stay open on its own.
void TStylesMainForm::closeEvent(QCloseEvent* event)
{
    commitWrites();
    if (m_about)
        m_about->close();
    yt::app::ModalWindow::closeEvent(event);
}

// Repeats the steps of closeEvent because a dialog can also finish through accept or reject
// without receiving a close event.
void TStylesMainForm::done(int result)
{
    commitWrites();
    if (m_about)
        m_about->close();
    yt::app::ModalWindow::done(result);
}

// Null until showAbout has run for the first time. After that it returns the same window, even
// while it is closed, because closing only hides it.
QWidget* TStylesMainForm::aboutWindow() const
{
    return m_about.data();
}
