#pragma once

#include <QWidget>

namespace blotix {

// The chat window. It stays above other windows; closing it only hides it.
class TfrmChat : public QWidget {
    Q_OBJECT

public:
    static constexpr int DesignWidth = 286;
    static constexpr int DesignHeight = 271;

    TfrmChat();

signals:
    // The user closed the window.
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;
};

}  // namespace blotix
