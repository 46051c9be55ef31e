#pragma once

#include <QString>
#include <QTest>
#include <QWidget>

// Types any text into a widget key by key, as the operator would (QTest::keyClicks takes ASCII only).
inline void typeText(QWidget* widget, const QString& text)
{
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}
