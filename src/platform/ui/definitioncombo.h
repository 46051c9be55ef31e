#pragma once

#include <QComboBox>
#include <QStringList>

class QAbstractItemModel;

namespace yt::ui
{

// A pick list filled from a definition table (one column of a model, in its row order) or
// from fixed items. Without free text only listed entries can be chosen; with it any text may
// be typed. The value is the text; an empty value shows nothing chosen.
class DefinitionCombo : public QComboBox
{
    Q_OBJECT
public:
    explicit DefinitionCombo(QWidget* parent = nullptr);

    void setFreeText(bool freeText);
    bool isFreeText() const { return isEditable(); }
    // Reads the names again (after the definition window has changed the table).
    void fill(const QAbstractItemModel* model, const QString& field);
    void fill(const QStringList& items);

    QString value() const;
    // A value missing from the list still shows with free text; otherwise nothing is chosen.
    void setValue(const QString& value);

signals:
    void valueEdited(const QString& value); // by the user only
};

} // namespace yt::ui
