#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;

namespace blotix {

// An up-down spinner: two arrow buttons that step a whole-number position between a minimum
// and a maximum; it stops at either end and never wraps around. A buddy field, if set, shows
// the position as decimal text; the Up and Down keys in that field step the spinner, PageUp and
// PageDown step it by PageStep. A buddy that is not read-only takes typed digits: when the field
// loses the focus or Enter is pressed, a number in the range becomes the position, and the field
// shows the position again in any case.
class UpDown : public QWidget {
    Q_OBJECT

public:
    static constexpr int PageStep = 10;

    explicit UpDown(QWidget* parent = nullptr);

    int minimum() const;
    int maximum() const;
    // @pre minimum <= maximum. The position is pulled into the new range.
    void setRange(int minimum, int maximum);

    int position() const;
    void setPosition(int position);  // clamped to the range

    QLineEdit* buddy() const;
    void setBuddy(QLineEdit* field);  // the field shows the position from now on
    // Takes a number typed into the buddy field as the position when it lies in the range, and
    // shows the position in the field.
    void takeTypedNumber();

public slots:
    void stepUp();    // one up, unless at the maximum
    void stepDown();  // one down, unless at the minimum

signals:
    void positionChanged(int position);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void showPosition();

    QToolButton* up_;
    QToolButton* down_;
    QLineEdit* buddy_ = nullptr;
    int minimum_ = 0;
    int maximum_ = 100;
    int position_ = 0;
};

}  // namespace blotix
