#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <functional>

namespace blotix::test {

// Answers the modal windows that open while it lives, as a person would: it notes each one
// (a message box by its text, any other window by its title) and closes it with OK, or with Yes
// where it asks a question. A test can look at a window before it closes (onOpen), or leave
// some open for itself (keepOpen).
class ModalWatcher {
public:
    // Runs while the window is open, before it is closed; may handle events.
    std::function<void(QDialog*)> onOpen;
    // Windows for which this answers true are noted but left to the test.
    std::function<bool(QDialog*)> keepOpen;

    ModalWatcher()
    {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] { check(); });
        timer_.start();
    }

    // What the windows showed, in the order they opened.
    const QStringList& seen() const { return seen_; }
    void clear() { seen_.clear(); }

    // The text of a message box, or the title of any other window.
    static QString textOf(QDialog* dialog)
    {
        if (auto* box = qobject_cast<QMessageBox*>(dialog))
            return box->text();
        return dialog->windowTitle();
    }

private:
    void check()
    {
        if (kept_ && !kept_->isVisible())
            kept_ = nullptr;
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || dialog == handled_ || !dialog->isVisible())
            return;
        if (keepOpen && keepOpen(dialog)) {
            if (dialog != kept_) {
                kept_ = dialog;
                seen_ << textOf(dialog);
            }
            return;
        }
        handled_ = dialog;
        seen_ << textOf(dialog);
        if (onOpen)
            onOpen(dialog);
        if (dialog->isVisible()) {
            auto* box = qobject_cast<QMessageBox*>(dialog);
            if (QAbstractButton* yes = box ? box->button(QMessageBox::Yes) : nullptr)
                yes->click();
            else
                dialog->accept();
        }
        handled_ = nullptr;
    }

    QTimer timer_;
    QStringList seen_;
    QPointer<QDialog> handled_;  // the window being answered: a nested check leaves it alone
    QPointer<QDialog> kept_;
};

}  // namespace blotix::test
