#include "stats/StatisticsWindow.h"

#include <algorithm>

#include <QCheckBox>
#include <QFont>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPen>
#include <QPolygon>
#include <QPushButton>
#include <QShortcut>

#include "settings/GameSettings.h"
#include "stats/PaintBox.h"
#include "widgets/Contrast.h"
#include "widgets/PlainLabel.h"
#include "widgets/QtColour.h"
#include "widgets/WindowPlacement.h"

namespace blotix {

namespace {

// The line that states the result stands below the buttons: the window is this much higher
// than the designed 252 pixels, and the bottom row and the graph's bottom edge keep their places.
constexpr int ResultRow = 18;
constexpr int ResultHeight = 15;
constexpr int ResultMargin = 8;

// The designed outer size of the window.
constexpr int DesignedWidth = 325;
constexpr int DesignedHeight = 252 + ResultRow;

// The least the window keeps: the graph this high, and the bottom row's leftmost control,
// chkRaster at Wf - 292, this far from the left edge.
constexpr int MinimumGraphHeight = 80;
constexpr int MinimumRasterLeft = 8;
constexpr int NameGap = 4;  // between a name and what stands right of it
// The players' colours in small squares, each followed by the player's name; a name is at least
// Name1Width or Name2Width wide.
constexpr int SwatchSize = 9;
constexpr int NameIndent = SwatchSize + 3;  // the name stands this far right of its swatch
constexpr int Swatch1Left = 56;
constexpr int Swatch2Left = 132;
constexpr int Name1Width = Swatch2Left - NameGap - Swatch1Left - NameIndent;
constexpr int Name2Width = 69;

const QColor RasterGrey(192, 192, 192);
// What a line of the graph needs against the graph's background to be made out without an edge.
constexpr double MinimumLineContrast = 3.0;

// The designed widths of the number labels, and the gaps the formulas keep at their sides.
constexpr int CountWidth = 17;  // High and Label4, centred, left edge at 4
constexpr int CountLeft = 4;
// The graph's designed left edge, and the gap the layout keeps right of it.
constexpr int GraphLeft = 24;
constexpr int GraphRightGap = 8;
constexpr int LastTurnWidth = 21;  // lastturn, right-aligned, left edge at Wf - 33
constexpr int LastTurnRightGap = 33 - LastTurnWidth;

// A label keeps its designed width unless its text is wider: then it takes the text's width,
// so that no digit or letter is cut off (a count of 121 or a turn count of 1500 in the
// substitute of "MS Sans Serif", a long name).
int textWidth(const QLabel* label, int designedWidth)
{
    return std::max(designedWidth, label->fontMetrics().horizontalAdvance(label->text()) + 1);
}

// High or Label4: centred where the table puts them, widened to their number, never left of
// the window's edge. Returns the right edge (exclusive).
int placeCountLabel(QLabel* label)
{
    const int width = textWidth(label, CountWidth);
    const int left = std::max(0, CountLeft - (width - CountWidth) / 2);
    label->setGeometry(left, label->y(), width, label->height());
    return left + width;
}

QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption, QRect geometry)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(geometry);
    return button;
}

// Shows a number in its label; assistive technology reads what the number is and the number.
void showNumber(QLabel* label, const QString& what, int number, const QString& suffix = {})
{
    const QString text = QString::number(number) + suffix;
    label->setText(text);
    label->setAccessibleName(what + QStringLiteral(": ") + text);
}

// A small square of a player's colour, framed in the window's text colour, left of the name.
QFrame* makeSwatch(QWidget* parent, const char* name, QRect geometry)
{
    auto* swatch = new QFrame(parent);
    swatch->setObjectName(QString::fromLatin1(name));
    swatch->setFrameStyle(QFrame::Box | QFrame::Plain);
    swatch->setLineWidth(1);
    swatch->setAutoFillBackground(true);
    swatch->setGeometry(geometry);
    return swatch;
}

void setSwatchColour(QFrame* swatch, const QColor& colour)
{
    QPalette palette = swatch->palette();
    palette.setColor(QPalette::Window, colour);
    swatch->setPalette(palette);
}

}  // namespace

