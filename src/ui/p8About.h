#pragma once

#include <QDialog>

class QLabel;

namespace blotix {

// The About box, created for each About command and destroyed when it closes.
class TAboutBox : public QDialog {
    Q_OBJECT

public:
    explicit TAboutBox(QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Shows the program's picture at the device's pixel size.
    void showIcon();

    QLabel* icon_ = nullptr;
};

}  // namespace blotix
