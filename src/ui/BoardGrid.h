#pragma once

#include <QElapsedTimer>
#include <QRegion>
#include <QTimer>
#include <QWidget>
#include <optional>
#include <vector>

#include "engine/Colour.h"
#include "engine/GameState.h"
#include "engine/Move.h"
#include "settings/GameSettings.h"
#include "ui/BoardPictures.h"

namespace blotix {

// A move in motion on the board grid: the stone that grows where it went or travels there, and
// the pieces it took, turning from the loser's colour to the mover's.
struct MoveAnimation {
    Move move;
    int mover = 0;
    bool jump = false;
    std::vector<QPoint> turned;  // cells from 1
    QElapsedTimer clock;
    int duration = 0;  // milliseconds
    QRegion area;
};

// The board grid: square cells with 1-pixel lines between them inside a 2-pixel sunken border,
// in the wood look or the classic chequerboard, with the columns' letters and the rows' numbers
// in a margin when coordinates are shown. It paints the board of a game state, with the last
// move marked (a dot where it came from, corners around where it went, black or white as stands
// out on the colour below), a picked-up piece and the cells it may clone or jump to, and lets a
// move grow, travel and turn the pieces it takes when animation is on. It reports mouse
// presses, moves and releases with the point in its client coordinates (from the top-left
// cell's corner), and when it loses the mouse in the middle of a gesture. Before the first game
// the empty board carries a hint that says how to start one.
//
// It also takes the keyboard: the arrow keys move a focus cell, Space and Enter activate it,
// Escape asks to put a held piece back. The focus cell is framed only once the keyboard is used
// on the grid (an arrow key, Space, Enter, or Tab into it), and no longer after a mouse press.
class BoardGrid : public QWidget {
    Q_OBJECT

public:
    static constexpr int LineWidth = 1;
    static constexpr int Border = 2;

    explicit BoardGrid(GameState& state, QWidget* parent = nullptr);

    int colCount() const { return cols_; }
    int rowCount() const { return rows_; }
    void setCellCounts(int cols, int rows);
    int cellSize() const { return cellSize_; }  // column width and row height alike
    void setCellSize(int size);
    // Sizes the widget to its cells, their lines, its margin and its border:
    // n x (cell + line) + frameExtent().
    void fitToCells();
    // What the grid needs beyond its cells and their lines, across and down alike: the border
    // and the coordinates' margin.
    int frameExtent() const { return 3 + margin_; }
    // How the board looks: its look, its coordinates, the target marks, the animation speed.
    void setAppearance(const Appearance& appearance);
    const Appearance& appearance() const { return appearance_; }

    // The rectangle of grid cell (col, row), counted from 0, in widget coordinates.
    QRect cellRect(int col, int row) const;
    // The grid cell (from 0) under a point in client coordinates; the line right of a cell and
    // the line below it belong to it. False when the point lies over no cell.
    bool cellAt(QPoint clientPoint, int& col, int& row) const;

    // The tiles' and the pieces' colours; the grid shows them at its next painting.
    void setColours(const BoardColours& colours);
    const BoardColours& boardColours() const { return colours_; }

    // The game state the grid draws from now on, the whole grid anew at the next repaintBoard:
    // the game's own, or a position looked back at.
    void setShownState(GameState& state)
    {
        state_ = &state;
        wholeGridStale_ = true;
    }

    // The text shown on the empty board before the first game.
    QString hint() const { return hint_; }
    void setHint(const QString& text);
    // Whether the hint shows: no game has started yet.
    bool hintShown() const { return state_->CurrentPlayer == 0 && !hint_.isEmpty(); }

    // Paints at once what changed on the board since it was last painted: the whole grid after a
    // change of its sizes or colours, else the cells the board has written and those of the last
    // move's marks, old and new.
    void repaintBoard();

    // The focus cell (from 0), kept on the grid.
    QPoint focusCell() const { return focusCell_; }
    void setFocusCell(QPoint cell);
    // Whether the focus cell is framed: the keyboard is in use on the grid, which has the focus.
    bool focusFrameShown() const { return keyboardInUse_ && hasFocus(); }
    // The piece picked up by the mouse or the keyboard (from 0): marked, with the cells it may
    // clone to and those it may jump to when targets are shown. Off the grid: none.
    void setPickedPiece(QPoint cell);
    QPoint pickedPiece() const { return picked_; }
    // The empty cells (from 0) the picked piece may go to, by a clone or a jump.
    std::vector<QPoint> pickedTargets(bool jumps) const;
    // Whether the focus cell would take a piece held by the keyboard; framed as refusing if not.
    void setFocusCellTakesPiece(bool takes);
    // Frames the focus cell as refusing: the keyboard asked for what the rules refused there.
    void setFocusRefused(bool refused);
    // A move suggested to the player to move, marked on its two cells (from 1) until it is
    // cleared: a dashed frame on the piece it starts from, a ring where it goes. Move{} for none.
    void setSuggestion(const Move& move);
    const Move& suggestion() const { return suggestion_; }
    bool focusRefused() const { return focusRefused_; }

