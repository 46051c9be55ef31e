// Opens the manual passage window on fixture rows and prints a meal ticket to PDF, saving pictures to look
// at (not a test): passage-manualentryshots <output folder>
#include "passagefixture.h"

#include "passage/balancefields.h"
#include "passage/mealticket.h"
#include "passage/passagetexts.h"
#include "passage/untperhareket.h"
#include "platform/app/appearance.h"
#include "platform/app/messageservice.h"
#include "platform/app/scriptedmessagebackend.h"
#include "platform/db/query.h"
#include "platform/report/printservice.h"
#include "platform/report/printsink.h"
#include "support/tempdataroot.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QTextStream>

using namespace yt::passage;

// Stores a fixture, drives the window's handlers directly and grabs it twice, before and after
// saving, then prints the ticket on the same transaction. Nothing is compared; the only early exit
// is the argument check, which returns 2.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    yt::app::installAppearance(app);
    if (argc != 2) {
        QTextStream(stderr) << "passage-manualentryshots <output folder>\n";
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    yt::app::ScriptedMessageBackend boxes;
    // Declared after the backend it refers to, so it is destroyed first.
    yt::app::ScopedMessageBackend useBoxes(boxes);

    FixtureDatabase database;
    PassageFixture f;
    f.onCredits();
    // Gives three granted entries at price 10: 5 June at 12:05, 4 June at 12:06 and 3 June at
    // 12:07.
    for (int i = 0; i < 3; ++i) {
        EarlierPassage e;
        e.date = f.today.addDays(-i);
        e.decision = kEntryGranted;
        e.price = 10;
        e.time = QTime(12, 5 + i);
        f.earlier << e;
    }
    // The rows are stored here, so a later change to the fixture no longer reaches the database.
    FixtureScope scope(database, f);
    // The fixture does not fill these two columns. Without a where clause the update covers the
    // three entries above, the only ISLEM rows so far.
    yt::db::Query(scope.tr, "update ISLEM set ILGILIKISIAD = 'Ali Veli', SIRKETI = 'Şirket A'").execute();
    yt::db::Query(scope.tr, "insert into SIRKETTANIM (SIRA, ADI) values (1, 'Şirket A')").execute();
    yt::testsupport::TempDataRoot root;
    root.makeFolder("FOTOGRAFLAR");
    QImage photo(150, 190, QImage::Format_RGB32);
    photo.fill(QColor(90, 140, 180));
    // The file name is the card number of the fixture's card holder, 123.
    photo.save(root.filePath("FOTOGRAFLAR/123.jpg"), "JPG");

    PerHareketHandOver handOver;
    handOver.islemAd = QStringLiteral("Üye Giriş Çıkış İşlemi");
    handOver.setting = [](const QString&) { return QString(); };
    // Every card search answers 7, the key of the fixture's card holder.
    handOver.kartAra = [](int) { return 7.0; };
    {
        // The inner block destroys the window before the ticket is printed and before the scope
        // rolls its transaction back.
        Tfrmperhareket window(scope.tr, yt::sys::PathMapper(root.path(), root.filePath("backup")), handOver);
        window.show();
        // Handles the events pending after show, so that the picture is taken of a window that has
        // processed them.
        QApplication::processEvents();
        window.grab().save(out.filePath(QStringLiteral("untperhareket.png")));
        window.Yeni();
        window.Ekle();
        window.IslemTipiExit();
        // Must come before the second picture and the ticket, which both show the saved row.
        window.Kaydet();
        QApplication::processEvents();
        window.grab().save(out.filePath(QStringLiteral("untperhareket-saved.png")));
    }

    // The ticket of the row just saved, through the direct print's PDF folder.
    yt::report::PdfFolderSink pdf(out.path());
    yt::report::ScopedPrintSink usePdf(pdf);
    // The current passage is given as constants, not read from the window: card holder 7, granted,
    // price 10. Columns other than the two named below answer with an empty text.
    const ScreenSource source{[] {
                                  return CurrentPassage{QStringLiteral("7"), kEntryGranted, 10.0};
                              },
                              [](const QString& column) {
                                  return column == QLatin1String("FAIZTIPI") ? QStringLiteral("True")
                                         : column == QLatin1String("UNVANI")
                                             ? QStringLiteral("KOOP YEMEKHANE A.Ş.")
                                             : QString();
                              }};
    BalanceFields fields(scope.tr, source);
    MealTicketPrinter(scope.tr, source, fields).yemekfisibasClick();
    QTextStream(stdout) << pdf.lastFile() << "\n";
    return 0;
}
