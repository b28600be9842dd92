// The options that outlive a run of the program: read at start, written on OK.

#include <QComboBox>
#include <QLineEdit>
#include <QSettings>

#include "settings/ColourPanel.h"
#include "settings/UpDown.h"
#include "settings/p8options.h"

namespace blotix {

namespace {

// Keys in the settings store; the part before the slash groups them into a section.
// restoreSettings reads and saveSettings writes the same key for each control, so renaming a key
// leaves the value saved under the old name unread.
const QString Name1Key = QStringLiteral("Players/Name1");
const QString Name2Key = QStringLiteral("Players/Name2");
const QString Seat1Key = QStringLiteral("Players/Kind1");
const QString Seat2Key = QStringLiteral("Players/Kind2");
const QString Color1Key = QStringLiteral("Players/Color1");
const QString Color2Key = QStringLiteral("Players/Color2");
const QString Tile1Key = QStringLiteral("Board/Tile1");
const QString Tile2Key = QStringLiteral("Board/Tile2");
const QString BoardSizeKey = QStringLiteral("Board/Size");
const QString HostKey = QStringLiteral("Network/Host");
const QString PortKey = QStringLiteral("Network/Port");

// The text stored under key; false where there is none or it is no single text.
bool readText(const QSettings& settings, const QString& key, QString& text)
{
    // A key missing from the store gives an invalid QVariant, whose type id is not QString, so a
    // missing key and a value of another type both fail here.
    const QVariant value = settings.value(key);
    if (value.typeId() != QMetaType::QString)
        return false;
    text = value.toString();
    return true;
}

// The whole number stored under key, if it lies in minimum..maximum.
bool readNumber(const QSettings& settings, const QString& key, int minimum, int maximum,
                int& number)
{
    QString text;
    bool ok = false;
    if (!readText(settings, key, text))
        return false;
    // toInt clears ok for text that is not a whole number. For example, with minimum 0 and maximum
    // 2, "1" gives 1, while "3" and "1x" both return false and leave number unchanged.
    const int value = text.toInt(&ok);
    if (!ok || value < minimum || value > maximum)
        return false;
    number = value;
    return true;
}

void restoreText(const QSettings& settings, const QString& key, QLineEdit* field)
{
    QString text;
    // A stored text longer than the field's maximum length is dropped rather than cut. For
    // example, a five-character port is dropped for the four-character port field.
    if (readText(settings, key, text) && text.size() <= field->maxLength())
        field->setText(text);
}

void restoreKind(const QSettings& settings, const QString& key, QComboBox* list)
{
    int kind = 0;
    // The stored number is the list index. The range 0..count-1 rejects any index outside the
    // list, and rejects every index when the list is empty, where the range becomes 0..-1.
    if (readNumber(settings, key, 0, list->count() - 1, kind))
        list->setCurrentIndex(kind);
}

void restoreColour(const QSettings& settings, const QString& key, ColourPanel* panel)
{
    QString text;
    if (!readText(settings, key, text))
        return;
    // fromString reads the "#rrggbb" form that saveSettings writes through QColor::name. Text it
    // cannot read gives an invalid colour, and the panel keeps its colour.
    const QColor colour = QColor::fromString(text);
    if (colour.isValid())
        panel->setColour(colour);
}

}  // namespace

void TOptions::restoreSettings(const QSettings& settings)
{
    restoreText(settings, Name1Key, Name1);
    restoreText(settings, Name2Key, Name2);
    restoreKind(settings, Seat1Key, Player1);
    restoreKind(settings, Seat2Key, Player2);
    restoreColour(settings, Color1Key, Color1);
    restoreColour(settings, Color2Key, Color2);
    restoreColour(settings, Tile1Key, Tile1);
    restoreColour(settings, Tile2Key, Tile2);
    int size = 0;
    // The spinner's own limits bound the stored size, so an out-of-range size is ignored instead
    // of clamped.
    if (readNumber(settings, BoardSizeKey, BoardsArrow->minimum(), BoardsArrow->maximum(), size))
        BoardsArrow->setPosition(size);
    restoreText(settings, HostKey, EditHost);
    restoreText(settings, PortKey, EditPort);
}

void TOptions::saveSettings(QSettings& settings) const
{
    settings.setValue(Name1Key, Name1->text());
    settings.setValue(Name2Key, Name2->text());
    // Numbers are written as text because readNumber reads them through readText, which accepts
    // only a QString value.
    settings.setValue(Seat1Key, QString::number(Player1->currentIndex()));
    settings.setValue(Seat2Key, QString::number(Player2->currentIndex()));
    settings.setValue(Color1Key, Color1->colour().name());
    settings.setValue(Color2Key, Color2->colour().name());
    settings.setValue(Tile1Key, Tile1->colour().name());
    settings.setValue(Tile2Key, Tile2->colour().name());
    settings.setValue(BoardSizeKey, QString::number(BoardsArrow->position()));
    settings.setValue(HostKey, EditHost->text());
    settings.setValue(PortKey, EditPort->text());
    // sync writes the changes to permanent storage now rather than at a later moment chosen by
    // QSettings.
    settings.sync();
}

}  // namespace blotix
