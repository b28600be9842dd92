#pragma once

#include <QDockWidget>

#include "record/ReviewPosition.h"

class QListView;
class QPushButton;

namespace blotix {

class BoardGrid;
class GameSettings;
class MoveListModel;
struct GameState;

// The move list beside the board: the moves of the game on the board, one a row. Choosing a
// move (a click, or Home, End, Up, Down, Left and Right in the list) shows the position after it
// on the board, with its last-move mark and its counts in the status bar; the game itself goes
// on untouched. The last move is the game as it stands. A move made, or taken back, brings the
// board back to the game, and so does a press on the board while it shows an earlier position:
// that press only brings the game back, so that no move is made on a board the player did not
// see. "Continue from here" asks to make the position shown the game, in a local game only.
class MoveListDock : public QDockWidget {
    Q_OBJECT

public:
    MoveListDock(GameState& game, const GameSettings& settings, BoardGrid& grid,
                 QWidget* parent = nullptr);

    // The game on the board changed: the board shows the game, and the list follows its moves
    // once the event loop runs again.
    void followGame();
    // Shows the position after the first count moves of the game; all of them: the game.
    // @pre 1 <= count <= the game's moves
    void showPosition(int count);
    // Whether the board shows a position before the game's last move.
    bool isReviewing() const { return reviewing_; }
    // The moves of the game that lead to the position on the board.
    int shownMoveCount() const;
    // Whether the game may be continued from an earlier position: a local game, nobody
    // connected.
    void setContinueAllowed(bool allowed);
    QListView* listView() const { return view_; }
    QPushButton* continueButton() const { return continue_; }

signals:
    // The board shows a position, reviewed or the game's: the counts, and the player who moves
    // next there (0: none), for the status bar.
    void positionShown(int count1, int count2, int nextPlayer);
    // Continue from here: the game is to go on from the position after its first count moves.
    void continueAsked(int count);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The rows become the game's moves, the last one chosen.
    void followMoves();
    // The list's current row changed: the board shows the position after that move.
    void showChosenMove();
    // The board shows the game itself.
    void showGame();
    void selectLastMove();
    // The board shows the game, and the list chooses its last move when it has the keyboard.
    void chooseTheGame();
    // Left and Right step through the list as Up and Down do.
    bool stepsByArrow(QEvent* event);
    void updateContinueButton();

    GameState& game_;
    BoardGrid& grid_;
    MoveListModel* model_ = nullptr;
    QListView* view_ = nullptr;
    QPushButton* continue_ = nullptr;
    ReviewPosition review_;
    bool reviewing_ = false;
    bool continueAllowed_ = false;
    bool following_ = false;  // the list takes the game's moves
    bool followDue_ = false;  // followMoves is to run
};

}  // namespace blotix
