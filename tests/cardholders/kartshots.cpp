// Opens the card search and every page of the card-holder record window on a database and saves a
// picture of each, for looking at them (not a test): kartshots <database file> <data root> <output folder>
#include "cardholders/untkart.h"
#include "cardholders/untkartarama.h"
#include "platform/app/appearance.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "platform/sys/pathmapper.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QTabWidget>
#include <QTextStream>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    yt::app::installAppearance(app);
    // Checked after QApplication is built, because that takes the options it knows itself, such as
    // -platform, out of argc and argv.
    if (argc != 4) {
        QTextStream(stderr) << "kartshots <database file> <data root> <output folder>\n";
        return 2;
    }
    yt::db::Database db;
    db.open({QString::fromLocal8Bit(argv[1]), QStringLiteral("SYSDBA"), QStringLiteral("embedded"), 10});
    yt::db::Transaction tr(db);
    const yt::sys::PathMapper paths(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[2]));
    const QDir out(QString::fromLocal8Bit(argv[3]));
    {
        // The blocks destroy the windows before the transaction they work on is rolled back.
        Tfrmkartarama search(tr);
        search.show();
        // Pending layout and paint events have to run before the grab, or the picture could show
        // an unfinished window.
        QApplication::processEvents();
        search.grab().save(out.filePath(QStringLiteral("untkartarama.png")));
        search.numberBox()->setText(QStringLiteral("1"));
        QApplication::processEvents();
        search.grab().save(out.filePath(QStringLiteral("untkartarama-1.png")));
    }
    {
        // The window gets only a pointer to paths, so paths has to outlive it.
        Tfrmkart w(tr, {.aktifKoopKodu = QStringLiteral("1"), .paths = &paths});
        w.show();
        auto* pages = w.findChild<QTabWidget*>(QStringLiteral("sayfalar"));
        for (int i = 0; i < pages->count(); ++i) {
            pages->setCurrentIndex(i);
            QApplication::processEvents();
            w.grab().save(out.filePath(QStringLiteral("untkart-%1.png").arg(i)));
        }
        auto* inner = w.findChild<QTabWidget*>(QStringLiteral("icSayfalar"));
        pages->setCurrentIndex(0);
        // Starts at 1 because the first outer page, with the inner tab it opens on, is already
        // saved as untkart-0.png. Three inner pages would add untkart-0-1.png and untkart-0-2.png.
        for (int i = 1; i < inner->count(); ++i) {
            inner->setCurrentIndex(i);
            QApplication::processEvents();
            w.grab().save(out.filePath(QStringLiteral("untkart-0-%1.png").arg(i)));
        }
    }
    // Whatever the windows wrote through this transaction is dropped, so taking pictures does not
    // change the database.
    tr.rollback();
    return 0;
}
