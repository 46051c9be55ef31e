// The meal-count and passage-list windows on the year fixture of 1,000,000 passages, measured as an
// operator meets them: from "Rapor Al" to the preview showing its first page, and to the last page laid
// out. Prints figures; asserts nothing about time.

#include "benchfixture.h"

#include "passage/untdetaygecisrapor.h"
#include "passage/untraporgecis.h"
#include "platform/app/launcher.h"
#include "platform/app/nameregistry.h"
#include "platform/db/database.h"
#include "platform/db/dataset.h"
#include "platform/db/transaction.h"
#include "platform/report/previewwindow.h"
#include "platform/sys/clock.h"
#include "platform/ui/commandregistry.h"
#include "platform/ui/nullabledateedit.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <cstdio>
#include <functional>

namespace
{

constexpr int kPassages = 1000000;

struct Timing {
    double firstPage = -1; // ms from "Rapor Al" to the preview's first page
    double allPages = -1;  // ms to the last page laid out
    int pages = 0;
};

// Runs "Rapor Al" of `window` and times the preview it opens.
template <typename Window> Timing run(Window& window)
{
    Timing t;
    QElapsedTimer timer;
    yt::app::ScopedOpenHook hook([&](QDialog& dialog) {
        auto* preview = qobject_cast<yt::report::PreviewWindow*>(&dialog);
        if (!preview)
            return;
        t.firstPage = timer.nsecsElapsed() / 1e6;
        preview->waitForAllPages();
        t.allPages = timer.nsecsElapsed() / 1e6;
        t.pages = preview->report().pageCount();
        preview->close();
    });
    timer.start();
    window.commands().trigger("RaporAl");
    return t;
}

void setDate(QWidget& window, const char* box, const QDate& date)
{
    auto* edit = window.findChild<yt::ui::NullableDateEdit*>(QString::fromLatin1(box));
    if (!edit)
        qFatal("no date box %s", box);
    edit->setDate(date);
}

void print(const char* what, const Timing& t)
{
    std::printf("  %-58s first page %8.0f ms   all %5d pages %8.0f ms\n", what, t.firstPage, t.pages,
                t.allPages);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);

    QTemporaryDir work;
    yt::db::Database db;
    openWorkCopy(YearFixture::cachedFile(kPassages), work, db);
    yt::db::Transaction tr(db);

    // The templates' dm.IBKOOP.
    QObject dm;
    auto* koop = new yt::db::Dataset(tr, &dm);
    koop->setObjectName(QStringLiteral("IBKOOP"));
    koop->setTable(QStringLiteral("KOOPERATIF"));
    koop->open();
    yt::app::NameRegistry::add(QStringLiteral("dm"), &dm);

    // The windows open on a day of December 2024: the month's range is their default.
    const yt::sys::FixedClock clock(QDateTime(QDate(2024, 12, 20), QTime(15, 0)));
    const yt::sys::ScopedClock useClock(clock);
    const QDate december(2024, 12, 1), yearEnd(2024, 12, 31);

    std::printf("Reports on %d passages of %d card holders over 2024, from \"Rapor Al\" to the preview\n",
                kPassages, YearFixture::cardHolders);
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 2;
    const QString only = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString(); // "meal" or "list"
    const bool meals = only.isEmpty() || only == QLatin1String("meal");
    const bool lists = only.isEmpty() || only == QLatin1String("list");
    for (int round = 1; round <= rounds; ++round) {
        std::printf("round %d%s\n", round, round == 1 ? " (money columns never written before)" : "");
        if (meals) {
            Tfrmdetaygecisrapor window(tr, 3);
            print("\"Aylık Toplam Personel Geçiş Listelesi\", December", run(window));
        }
        if (meals) {
            Tfrmdetaygecisrapor window(tr, 3);
            setDate(window, "tar2", QDate(2024, 1, 1));
            setDate(window, "tar3", yearEnd);
            print("\"Aylık Toplam Personel Geçiş Listelesi\", the year", run(window));
        }
        if (meals) {
            Tfrmdetaygecisrapor window(tr, 11);
            print("\"Tarih Bazlı Şirketine ve Grubuna Göre ...\", December", run(window));
        }
        if (lists) {
            Tfrmraporgecis window(tr, 0);
            setDate(window, "TAR1", december);
            setDate(window, "TAR2", yearEnd);
            print("\"Günlük Personel Geçiş Listesi\", December", run(window));
        }
    }
    koop->close();
    tr.commit();
    yt::app::NameRegistry::remove(QStringLiteral("dm"), &dm);
    return 0;
}
