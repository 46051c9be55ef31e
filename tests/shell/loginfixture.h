/*
 * Prepares database files for login tests and ties the program's global state to the life of one
 * fixture object. Rows are written and read through short connections of their own, separate from
 * the data module. That module is created only by start(), so a test can add operators and users
 * first.
 */
#pragma once

#include "shellfixture.h"

#include "platform/app/ending.h"
#include "platform/app/launcher.h"
#include "platform/app/workstation.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shell/dmpas.h"
#include "shell/windowfactory.h"

#include <QVariantList>

// A main file with operator rows and program users, this workstation's settings and dm on them.
struct LoginFixture : ShellFixture {
    // Null until start() is called.
    std::unique_ptr<Tdm> data;

    LoginFixture()
    {
        yt::app::setWorkstation(settings.get());
        registerProgramWindows();
    }
    ~LoginFixture()
    {
        // The data module goes first, while the workstation is still set; the global pointer is
        // then cleared before settings is destroyed.
        data.reset();
        yt::app::setWorkstation(nullptr);
        yt::app::Launcher::clearOpenHook();
        yt::app::Ending::reset();
    }

    // Runs a statement on a file, committed; values bind to :P0, :P1, ...
    static void exec(const QString& file, const QString& sql, const QVariantList& values = {})
    {
        auto db = yt::testsupport::openTestDatabase(file);
        yt::db::Transaction tr(*db);
        yt::db::Query q(tr, sql);
        for (int i = 0; i < values.size(); ++i)
            q.bindValue(QStringLiteral("P%1").arg(i), values.at(i));
        q.execute();
        tr.commit();
    }
    static QVariant scalar(const QString& file, const QString& sql)
    {
        auto db = yt::testsupport::openTestDatabase(file);
        yt::db::Transaction tr(*db);
        yt::db::Query q(tr, sql);
        q.execute();
        // Without a row the result is an invalid QVariant.
        return q.next() ? q.value(0) : QVariant();
    }
    void addOperator(double key, const QString& title, const QString& oda, const QString& reg = {})
    {
        // An empty reg is stored as NULL, not as an empty string.
        exec(mainFile(),
             QStringLiteral(
                 "insert into KOOPERATIF (BLGLKODU, UNVANI, ODA, REGISTER) values (:P0, :P1, :P2, :P3)"),
             {key, title, oda, reg.isEmpty() ? QVariant() : QVariant(reg)});
    }
    void addUser(const QString& user, const QString& password, const QString& ad, const QString& soyad)
    {
        // Only the hash of the password is stored, and each user gets SIRA 1.
        exec(mainFile(),
             QStringLiteral(
                 "insert into PERSONEL (SIRA, KULLANICI, PAROLA, AD, SOYAD) values (1, :P0, :P1, :P2, :P3)"),
             {user, yt::sys::PasswordHash::hash(password), ad, soyad});
    }
    // Only builds the path: 2 gives QAVKOOP2.GDB under root.
    QString operatorFile(int n) const { return root.filePath(QStringLiteral("QAVKOOP%1.GDB").arg(n)); }
    void start() { data = std::make_unique<Tdm>(*settings); }
};
