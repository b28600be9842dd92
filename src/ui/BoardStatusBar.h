#pragma once

#include <QImage>
#include <QString>
#include <QWidget>
#include <array>

#include "GameState.h"

namespace blotix {

class PictureCanvas;

// The main window's status bar: player one's swatch, its count, player two's swatch, its
// count, and the connection status. A disc in a swatch marks the player who moves next.
//
// The counts change after every move, so the bar paints cheaply: its frame and the status
// text come from a cached picture, and counts are put together from pictures of the digits.
class BoardStatusBar : public QWidget {
    Q_OBJECT

public:
    static constexpr int PanelCount = 5;
    static constexpr int DesignHeight = 17;

    explicit BoardStatusBar(const GameState& state, QWidget* parent = nullptr);

    // The text a panel shows: a count, or the connection status in the last panel.
    QString panelText(int index) const;
    void setStatusText(const QString& text);
    // The area a panel paints in, inside its bevel, in widget coordinates.
    QRect panelRect(int index) const;
    // The player (1 or 2) whose swatch shows the turn marker; 0 for none.
    int markedPlayer() const { return markedPlayer_; }
    // Shows both counts and the turn marker (0: none) in two steps, so that the window can put
    // them on screen at once together with other changes: setCounts returns the area that
    // changes, paintCounts draws it there.
    QRect setCounts(int count1, int count2, int markedPlayer);
    void paintCounts(PictureCanvas& canvas);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // Paints the swatch and count panels that meet dirty, inside their bevels.
    void paintPanels(PictureCanvas& canvas, const QRect& dirty);
    // Draws the swatch of player 1 (panel 0) or player 2 (panel 2) in rect, with or without
    // the turn marker.
    void StatusBarDrawPanel(QPainter& painter, int panel, const QRect& rect, bool marked);
    const QImage& swatch(int panel, bool marked);
    void drawCount(PictureCanvas& canvas, const QRect& rect, int count);

    static constexpr int MaxDigits = 10;
    // One picture, or part of one, to copy onto the bar.
    struct Blit {
        QPoint pos;
        const QImage* picture = nullptr;
        QRect source;
    };
    std::array<Blit, 2 + 2 * (1 + MaxDigits)> blits_;
    int blitCount_ = 0;
    struct Digits {
        std::array<int, MaxDigits> digits{};
        int length = 0;
    };
    static Digits digitsOf(int count);
    // Where digit k of a count of length digits stands in its panel.
    QPoint digitPosition(const QRect& panel, int length, int k) const;
    // The bounding box of the turn marker in swatch panel 0 or 2.
    QRect markerBox(int panel) const;
    void renderBackground();
    void renderDigits();
    // Renders the pictures anew when the screen's pixel ratio has changed.
    void checkPixelRatio();

    const GameState& state_;
    std::array<int, 2> counts_ = {-1, -1};  // -1: no count shown
    QString statusText_;
    int markedPlayer_ = 0;
    QImage background_;              // the bar with its bevels and the status text
    std::array<QImage, 10> digits_;  // '0'..'9' in the bar's font and text colour
    int digitWidth_ = 0;
    int digitHeight_ = 0;
    // The swatches as painted, [player - 1][marked], with the colours they were painted in.
    std::array<std::array<QImage, 2>, 2> swatches_;
    std::array<Colour, 3> swatchColours_{};
    QSize swatchSize_;
};

}  // namespace blotix
