#pragma once

#include "platform/db/textcompare.h"

#include <QCheckBox>
#include <QVariant>

namespace yt::ui
{

// A check box over a text column: it writes "True" or "False" and is on only when the stored
// text is "True" (with or without the padding of a fixed-width column; empty, "true", "1" and anything
// else show it off).
class TrueFalseCheckBox : public QCheckBox
{
    Q_OBJECT
public:
    explicit TrueFalseCheckBox(const QString& text = QString(), QWidget* parent = nullptr);

    static bool isOn(const QVariant& stored) { return yt::db::isTrueText(stored.toString()); }
    static QString textOf(bool on) { return on ? QStringLiteral("True") : QStringLiteral("False"); }

    QString value() const { return textOf(isChecked()); }
    void setValue(const QVariant& stored) { setChecked(isOn(stored)); }
};

} // namespace yt::ui
