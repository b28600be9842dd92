#pragma once

#include <QObject>
#include <QPoint>

namespace blotix {

class BoardGrid;
class CopyCursor;
class Engine;
class GameSettings;
struct GameState;

// The seat of the person at this computer: the mouse and the keys on the board grid pick up a
// piece and drop it, and the move enters the engine through its one checked call, as a Human
// seat's. It keeps the drag state and the drag cursor, shows the keyboard's feedback and
// refusals, and gives assistive technology the words for the focus cell and the last move.
class BoardInput : public QObject {
    Q_OBJECT

public:
    BoardInput(BoardGrid& grid, const GameState& state, Engine& engine,
               const GameSettings& settings, CopyCursor& cursor);

    // Whether a piece is picked up, by the mouse or the keyboard, and the cell (from 1) it came
    // from.
    bool isDragging() const { return dragging_; }
    QPoint dragOrigin() const { return dragFrom_; }
    // Puts a piece held back where it came from, without a move.
    void putBack();
    // A new game begins: a piece held by the mouse or the keyboard belongs to the game before.
    void newGameStarting();
    // Tells assistive technology, in the board's description, who made the last move and
    // where, and the hint that the board shows.
    void describeLastMove();
    // Tells assistive technology, in the board's name, what the focus cell holds.
    void describeFocusCell();

private:
    // Picks up the piece on board cell (from 1) when the player to move may take it there:
    // the drag state and the drag cursor. A press of the mouse and Space or Enter both do.
    bool pickUp(QPoint cell);
    // Whether the player to move may take the piece on board cell (from 1) at this computer.
    bool mayTake(QPoint cell) const;
    // Moves the piece picked up to board cell (col, row) through the engine's checked call.
    // A release of the mouse and Space or Enter both do.
    void dropPiece(int col, int row);
    // Ends a pick-up, with or without a move: the drag state, the keyboard marks, the cursor.
    void endPickUp();
    void mousePressed(QPoint clientPoint);
    void mouseMoved(QPoint clientPoint, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);
    void mouseReleased(QPoint clientPoint);
    void mouseLost();
    // Keyboard play: Space or Enter on the focus cell picks up, drops or puts back; Escape
    // puts back.
    void focusCellActivated(QPoint gridCell);
    void escapePressed();
    // The feedback on the focus cell: the cursor and the frames while a piece is held, and the
    // words assistive technology reads.
    void showKeyboardFeedback();
    // A pick-up or a drop the keyboard asked for and the rules refused: the mouse's no-drop
    // cursor, the refusing frame and the words, until the next key or press.
    void showRefusal();
    void clearRefusal();
    // Board coordinates (from 1) under a point of the grid; (0, 0) over no cell.
    QPoint boardCellAt(QPoint clientPoint) const;
    bool isTarget(int col, int row) const;

    BoardGrid& grid_;
    const GameState& state_;
    Engine& engine_;
    const GameSettings& settings_;
    CopyCursor& cursor_;
    bool dragging_ = false;             // a person holds a piece
    QPoint dragFrom_;                   // the cell (from 1) the held piece came from
    bool dragCursorPushed_ = false;     // the drag pushed one cursor override
    bool keyboardHold_ = false;         // the piece picked up was picked up by the keyboard
    bool refusalShown_ = false;         // the keyboard's last pick-up or drop was refused
    bool refusalCursorPushed_ = false;  // and that pushed the no-drop cursor
};

}  // namespace blotix
