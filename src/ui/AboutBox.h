#pragma once

#include <QDialog>

class QLabel;

namespace blotix {

// The About box, created for each About command and destroyed when it closes.
class AboutBox : public QDialog {
    Q_OBJECT

public:
    // The help context number of the help book's page that F1 opens here: its contents.
    static constexpr int HelpContext = 10;

    explicit AboutBox(QWidget* parent = nullptr);

signals:
    // F1: the user asked for help (HelpContext).
    void helpRequested(int context);

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Shows the program's picture at the device's pixel size.
    void showIcon();

    QLabel* icon_ = nullptr;
};

}  // namespace blotix