    // Whether a move is on its way to the screen, and putting it there at once.
    bool isAnimating() const { return animation_.has_value(); }
    void finishAnimation();

signals:
    void mousePressed(QPoint clientPoint, Qt::MouseButton button);
    void mouseMoved(QPoint clientPoint, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);
    void mouseReleased(QPoint clientPoint, Qt::MouseButton button);
    // The grid no longer gets the mouse's events: a modal window has opened, the window was
    // deactivated or the grid hidden, or a pop-up took the mouse.
    void mouseLost();
    // The focus cell moved, or its frame appeared or went.
    void focusCellChanged(QPoint cell);
    // Space or Enter on the focus cell.
    void focusCellActivated(QPoint cell);
    void escapePressed();

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void DrawGridDrawCell(QPainter& painter, int col, int row, const QRect& rect);
    void paintCells(QPainter& painter, const QRegion& region);
    // Draws the margin's coordinates that lie in dirty.
    void drawCoordinates(QPainter& painter, const QRect& dirty);
    // Draws the picked piece's mark and its targets over the cells painted in dirty.
    void drawPickedPiece(QPainter& painter, const QRect& dirty);
    // Draws the move in motion over the cells of its area.
    void drawAnimation(QPainter& painter);
    // Starts showing the move just made in motion, when it is one move and animation is on.
    void startAnimation(const QRect& written, const std::vector<QPoint>& turned);
    void animationStep();
    // The area of the cells (from 0) in and around which a picked piece may go.
    QRegion pickedArea(QPoint cell) const;
    QRect cellsArea() const;
    void updateMargin();
    // The font of the coordinates, from the grid's own.
    static QFont labelFont(const QFont& font);
    // The cells' pictures and their marks for the look, the colours and the cell size now.
    void preparePictures();
    // Draws the frames of keyboard play over the cells painted in dirty.
    void drawKeyboardMarks(QPainter& painter, const QRect& dirty);
    // Draws the hint in the middle of the board.
    void drawHint(QPainter& painter);
    // Draws the marks of the suggested move over the cells painted in dirty.
    void drawSuggestion(QPainter& painter, const QRect& dirty);
    // Draws the marks of the last move over the cells painted in dirty.
    void drawLastMove(QPainter& painter, const QRect& dirty);
    // The cells of a move's marks that lie on the grid; empty for no move.
    QRegion moveArea(const Move& move) const;
    void setKeyboardInUse(bool inUse);
    void repaintCell(QPoint cell);
    QPoint toClient(QPoint widgetPoint) const { return widgetPoint - cellsArea().topLeft(); }
    const QImage& markOn(BoardPictures::Mark mark, QPoint cell) const;

    GameState* state_;
    BoardColours colours_;
    Appearance appearance_;
    int cols_ = 0;
    int rows_ = 0;
    int cellSize_ = 0;
    int margin_ = 0;  // the coordinates' margin left of and above the cells
    // Every look a cell can have and the marks over cells, painted once for the look, the
    // colours, the cell size and the screen's pixel ratio.
    BoardPictures pictures_;
    bool wholeGridStale_ = true;  // sizes changed since the whole grid was last painted
    // The cells as they were last painted, column by column: a move's captures are the cells
    // that change from the loser's to the mover's.
    std::vector<std::uint8_t> shown_;
    QPoint focusCell_{0, 0};
    bool keyboardInUse_ = false;
    QPoint picked_{-1, -1};
    bool focusCellTakesIt_ = false;
    bool focusRefused_ = false;
    Move markedMove_;  // the last move as the screen may still show it
    Move suggestion_;
    QString hint_;
    bool hintPainted_ = false;  // the hint was on the screen when the grid was last painted
    std::optional<MoveAnimation> animation_;
    QTimer animationTimer_;
};

}  // namespace blotix