StatisticsWindow::StatisticsWindow(const GameState& state, const GameSettings& settings,
                                   QWidget* mainWindow)
    : QDialog(mainWindow), state_(state), settings_(settings), mainWindow_(mainWindow)
{
    setObjectName(QStringLiteral("frmStats"));
    setWindowTitle(tr("Game Over"));
    QFont windowFont = font();
    windowFont.setFamilies({QStringLiteral("MS Sans Serif"), windowFont.family()});
    windowFont.setPixelSize(11);
    setFont(windowFont);

    // The result first: assistive technology reads it before the numbers.
    result_ = makeLabel(this, QString(), {ResultMargin, 0, 0, ResultHeight},
                        Qt::AlignLeft | Qt::AlignVCenter);
    result_->setObjectName(QStringLiteral("Result"));
    QFont bold = font();
    bold.setBold(true);
    result_->setFont(bold);

    // No label sizes itself to its text.
    constexpr Qt::Alignment TopLeft = Qt::AlignLeft | Qt::AlignTop;
    label5_ = makeLabel(this, QStringLiteral("1"), {24, 4, 13, 13}, TopLeft);
    // The names in the window's text colour, each after a swatch of the player's colour: a
    // player's colour may be as dark or as light as the window.
    swatch1_ = makeSwatch(this, "Swatch1", {Swatch1Left, 6, SwatchSize, SwatchSize});
    player1_ = makeLabel(this, QString(), {Swatch1Left + NameIndent, 4, Name1Width, 13}, TopLeft);
    swatch2_ = makeSwatch(this, "Swatch2", {Swatch2Left, 6, SwatchSize, SwatchSize});
    player2_ = makeLabel(this, QString(), {Swatch2Left + NameIndent, 4, Name2Width, 13}, TopLeft);
    lastturn_ = makeLabel(this, QString(), {292, 4, 21, 13}, Qt::AlignRight | Qt::AlignTop);
    high_ = makeLabel(this, QString(), {4, 20, 17, 13}, Qt::AlignHCenter | Qt::AlignTop);
    label4_ = makeLabel(this, QString(), {4, 180, 17, 13}, Qt::AlignHCenter | Qt::AlignTop);
    label5_->setObjectName(QStringLiteral("Label5"));
    player1_->setObjectName(QStringLiteral("player1"));
    player2_->setObjectName(QStringLiteral("player2"));
    lastturn_->setObjectName(QStringLiteral("lastturn"));
    high_->setObjectName(QStringLiteral("High"));
    label4_->setObjectName(QStringLiteral("Label4"));
    showNumber(label5_, tr("First turn"), 1);

    graph_ = new PaintBox(this);
    graph_->setObjectName(QStringLiteral("Graph"));
    graph_->setGeometry(24, 20, 293, 177);
    graph_->setCursor(Qt::CrossCursor);
    graph_->setAccessibleName(tr("Piece counts over the turns"));

    chkRaster_ = new QCheckBox(tr("Raster"), this);
    chkRaster_->setObjectName(QStringLiteral("chkRaster"));
    // As designed, or wider when the caption needs it (the substitute font is wider).
    chkRaster_->setGeometry(96, 204, std::max(53, chkRaster_->sizeHint().width()), 13);
    chkRaster_->setChecked(false);

    btnMinus_ = makeButton(this, "BtnMinus", QStringLiteral("-"), {160, 200, 17, 21});
    btnMinus_->setFont(bold);
    btnMinus_->setAccessibleName(tr("Lens factor down"));

    lense_ = makeLabel(this, QString(), {176, 200, 37, 21}, Qt::AlignCenter);
    lense_->setObjectName(QStringLiteral("Lense"));
    lense_->setFrameShape(QFrame::Box);
    lense_->setFrameShadow(QFrame::Plain);
    lense_->setLineWidth(1);
    // A field of its own, in the colours of the palette's fields.
    lense_->setBackgroundRole(QPalette::Base);
    lense_->setForegroundRole(QPalette::Text);
    lense_->setAutoFillBackground(true);

    btnPlus_ = makeButton(this, "btnPlus", QStringLiteral("+"), {212, 200, 17, 21});
    btnPlus_->setFont(bold);
    btnPlus_->setAccessibleName(tr("Lens factor up"));

    button1_ = makeButton(this, "Button1", tr("&Ok"), {240, 200, 73, 21});
    button1_->setDefault(true);

    setTabOrder(chkRaster_, btnMinus_);
    setTabOrder(btnMinus_, btnPlus_);
    setTabOrder(btnPlus_, button1_);

    connect(graph_, &PaintBox::paint, this, &StatisticsWindow::GraphPaint, Qt::DirectConnection);
    connect(graph_, &PaintBox::mouseMoved, this, &StatisticsWindow::GraphMouseMove);
    connect(graph_, &PaintBox::mouseReleased, this, &StatisticsWindow::GraphMouseUp);
    connect(btnPlus_, &QPushButton::clicked, this, &StatisticsWindow::btnPlusClick);
    connect(btnMinus_, &QPushButton::clicked, this, &StatisticsWindow::BtnMinusClick);
    connect(chkRaster_, &QCheckBox::toggled, this, &StatisticsWindow::chkRasterClick);
    connect(button1_, &QPushButton::clicked, this, &QDialog::accept);
    connect(new QShortcut(QKeySequence::HelpContents, this), &QShortcut::activated, this,
            [this] { emit helpRequested(HelpContext); });

    // The frame is not known before the window is first shown: until then the designed outer
    // size is the client size, and the first show takes the frame off (see showEvent).
    resize(DesignedWidth, DesignedHeight);
    FormResize();
    setLensFactor(lensFactor_);
}

