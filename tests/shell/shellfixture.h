/*
 * Builds the starting state that the shell tests share. The constructor works in a fixed order:
 * temporary folder, database file if wanted, settings object on an ini file in that folder, and
 * then fill(), which points the settings back at the same folder.
 */
#pragma once

#include "platform/sys/passwordhash.h"
#include "platform/sys/workstationsettings.h"
#include "support/tempdataroot.h"
#include "support/testdatabase.h"

#include <memory>

// A data root with a main file of the program's schema and complete workstation settings pointing at it.
struct ShellFixture {
    using Item = yt::sys::WorkstationSettings::Item;

    // Declared before settings, so it is constructed first and destroyed last; the ini path of
    // settings lies inside it.
    yt::testsupport::TempDataRoot root;
    std::unique_ptr<yt::sys::WorkstationSettings> settings;

    // With false, mainFile() still returns a path but no database is created there.
    explicit ShellFixture(bool withMainFile = true)
    {
        // Lowered before fill() sets the access code, so hashing done from there on runs at the
        // minimum cost.
        yt::sys::PasswordHash::setCost(yt::sys::PasswordHash::kMinimumCost);
        if (withMainFile)
            yt::testsupport::createTestDatabase(mainFile());
        settings = std::make_unique<yt::sys::WorkstationSettings>(root.filePath(QStringLiteral("ws.ini")));
        fill(*settings, root.path());
    }

    QString mainFile() const { return root.filePath(QStringLiteral("QAVKOOP.GDB")); }

    // Static, so it can fill settings for a root other than the fixture's own. The backup root is
    // only named here, not created.
    static void fill(yt::sys::WorkstationSettings& s, const QString& dataRoot)
    {
        s.setText(Item::DataRoot, dataRoot);
        s.setText(Item::BackupRoot, dataRoot + QStringLiteral("/yedekleme"));
        s.setDbMode(yt::sys::DbMode::Embedded);
        s.setText(Item::DbPassword, QStringLiteral("embedded"));
        s.setText(Item::MainAlias, QStringLiteral("QAVKOOP"));
        s.setText(Item::SmsEndpoint1, QStringLiteral("https://127.0.0.1"));
        s.setText(Item::SmsEndpoint2, QStringLiteral("https://127.0.0.1"));
        s.setAccessCode(QStringLiteral("01234567"));
        s.setText(Item::FallbackWord, QStringLiteral("ilk"));
        s.setText(Item::TerminalCodePage, QStringLiteral("windows-1254"));
    }
};
