// Opens the windows of this folder on a database and saves a picture of each, for looking at them
// (not a test): windowshots <database file> <output folder>
#include "cardholders/untayar.h"
#include "cardholders/untbaggrup.h"
#include "cardholders/untkontorver.h"
#include "cardholders/untogun.h"
#include "platform/app/appearance.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"

#include <QApplication>
#include <QDir>
#include <QTextStream>

#include <functional>
#include <memory>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    yt::app::installAppearance(app);
    if (argc != 3) {
        QTextStream(stderr) << "windowshots <database file> <output folder>\n";
        return 2;
    }
    yt::db::Database db;
    db.open({QString::fromLocal8Bit(argv[1]), QStringLiteral("SYSDBA"), QStringLiteral("embedded"), 10});
    yt::db::Transaction tr(db);
    const QDir out(QString::fromLocal8Bit(argv[2]));

    const QList<std::pair<QString, std::function<QDialog*()>>> windows = {
        {"untogun", [&] { return new Tfrmoguntanim(tr); }},
        {"untkontorver", [&] { return new Tfrmkontorver(tr); }},
        {"untayar", [&] { return new Tfrmayar(tr); }},
        {"untbaggrup", [&] { return new Tfrmcihazgrup(tr); }},
    };
    for (const auto& [name, create] : windows) {
        std::unique_ptr<QDialog> w(create());
        w->show();
        QApplication::processEvents();
        w->grab().save(out.filePath(name + QStringLiteral(".png")));
        if (auto* ayar = qobject_cast<Tfrmayar*>(w.get())) {
            // The status box after a test of the first terminal (the demo's loopback address).
            ayar->BaglantiyiTestEt();
            QApplication::processEvents();
            ayar->grab().save(out.filePath(name + QStringLiteral("-test.png")));
        }
        w->close();
    }
    tr.commit();
    return 0;
}