void StatisticsWindow::showEvent(QShowEvent* event)
{
    if (!shownBefore_) {
        shownBefore_ = true;
        const QSize frame = outerSize(*this) - size();
        if (!frame.isNull()) {
            frameTakenOff_ = true;
            resize(DesignedWidth - frame.width(), DesignedHeight - frame.height());
        }
    }
    // A frame that a window manager added after an earlier show changes the outer size without
    // a resize event: lay the window out for the outer size it has now.
    FormResize();
    FormShow();
    // Never smaller than its least size, however it was left after the game before.
    updateMinimumSize();
    QDialog::showEvent(event);
}

void StatisticsWindow::hideEvent(QHideEvent* event)
{
    // A window the person moved opens where they put it.
    if (pos() != placedAt_)
        place_ = pos();
    QDialog::hideEvent(event);
}

void StatisticsWindow::paintEvent(QPaintEvent* event)
{
    QDialog::paintEvent(event);
    // A window manager frames the window once it is on screen, with no event to say so: the
    // first paint after that sees the outer size grown by the frame.
    if (outerSize(*this) != laidOutFor_)
        QMetaObject::invokeMethod(this, &StatisticsWindow::frameChanged, Qt::QueuedConnection);
}

void StatisticsWindow::frameChanged()
{
    const QSize frame = outerSize(*this) - size();
    if (!frameTakenOff_ && !frame.isNull()) {
        frameTakenOff_ = true;
        // Still at its first size: the designed size becomes the outer size, as where the frame
        // is known at the first show.
        if (size() == QSize(DesignedWidth, DesignedHeight)) {
            resize(QSize(DesignedWidth, DesignedHeight) - frame);
            if (mainWindow_ != nullptr && !place_) {
                centreOver(*this, *mainWindow_);
                fitOnScreen(*this);
                placedAt_ = pos();
            }
        }
    }
    if (outerSize(*this) != laidOutFor_)
        FormResize();
    updateMinimumSize();
}

void StatisticsWindow::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    FormResize();
}

