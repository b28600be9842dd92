#pragma once

#include <QPointer>
#include <QString>
#include <QUrl>
#include <QWidget>

class QPushButton;
class QTextBrowser;

namespace blotix {

// A small window that shows the help book: its contents page, or the topic of a help context
// number. The help file name selects the book. Escape and Ctrl+W close it.
class HelpWindow : public QWidget {
    Q_OBJECT

public:
    explicit HelpWindow(QWidget* parent = nullptr);

    // Shows the contents page of the book named helpFile. The first time, the window opens
    // beside opener when one is given.
    void showContents(const QString& helpFile, const QWidget* opener = nullptr);
    // Shows the topic of help context number context in the book named helpFile. When asker is
    // a modal window, the help window stays usable while asker is open and stands beside it.
    void showContext(const QString& helpFile, int context, QWidget* asker = nullptr);

    // The page shown now, its anchor as the fragment; empty while no page of the book is shown.
    QUrl currentPage() const;
    // The text shown now, without markup: a page of the book or the not-found message.
    QString shownText() const;

private:
    // Shows page (a URL in the resource system) if helpFile names our book, else the
    // not-found message; then shows and raises the window.
    void open(const QString& helpFile, const QUrl& page);
    void showNotFound(const QString& helpFile);
    // Makes this window a transient of the modal window asker, which then does not block it, and
    // places it beside asker on asker's screen; undone when asker closes.
    void attachTo(QWidget* asker);
    void placeBesideAsker(const QWidget* asker);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Every showing opens the window wholly on its screen.
    void showEvent(QShowEvent* event) override;

private:
    QTextBrowser* browser_;
    QPushButton* backButton_;
    QPushButton* forwardButton_;
    QPushButton* contentsButton_;
    bool bookShown_ = false;   // false before the first page and while a not-found text shows
    QPointer<QWidget> asker_;  // the modal window this one is a transient of, while it is open
};

}  // namespace blotix
