#pragma once

#include <QDialog>

namespace blotix {

// The About box, created for each About command and destroyed when it closes.
class TAboutBox : public QDialog {
    Q_OBJECT

public:
    explicit TAboutBox(QWidget* parent = nullptr);
};

}  // namespace blotix