void StatisticsWindow::FormShow()
{
    if (const std::optional<QPoint> place =
            place_ ? placeOnScreen(*place_, outerSize(*this)) : std::nullopt)
        move(*place);
    else if (mainWindow_ != nullptr)
        centreOver(*this, *mainWindow_);
    fitOnScreen(*this);
    placedAt_ = pos();

    // The highest and the lowest count of the whole game.
    range_ = countRange(state_);
    showNumber(high_, tr("Highest count"), range_.highest);
    showNumber(label4_, tr("Lowest count"), range_.lowest);
    // The graph and the first turn above it move right where a count is too wide for the
    // room left of the graph.
    graphLeft_ = std::max({GraphLeft, placeCountLabel(high_), placeCountLabel(label4_)});
    label5_->move(graphLeft_, label5_->y());
    FormResize();

    // The names beside the players' colours.
    const BoardColours& colours = settings_.boardColours();
    player1_->setText(settings_.playerName(1));
    setSwatchColour(swatch1_, toQColor(colours.piece1));
    player2_->setText(settings_.playerName(2));
    setSwatchColour(swatch2_, toQColor(colours.piece2));
    placeNames();

    // The last turn.
    showNumber(lastturn_, tr("Last turn"), state_.TurnCount);
    placeLastTurn();

    // The winner follows the pieces on the board, not the history.
    const int count1 = state_.Board.total(1);
    const int count2 = state_.Board.total(2);
    if (count1 > count2)
        setWindowTitle(tr("%1 wins!").arg(player1_->text()));
    else if (count2 > count1)
        setWindowTitle(tr("%1 wins!").arg(player2_->text()));
    else
        setWindowTitle(tr("A Draw"));
    // And in the window itself, with the final counts.
    if (count1 != count2) {
        const bool first = count1 > count2;
        resultText_ = tr("%1 wins: %2 pieces to %3")
                          .arg(first ? player1_->text() : player2_->text())
                          .arg(std::max(count1, count2))
                          .arg(std::min(count1, count2));
    } else {
        resultText_ = tr("A draw: %1 pieces each").arg(count1);
    }
    result_->setAccessibleName(resultText_);
    showResult();

    setLensFactor(lensFactor_);
}

void StatisticsWindow::FormResize()
{
    const QSize outer = outerSize(*this);
    laidOutFor_ = outer;
    const int wf = outer.width();
    const int hf = outer.height() - ResultRow;  // the designed window above the result line
    graph_->setGeometry(graphLeft_, graph_->y(), wf - GraphRightGap - graphLeft_, hf - 78);
    button1_->move(wf - 85, hf - 52);
    lense_->move(wf - 149, hf - 52);
    btnPlus_->move(lense_->x() + lense_->width(), lense_->y());
    btnMinus_->move(lense_->x() - btnMinus_->width(), lense_->y());
    chkRaster_->move(wf - 292, hf - 48);
    result_->setGeometry(ResultMargin, button1_->y() + button1_->height() + 4,
                         wf - 2 * ResultMargin, ResultHeight);
    showResult();
}

void StatisticsWindow::showResult()
{
    result_->setText(
        result_->fontMetrics().elidedText(resultText_, Qt::ElideMiddle, result_->width()));
}

void StatisticsWindow::updateMinimumSize()
{
    // Outer sizes: the bottom row from chkRaster to the OK button; the names and the last
    // turn's number apart; the result line whole, up to the designed width; the graph high
    // enough to read.
    const int bottomRow = 292 + MinimumRasterLeft;
    const int topRow = player2_->x() + player2_->width() + NameGap + LastTurnRightGap +
                       textWidth(lastturn_, LastTurnWidth);
    const int result =
        std::min(DesignedWidth,
                 result_->fontMetrics().horizontalAdvance(resultText_) + 2 * ResultMargin + 1);
    const QSize outer(std::max({bottomRow, topRow, result}), 78 + ResultRow + MinimumGraphHeight);
    // A hidden window may not know its frame: the last one known stands in for it.
    const QSize frame = outerSize(*this) - size();
    if (!frame.isNull())
        knownFrame_ = frame;
    setMinimumSize(outer - knownFrame_);
}

