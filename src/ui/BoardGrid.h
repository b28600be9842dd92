#pragma once

#include <QImage>
#include <QWidget>
#include <array>

#include "GameState.h"

namespace blotix {

// The board grid: square cells with 1-pixel light grey lines between them inside a 2-pixel
// sunken border. It paints the board of a game state and reports mouse presses, moves and
// releases with the point in its client coordinates (inside the border).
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

    // Paints at once what changed on the board since it was last painted: the whole grid after a
    // change of its sizes or colours, else the cells the board has written.
    void repaintBoard();

signals:
    void mousePressed(QPoint clientPoint, Qt::MouseButton button);
    void mouseMoved(QPoint clientPoint, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);
    void mouseReleased(QPoint clientPoint, Qt::MouseButton button);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void DrawGridDrawCell(QPainter& painter, int col, int row, const QRect& rect);
    // Draws the piece of a cell (1 or 2; nothing for 0) in the cell's rectangle.
    void DrawPiece(QPainter& painter, const QRect& cell, int piece);
    void renderCellPictures();
    QPoint toClient(QPoint widgetPoint) const { return widgetPoint - QPoint(Border, Border); }
    std::array<Colour, 4> colours() const;

    GameState& state_;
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
};

}  // namespace blotix
