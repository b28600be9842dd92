#pragma once

#include <QImage>
#include <QWidget>
#include <array>

#include "engine/Colour.h"
#include "engine/GameState.h"
#include "engine/Move.h"

namespace blotix {

// The board grid: square cells with 1-pixel light grey lines between them inside a 2-pixel
// sunken border. It paints the board of a game state, with the last move marked (a dot where it
// came from, corners around where it went, black or white as stands out on the colour below),
// and reports mouse presses, moves and releases with the point in its client coordinates (inside
// the border), and when it loses the mouse in the middle of a gesture. Before the first game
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
    // Sizes the widget to its cells, their lines and its border: n x (cell + line) + 3.
    void fitToCells();

    // The rectangle of grid cell (col, row), counted from 0, in widget coordinates.
    QRect cellRect(int col, int row) const;
    // The grid cell (from 0) under a point in client coordinates; the line right of a cell and
    // the line below it belong to it. False when the point lies over no cell.
    bool cellAt(QPoint clientPoint, int& col, int& row) const;

    // The tiles' and the pieces' colours; the grid shows them at its next painting.
    void setColours(const BoardColours& colours) { colours_ = colours; }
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
    // The marks of a piece held by the keyboard: the cell it came from (from 0) and whether the
    // focus cell would take it. An origin off the grid: no piece is held.
    void setHeldPiece(QPoint origin, bool focusCellTakesIt);
    // Frames the focus cell as refusing: the keyboard asked for what the rules refused there.
    void setFocusRefused(bool refused);
    // A move suggested to the player to move, marked on its two cells (from 1) until it is
    // cleared: a dashed frame on the piece it starts from, a ring where it goes. Move{} for none.
    void setSuggestion(const Move& move);
    const Move& suggestion() const { return suggestion_; }
    bool focusRefused() const { return focusRefused_; }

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
    // Draws the piece of a cell (1 or 2; nothing for 0) in the cell's rectangle.
    void DrawPiece(QPainter& painter, const QRect& cell, int piece);
    void renderCellPictures();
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
    QPoint toClient(QPoint widgetPoint) const { return widgetPoint - QPoint(Border, Border); }
    std::array<Colour, 4> colours() const;

    GameState* state_;
    BoardColours colours_;
    int cols_ = 0;
    int rows_ = 0;
    int cellSize_ = 0;
    // Every look a cell can have, painted once: [tile parity][cell value]. Rebuilt when the
    // cell size, a colour or the screen's pixel ratio changes.
    std::array<std::array<QImage, 3>, 2> cellPictures_;
    std::array<Colour, 4> pictureColours_{};
    int pictureSize_ = 0;
    qreal pictureRatio_ = 0;
    bool wholeGridStale_ = true;  // sizes changed since the whole grid was last painted
    QPoint focusCell_{0, 0};
    bool keyboardInUse_ = false;
    QPoint heldOrigin_{-1, -1};
    bool focusCellTakesIt_ = false;
    bool focusRefused_ = false;
    Move markedMove_;  // the last move as the screen may still show it
    Move suggestion_;
    QString hint_;
    bool hintPainted_ = false;  // the hint was on the screen when the grid was last painted
};

}  // namespace blotix
