#pragma once

#include <QComboBox>

namespace blotix {

// The drop-down list that chooses who plays a seat: "Human", "Computer", "Network", the item
// index being the seat kind. Assistive technology hears it by its own accessible name ("Player 1
// control"), with the chosen item as its description, where a plain combo box on Linux would be
// announced by its current item alone.
class SeatList : public QComboBox {
    Q_OBJECT

public:
    explicit SeatList(QWidget* parent = nullptr);
};

// Makes assistive technology meet every seat list as described above. Runs once, however often
// it is called; a program calls it before its first window exists, since an object that
// assistive technology has met keeps the interface it was given then.
void installSeatListAccessible();

}  // namespace blotix
