#pragma once

#include <QDialog>
#include <QSize>

#include "engine/GameState.h"
#include "stats/ScoreGraph.h"

class QCheckBox;
class QLabel;
class QMouseEvent;
class QPainter;
class QPushButton;

namespace blotix {

class GameSettings;
class PaintBox;

// The statistics window shown at the end of a game: the winner in the title and a graph of both
// players' piece counts over the turns, with a raster and a lens factor.
class TfrmStats : public QDialog {
    Q_OBJECT

public:
    // Reads the game from state and the players' names and colours from settings each time it
    // is shown: the colours the board shows. Centres itself on mainWindow.
    TfrmStats(const GameState& state, const GameSettings& settings, QWidget* mainWindow);

    // The lens factor f: 1, 3 or 5; 1 at start, kept from one showing to the next.
    int lensFactor() const { return lensFactor_; }

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void FormShow();
    void FormResize();
    void GraphPaint(QPainter& painter);
    void GraphMouseMove(QMouseEvent* event);
    void GraphMouseUp(QMouseEvent* event);
    void btnPlusClick();
    void BtnMinusClick();
    void chkRasterClick();

    // Sets the lens factor, clamped to 1..5, shows it in Lense and repaints the graph.
    void setLensFactor(int factor);
    // Places lastturn: left := Wf - 33, or further left for a wider number.
    void placeLastTurn();

    const GameState& state_;
    const GameSettings& settings_;
    QWidget* mainWindow_;
    int lensFactor_ = 1;
    bool shownBefore_ = false;
    CountRange range_;  // highest and lowest count, found by FormShow
    int graphLeft_ = 24;  // the graph's left edge: right of the widest count

    QLabel* label5_;
    QLabel* player1_;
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
};

}  // namespace blotix
