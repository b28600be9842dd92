#include "net/WireText.h"

#include <QCoreApplication>

#include <algorithm>
#include <array>

#include "engine/GameState.h"
#include "net/Numbers.h"

namespace blotix {

namespace {

// The characters of the bytes 0x80 to 0x9F in Windows-1252. The five bytes the code page leaves
// undefined stand for the control characters of the same number, so every byte reads as a
// character and writes back as the same byte.
constexpr std::array<char16_t, 32> HighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 0x80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 0x88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 0x90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 0x98
};

char toCodePage(char32_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return char(c);
    for (std::size_t i = 0; i < HighControls.size(); ++i) {
        if (HighControls[i] == c)
            return char(0x80 + i);
    }
    return '?';
}

// The letters after "@" that begin a message the side understands.
QByteArrayView knownLetters(Side side)
{
    return side == Side::Client ? QByteArrayView("ONMISV") : QByteArrayView("NMS");
}

// Whether a message the side understands begins at position at.
bool messageBeginsAt(const QByteArray& read, qsizetype at, Side side)
{
    return read.size() >= at + 2 && read[at] == '@' && knownLetters(side).contains(read[at + 1]);
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Where the message that begins at start ends: the first place where its format lets it end
// and another message the side understands begins; the end of the read when there is none
// (always so for chat and sound texts, which may hold any character).
qsizetype messageEnd(const QByteArray& read, qsizetype start, Side side)
{
    const qsizetype size = read.size();
    if (!messageBeginsAt(read, start, side))
        return size;
    const auto cutAt = [&](qsizetype end) { return messageBeginsAt(read, end, side); };
    switch (read[start + 1]) {
    case 'N':
    case 'V':
        // Ends at an "@" of its own; a name may hold further "@" before its closing one.
        for (qsizetype mark = read.indexOf('@', start + 2); mark >= 0;
             mark = read.indexOf('@', mark + 1)) {
            if (cutAt(mark + 1))
                return mark + 1;
        }
        return size;
    case 'I':
        return cutAt(start + 2) ? start + 2 : size;
    case 'M': {
        qsizetype end = start + 2;
        while (end < size && (isDigit(read[end]) || read[end] == ','))
            ++end;
        return cutAt(end) ? end : size;
    }
    case 'O': {
        qsizetype end = std::min(size, start + 5);
        for (int digits = 0; digits < 2 && end < size && isDigit(read[end]); ++digits)
            ++end;
        return cutAt(end) ? end : size;
    }
    default:
        return size;
    }
}

}  // namespace

QString cutToCharacters(const QString& text, int count)
{
    // Counts characters, not UTF-16 units, so that a character outside the basic plane is one
    // character here as it is one "?" on the wire.
    qsizetype units = 0;
    for (int chars = 0; chars < count && units < text.size(); ++chars)
        units += (text[units].isHighSurrogate() && units + 1 < text.size()) ? 2 : 1;
    return text.left(units);
}

QString cutToMessage(const QString& text)
{
    return cutToCharacters(text, MaxMessageLength);
}

QString seatCode(int playerKind)
{
    switch (playerKind) {
    case Human:
        return QStringLiteral("2");
    case Computer:
        return QStringLiteral("1");
    default:
        return QStringLiteral("0");
    }
}

QString optionsMessage(int seat1Kind, int seat2Kind, bool player2Begins,
                       const QString& boardSizeText)
{
    return QStringLiteral("@O") + seatCode(seat1Kind) + seatCode(seat2Kind) +
           (player2Begins ? QStringLiteral("2") : QStringLiteral("1")) + boardSizeText;
}

QString nameMessage(const QString& name)
{
    // A name longer than a message allows is cut so that its closing "@" still fits: without
    // it the peer reads an empty name.
    return QStringLiteral("@N") + cutToCharacters(name, MaxMessageLength - 3) + QStringLiteral("@");
}

QString versionMessage()
{
    return QStringLiteral("@V") + ProgramVersion + QStringLiteral("@");
}

QString moveMessage(int fromCol, int fromRow, int toCol, int toRow)
{
    return QStringLiteral("@M%1,%2,%3,%4").arg(fromCol).arg(fromRow).arg(toCol).arg(toRow);
}

QString soundMessage(const QString& path)
{
    const QString prefix = QStringLiteral("@S");
    QString wirePath = path;
    wirePath.replace(u'/', u'\\');
    // The last characters that fit after the prefix, counted as the cut to a message counts
    // them; a character outside the basic plane is never split.
    const int room = MaxMessageLength - int(prefix.size());
    qsizetype start = wirePath.size();
    for (int chars = 0; chars < room && start > 0; ++chars)
        start -= (wirePath[start - 1].isLowSurrogate() && start > 1 &&
                  wirePath[start - 2].isHighSurrogate())
                     ? 2
                     : 1;
    return prefix + wirePath.mid(start);
}

QString chatMessage(const QString& line)
{
    qsizetype start = 0;
    while (start < line.size() && line[start] == u'@')
        ++start;
    return line.mid(start);
}

MessageKind classify(const QString& text, Side side)
{
    if (text.size() < 2 || text[0] != u'@')
        return MessageKind::Chat;
    const QChar letter = text[1];
    if (side == Side::Client) {
        if (letter == u'O')
            return MessageKind::Options;
        if (letter == u'I')
            return MessageKind::NewGame;
        if (letter == u'V')
            return MessageKind::Version;
    }
    if (letter == u'N')
        return MessageKind::Name;
    if (letter == u'M')
        return MessageKind::Move;
    if (letter == u'S')
        return MessageKind::Sound;
    return MessageKind::Chat;
}

ConversionError::ConversionError(const QString& field)
    : std::runtime_error("not a valid integer value"),
      text_(QCoreApplication::translate("ConversionError", "'%1' is not a valid integer value")
                .arg(field))
{
}

int toInteger(const QString& field)
{
    const std::optional<int> value = decimalNumber(field);
    if (!value)
        throw ConversionError(field);
    return *value;
}

namespace {

// The text after the two-character prefix up to the next "@"; empty without one.
QString markedField(const QString& text)
{
    const qsizetype mark = text.indexOf(u'@', 2);
    return mark < 0 ? QString() : text.mid(2, mark - 2);
}

}  // namespace

QString nameField(const QString& text)
{
    return cutToMessage(markedField(text));
}

QStringList chatLines(const QString& text)
{
    QStringList lines;
    for (qsizetype start = 0; start < text.size(); start += MaxMessageLength)
        lines.append(text.mid(start, MaxMessageLength));
    if (lines.isEmpty())
        lines.append(QString());
    return lines;
}

QString versionField(const QString& text)
{
    return markedField(text);
}

OptionsFields optionsFields(const QString& text)
{
    return {text.mid(2, 1), text.mid(3, 1), text.mid(4, 1), text.mid(5, 2)};
}

Move ParseMoveText(const QString& text)
{
    QStringView rest = QStringView(text).mid(2);
    int numbers[3] = {};
    for (int& number : numbers) {
        const qsizetype comma = rest.indexOf(u',');
        // Without a comma the field is empty, which does not convert.
        number = toInteger(comma < 0 ? QString() : rest.left(comma).toString());
        rest = rest.mid(comma + 1);
    }
    return {numbers[0], numbers[1], numbers[2], toInteger(rest.toString())};
}

QByteArray toWire(const QString& text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (char32_t c : text.toUcs4())
        bytes.append(toCodePage(c));
    return bytes;
}

QString fromWire(const QByteArray& bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        text[i] = (b >= 0x80 && b < 0xA0) ? QChar(HighControls[b - 0x80]) : QChar(char16_t(b));
    }
    return text;
}

QList<QByteArray> splitRead(const QByteArray& read, Side side)
{
    QList<QByteArray> parts;
    qsizetype start = 0;
    do {
        const qsizetype end = messageEnd(read, start, side);
        parts.append(read.mid(start, end - start));
        start = end;
    } while (start < read.size());
    return parts;
}

}  // namespace blotix
