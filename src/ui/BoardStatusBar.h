#pragma once

#include <QHash>
#include <QImage>
#include <QList>
#include <QPointF>
#include <QRawFont>
#include <QStaticText>
#include <QString>
#include <QRegion>
#include <QWidget>
#include <array>

#include "engine/Colour.h"

namespace blotix {

// The main window's status bar: player one's swatch, name and count, player two's swatch, name
// and count, the turn in words ("Alice to move") and the connection status. A disc in a swatch
// marks the player who moves next.
class BoardStatusBar : public QWidget {
    Q_OBJECT

public:
    static constexpr int PanelCount = 6;
    // The panels after the two swatches (0, 2) and the players' words (1, 3).
    static constexpr int TurnPanel = 4;
    static constexpr int StatusPanel = 5;
    static constexpr int DesignHeight = 17;
    // Wide enough for the swatches, the counts and the status panel at its designed width.
    static constexpr int MinimumWidth = 170;

    explicit BoardStatusBar(QWidget* parent = nullptr);

    // The colours of the swatches and the marker: the pieces' and the second tile colour.
    void setColours(const BoardColours& colours);
    // The players' names as people read them, shown before their counts.
    void setPlayerNames(const QString& name1, const QString& name2);

    // The text a panel shows: a player's name and count, the turn, or the connection status.
    QString panelText(int index) const;
    // A player's (1 or 2) count as the bar shows it; empty when none is shown.
    QString countText(int player) const;
    void setStatusText(const QString& text);
    void setTurnText(const QString& text);
    // The area a panel paints in, inside its bevel, in widget coordinates.
    QRect panelRect(int index) const;
    // The player (1 or 2) whose swatch shows the turn marker; 0 for none.
    int markedPlayer() const { return markedPlayer_; }
    // Shows both counts, the turn marker (0: none) and the turn in words, and repaints what
    // changed at once.
    void showTurn(int count1, int count2, int markedPlayer, const QString& turnText);

    // What the bar says to assistive technology: player 1's name and count, player 2's, the
    // turn in words and the connection status, and the panel each stands in.
    static constexpr int SpokenParts = 4;
    QString spokenText(int part) const;
    QRect spokenRect(int part) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void repaintOncePerTurn(const QRegion& changed);
    // Draws the swatch of player 1 (panel 0) or player 2 (panel 2) in rect, with or without
    // the turn marker.
    void StatusBarDrawPanel(QPainter& painter, int panel, const QRect& rect, bool marked);
    // Finds the glyphs of the digits in the bar's font; drawCount draws a count with them,
    // left-aligned in rect.
    void prepareDigits();
    void drawCount(QPainter& painter, const QRect& rect, int count);
    // The picture of swatch panel 0 or 2, with or without the marker.
    const QImage& swatch(int panel, bool marked);
    // Places the panels for the bar's width, the names and the status text; the counts and the
    // turn text, which change with every move, never move a panel.
    void layOutPanels();
    // The part of a player's (1 or 2) words panel that the count takes.
    QRect countRect(int player) const;
    // The turn text as the turn panel shows it, elided when it is too long, and the part of the
    // panel it covers.
    const QImage& turnPicture();
    QRect turnTextRect();
    // Draws a player's name and count in panel 1 or 3, the name only where dirty reaches it.
    void drawWords(QPainter& painter, int panel, const QRegion& dirty);

    BoardColours colours_;
    std::array<int, 2> counts_ = {-1, -1};  // -1: no count shown
    std::array<QString, 2> names_;
    QString statusText_;
    QString turnText_;
    int markedPlayer_ = 0;
    bool paintDue_ = false;  // painted in this turn of the event loop: more waits for the next
    QRegion pending_;        // what waits
    // The panels' left and right edges, [left, right), as laid out last.
    std::array<std::pair<int, int>, PanelCount> spans_{};
    int countWidth_ = 0;                     // room for four digits
    std::array<QStaticText, 2> shownNames_;  // elided to their room
    QHash<QString, QImage> turnPictures_;    // painted for the turn panel as it stands
    QRawFont digitFont_;
    QList<quint32> digitGlyphs_;  // '0' to '9'
    QList<QPointF> digitAdvances_;
    // The swatches as painted, [player - 1][marked], and what they were painted for.
    std::array<std::array<QImage, 2>, 2> swatches_;
    std::array<Colour, 3> swatchColours_{};
    QSize swatchSize_;
    qreal swatchRatio_ = 0;
};

}  // namespace blotix