void StatisticsWindow::GraphPaint(QPainter& painter)
{
    const int w = graph_->width();
    const int h = graph_->height();

    painter.fillRect(graph_->rect(), graph_->palette().base());
    // The lowest count stands level with the graph's bottom edge.
    label4_->move(label4_->x(), graph_->y() + h - 5);
    placeLastTurn();

    // Every turn of the game, the last at the right edge.
    const int last = lastPlottedEntry(state_);
    const ScoreGraph graph(w, h, std::max(last, 0), range_, lensFactor_);
    painter.setRenderHint(QPainter::Antialiasing, false);

    // The raster: a line every f turns and every 8 pixels.
    if (chkRaster_->isChecked()) {
        painter.setPen(QPen(RasterGrey, 1));
        for (const int x : graph.rasterColumns())
            painter.drawLine(x, 0, x, h);
        for (const int y : graph.rasterRows())
            painter.drawLine(0, y, w, y);
    }

    // With no turn after entry 0 there is no horizontal scale: the white area and the raster's
    // horizontal lines are the whole picture.
    if (!graph.hasTurnAxis())
        return;

    // The two lines, every f-th turn and the last, player two's over player one's.
    const std::vector<int> plotted = graph.plottedEntries();
    for (const int player : {1, 2}) {
        const auto count = [&](int entry) {
            const ScoreEntry& e = state_.ScoreHistory[entry];
            return player == 1 ? e.Count1 : e.Count2;
        };
        const QFrame* swatch = player == 1 ? swatch1_ : swatch2_;
        QPolygon line;
        line.reserve(static_cast<int>(plotted.size()) + 1);
        line << QPoint(0, graph.y(count(0)));
        for (const int i : plotted)
            line << QPoint(graph.x(i), graph.y(count(i)));
        drawLine(painter, line, swatch->palette().color(QPalette::Window), graph.penWidth());
    }
}

void StatisticsWindow::drawLine(QPainter& painter, const QPolygon& line, const QColor& colour,
                                int width) const
{
    // A colour that stands out too little from the graph's background gets an edge in the
    // palette's text colour.
    const QPalette& palette = graph_->palette();
    if (contrastRatio(colour, palette.color(QPalette::Base)) < MinimumLineContrast) {
        painter.setPen(QPen(palette.color(QPalette::Text), width + 2, Qt::SolidLine, Qt::RoundCap,
                            Qt::RoundJoin));
        painter.drawPolyline(line);
    }
    painter.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPolyline(line);
}

void StatisticsWindow::placeNames()
{
    // Each name whole; a long first name moves the second with its swatch to the right.
    player1_->resize(textWidth(player1_, Name1Width), player1_->height());
    const int second = std::max(Swatch2Left, player1_->x() + player1_->width() + NameGap);
    swatch2_->move(second, swatch2_->y());
    player2_->setGeometry(second + NameIndent, player2_->y(), textWidth(player2_, Name2Width),
                          player2_->height());
}

void StatisticsWindow::placeLastTurn()
{
    // left := Wf - 33 for the designed width; a wider number keeps the right edge.
    const int width = textWidth(lastturn_, LastTurnWidth);
    lastturn_->setGeometry(outerSize(*this).width() - LastTurnRightGap - width, lastturn_->y(),
                           width, lastturn_->height());
}

void StatisticsWindow::GraphMouseMove(QMouseEvent*)
{
    graph_->setCursor(Qt::CrossCursor);
}

void StatisticsWindow::GraphMouseUp(QMouseEvent* event)
{
    int factor = lensFactor_;
    if (event->button() == Qt::LeftButton)
        factor += 2;
    else if (event->button() == Qt::RightButton)
        factor -= 2;
    setLensFactor(factor);
}

void StatisticsWindow::btnPlusClick()
{
    setLensFactor(lensFactor_ + 2);
}

void StatisticsWindow::BtnMinusClick()
{
    setLensFactor(lensFactor_ - 2);
}

void StatisticsWindow::chkRasterClick()
{
    graph_->update();
}

void StatisticsWindow::setLensFactor(int factor)
{
    lensFactor_ = std::clamp(factor, 1, 5);
    showNumber(lense_, tr("Lens factor"), lensFactor_, QStringLiteral(" : 1"));
    graph_->update();
}

}  // namespace blotix
