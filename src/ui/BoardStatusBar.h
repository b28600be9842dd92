#pragma once

#include <QImage>
#include <QList>
#include <QPointF>
#include <QRawFont>
#include <QString>
#include <QWidget>
#include <array>

#include "engine/Colour.h"

namespace blotix {

// The main window's status bar: player one's swatch, its count, player two's swatch, its
// count, and the connection status. A disc in a swatch marks the player who moves next.
class BoardStatusBar : public QWidget {
    Q_OBJECT

public:
    static constexpr int PanelCount = 5;
    static constexpr int DesignHeight = 17;
    // Wide enough for the swatches, the counts and the status panel at its designed width.
    static constexpr int MinimumWidth = 170;

    explicit BoardStatusBar(QWidget* parent = nullptr);

    // The colours of the swatches and the marker: the pieces' and the second tile colour.
    void setColours(const BoardColours& colours);

    // The text a panel shows: a count, or the connection status in the last panel.
    QString panelText(int index) const;
    void setStatusText(const QString& text);
    // The area a panel paints in, inside its bevel, in widget coordinates.
    QRect panelRect(int index) const;
    // The player (1 or 2) whose swatch shows the turn marker; 0 for none.
    int markedPlayer() const { return markedPlayer_; }
    // Shows both counts and the turn marker (0: none), and repaints what changed at once.
    void setCounts(int count1, int count2, int markedPlayer);

    // What the bar says to assistive technology: player 1's count, player 2's count, who moves
    // next and the connection status, and the panel each stands in.
    static constexpr int SpokenParts = 4;
    QString spokenText(int part) const;
    QRect spokenRect(int part) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // Draws the swatch of player 1 (panel 0) or player 2 (panel 2) in rect, with or without
    // the turn marker.
    void StatusBarDrawPanel(QPainter& painter, int panel, const QRect& rect, bool marked);
    // Finds the glyphs of the digits in the bar's font; drawCount draws a count with them,
    // centred in rect.
    void prepareDigits();
    void drawCount(QPainter& painter, const QRect& rect, int count);
    // The picture of swatch panel 0 or 2, with or without the marker.
    const QImage& swatch(int panel, bool marked);

    BoardColours colours_;
    std::array<int, 2> counts_ = {-1, -1};  // -1: no count shown
    QString statusText_;
    int markedPlayer_ = 0;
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
