#pragma once

#include <QDialog>
#include <QPoint>
#include <QSize>
#include <optional>

#include "engine/GameState.h"
#include "stats/ScoreGraph.h"

class QCheckBox;
class QColor;
class QFrame;
class QLabel;
class QMouseEvent;
class QPainter;
class QPolygon;
class QPushButton;

namespace blotix {

class GameSettings;
class PaintBox;

// The statistics window shown at the end of a game: the winner in the title and, with the final
// counts, in a line of its own below the buttons; a graph of both players' piece counts over the
// turns, with a raster and a lens factor. The window is never smaller than keeps every number,
// name and the graph readable.
class StatisticsWindow : public QDialog {
    Q_OBJECT

public:
    // Reads the game from state and the players' names and colours from settings each time it
    // is shown: the colours the board shows. Centres itself on mainWindow.
    StatisticsWindow(const GameState& state, const GameSettings& settings, QWidget* mainWindow);

    // The help context number of the help book's page on this window.
    static constexpr int HelpContext = 700;

    // Where the person put the window last (its outer top-left corner): it opens there from
    // then on; until then it opens centred over the main window.
    std::optional<QPoint> place() const { return place_; }
    void setPlace(std::optional<QPoint> place) { place_ = place; }

    // The lens factor f: 1, 3 or 5; 1 at start, kept from one showing to the next.
    int lensFactor() const { return lensFactor_; }
    // The result as the window states it: the winner or a draw, and the final counts.
    QString resultText() const { return resultText_; }

signals:
    // F1: the user asked for help on this window (HelpContext).
    void helpRequested(int context);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void FormShow();
    void FormResize();
    void GraphPaint(QPainter& painter);
    // Draws a player's line in colour, with an edge where colour is close to the background.
    void drawLine(QPainter& painter, const QPolygon& line, const QColor& colour, int width) const;
    void GraphMouseMove(QMouseEvent* event);
    void GraphMouseUp(QMouseEvent* event);
    void btnPlusClick();
    void BtnMinusClick();
    void chkRasterClick();

    // Sets the lens factor, clamped to 1..5, shows it in Lense and repaints the graph.
    void setLensFactor(int factor);
    // Places the names and their swatches, each name as wide as it needs.
    void placeNames();
    // Places lastturn: left := Wf - 33, or further left for a wider number.
    void placeLastTurn();
    // The least size that shows every label whole, apart, and a graph that can be read.
    void updateMinimumSize();
    // Shows the result line, its names shortened where the window is too narrow for them.
    void showResult();
    // Places the controls again for a frame the window manager has put around the window.
    void frameChanged();

    const GameState& state_;
    const GameSettings& settings_;
    QWidget* mainWindow_;
    int lensFactor_ = 1;
    std::optional<QPoint> place_;  // where the person put the window
    QPoint placedAt_;              // where it was put when it opened
    bool shownBefore_ = false;
    CountRange range_;            // highest and lowest count, found by FormShow
    int graphLeft_ = 24;          // the graph's left edge: right of the widest count
    QSize laidOutFor_;            // the outer size the controls were last placed for
    bool frameTakenOff_ = false;  // the designed outer size has had the frame taken off
    QSize knownFrame_;            // what the window manager's frame adds, once known
    QString resultText_;

    QLabel* label5_;
    QFrame* swatch1_;
    QLabel* player1_;
    QFrame* swatch2_;
    QLabel* player2_;
    QLabel* lastturn_;
    QLabel* high_;
    QLabel* label4_;
    PaintBox* graph_;
    QCheckBox* chkRaster_;
    QPushButton* btnMinus_;
    QLabel* lense_;
    QPushButton* btnPlus_;
    QPushButton* button1_;
    QLabel* result_;
};

}  // namespace blotix
