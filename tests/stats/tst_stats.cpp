// The statistics window: the winner in the title, the captions, the layout and its
// resizing, the graph's pixels, the lens factor and the raster, and the awkward
// cases (no turn, equal counts, long games).

#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>

#include "engine/Engine.h"
#include "engine/GameState.h"
#include "engine/HeadlessHost.h"
#include "settings/GameSettings.h"
#include "stats/ScoreGraph.h"
#include "stats/StatisticsWindow.h"
#include "widgets/QtColour.h"

using namespace blotix;

namespace {

const QColor White(255, 255, 255);
const QColor Grey(192, 192, 192);

// The graph's y of a count, written out independently of ScoreGraph: std::nearbyint rounds
// halves to even under the default rounding mode.
int expectedY(int count, int hi, int lo, int h)
{
    return h - static_cast<int>(std::nearbyint(double(count - lo) / (hi - lo) * h));
}

}  // namespace

class TestStats : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void nearestRoundsHalvesToEven_data();
    void nearestRoundsHalvesToEven();
    void scoreGraphNeverDividesByZero();

    void titleNamesTheWinner_data();
    void titleNamesTheWinner();
    void blankNameShowsTheSeat();
    void winnerFollowsTheBoardNotTheHistory();
    void captions();
    void layoutAfterCreation();
    void numbersAreNeverCut();
    void centresOnTheMainWindow();
    void resizeMovesTheControls();
    void neverSmallerThanReadable();
    void longNamesShowWhole();
    void graphFollowsADarkPalette();

    void plotsEveryFthTurnAndTheLast_data();
    void plotsEveryFthTurnAndTheLast();
    void raster_data();
    void raster();
    void penWidthGrowsWithTheLens_data();
    void penWidthGrowsWithTheLens();

    void lensSteps_data();
    void lensSteps();
    void lensAndRasterKeptBetweenShowings();
    void crosshairCursor();
    void okClosesWithAccept();

    void noTurnPaintsWhiteAndHorizontalRaster();
    void equalCountsDrawAFlatLineAtTheBottom();
    void gameLongerThanAThousandTurns();
    void wholeLongGameIsPlotted();

private:
    // The history 0..turns from count(i), and the turn count.
    void setHistory(int turns, const std::function<ScoreEntry(int)>& entry);
    // A board with count1 pieces of player 1 and count2 of player 2, the rest empty.
    void setBoard(int count1, int count2);
    void showStats();
    QWidget* graph() const { return child<QWidget>("Graph"); }
    QImage graphImage() const { return graph()->grab().toImage(); }
    template <class T>
    T* child(const char* name) const
    {
        auto* widget = stats_->findChild<T*>(QString::fromLatin1(name));
        if (widget == nullptr)
            qFatal("no control %s", name);
        return widget;
    }
    // The T = 10 history of the edge case: player 1 falls from 120 to 100 (flat at 110 for
    // turns 1 and 2), player 2 rises from 10 to 20; hi = 120 at x = 0, lo = 10 at x = 0.
    void setTenTurnHistory();
    void clickLensButton(const char* name);

    std::unique_ptr<GameState> state_;
    std::unique_ptr<QWidget> main_;
    std::unique_ptr<GameSettings> settings_;
    std::unique_ptr<StatisticsWindow> stats_;
};

void TestStats::init()
{
    state_ = std::make_unique<GameState>();
    RandomGenerator random;
    Engine(*state_, random).FormCreate();  // the start values of a fresh program

    main_ = std::make_unique<QWidget>();
    main_->setGeometry(100, 80, 600, 400);
    main_->show();
    settings_ = std::make_unique<GameSettings>();
    stats_ = std::make_unique<StatisticsWindow>(*state_, *settings_, main_.get());
}

void TestStats::cleanup()
{
    stats_.reset();
    settings_.reset();
    main_.reset();
    state_.reset();
}

void TestStats::setHistory(int turns, const std::function<ScoreEntry(int)>& entry)
{
    state_->TurnCount = turns;
    state_->ScoreHistory.clear();
    for (int i = 0; i <= turns; ++i)
        state_->ScoreHistory.push_back(entry(i));
}

void TestStats::setBoard(int count1, int count2)
{
    const int n = state_->BoardSize;
    int placed = 0;
    for (int c = 1; c <= n; ++c) {
        for (int r = 1; r <= n; ++r, ++placed) {
            const std::uint8_t value = placed < count1 ? 1 : placed < count1 + count2 ? 2 : 0;
            state_->Board.set(c, r, value);
        }
    }
    QCOMPARE(state_->Board.total(1), count1);
    QCOMPARE(state_->Board.total(2), count2);
}

void TestStats::showStats()
{
    stats_->show();
    QVERIFY(QTest::qWaitForWindowExposed(stats_.get()));
}

void TestStats::setTenTurnHistory()
{
    setHistory(10, [](int i) {
        const int one = (i == 1 || i == 2) ? 110 : 120 - 2 * i;
        return ScoreEntry{one, 10 + i};
    });
    setBoard(70, 51);
}

void TestStats::clickLensButton(const char* name)
{
    QTest::mouseClick(child<QPushButton>(name), Qt::LeftButton);
}

// --- nearest and the graph's geometry ------------------------------------------------------

void TestStats::nearestRoundsHalvesToEven_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("expected");
    QTest::newRow("0.5") << 0.5 << 0;
    QTest::newRow("1.5") << 1.5 << 2;
    QTest::newRow("2.5") << 2.5 << 2;
    QTest::newRow("3.5") << 3.5 << 4;
    QTest::newRow("87.9") << 87.9 << 88;
    QTest::newRow("175.8") << 175.8 << 176;
    QTest::newRow("2.49") << 2.49 << 2;
    QTest::newRow("2.51") << 2.51 << 3;
    QTest::newRow("-0.5") << -0.5 << 0;
    QTest::newRow("-1.5") << -1.5 << -2;
    QTest::newRow("-2.5") << -2.5 << -2;
    QTest::newRow("-2.6") << -2.6 << -3;
    QTest::newRow("7") << 7.0 << 7;
}

void TestStats::nearestRoundsHalvesToEven()
{
    QFETCH(double, value);
    QFETCH(int, expected);
    QCOMPARE(nearest(value), expected);
}

void TestStats::scoreGraphNeverDividesByZero()
{
    // No turn: no horizontal scale, no vertical raster lines, no plotted entries.
    const ScoreGraph none(293, 174, 0, CountRange{0, 0}, 1);
    QVERIFY(!none.hasTurnAxis());
    QVERIFY(none.rasterColumns().empty());
    QVERIFY(none.plottedEntries().empty());
    QCOMPARE(none.y(0), 174);
    QCOMPARE(int(none.rasterRows().size()), 174 / 8);

    // Equal counts: every count lies on the bottom edge, as the lowest does.
    const ScoreGraph flat(293, 174, 5, CountRange{6, 6}, 3);
    QCOMPARE(flat.y(6), 174);
    QCOMPARE(flat.x(5), 293);

    // A graph squeezed to nothing.
    const ScoreGraph empty(0, 0, 10, CountRange{70, 6}, 5);
    QCOMPARE(empty.x(10), 0);
    QCOMPARE(empty.y(70), 0);
    QVERIFY(empty.rasterRows().empty());

    // The T = 10 case of the text.
    const ScoreGraph ten(293, 174, 10, CountRange{120, 10}, 3);
    QCOMPARE(ten.plottedEntries(), (std::vector<int>{3, 6, 9, 10}));
    QCOMPARE(ten.x(3), 88);
    QCOMPARE(ten.x(6), 176);
    QCOMPARE(ten.x(9), 264);
    QCOMPARE(ten.x(10), 293);
    QCOMPARE(ten.rasterColumns(), (std::vector<int>{88, 176, 264}));
    QCOMPARE(ten.penWidth(), 2);

    // The turn count, within the history.
    GameState state;
    QCOMPARE(lastPlottedEntry(state), -1);
    state.ScoreHistory.resize(4000);
    state.TurnCount = 3999;
    QCOMPARE(lastPlottedEntry(state), 3999);
    state.TurnCount = 12;
    QCOMPARE(lastPlottedEntry(state), 12);
    state.TurnCount = 4000;
    QCOMPARE(lastPlottedEntry(state), 3999);
    state.TurnCount = -3;
    QCOMPARE(lastPlottedEntry(state), 0);
}

// --- FormShow --------------------------------------------------------------------------------

void TestStats::titleNamesTheWinner_data()
{
    QTest::addColumn<int>("count1");
    QTest::addColumn<int>("count2");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("result");  // what the window's body says
    QTest::newRow("player 1, 70 to 51")
        << 70 << 51 << QStringLiteral("Player 1 wins!") << "Player 1 wins: 70 pieces to 51";
    QTest::newRow("player 2, 51 to 70")
        << 51 << 70 << QStringLiteral("Computer 2 wins!") << "Computer 2 wins: 70 pieces to 51";
    QTest::newRow("player 2, no piece of player 1") << 0 << 12 << "Computer 2 wins!"
                                                    << "Computer 2 wins: 12 pieces to 0";
    QTest::newRow("draw 60 to 60")
        << 60 << 60 << QStringLiteral("A Draw") << "A draw: 60 pieces each";
    QTest::newRow("draw, empty board")
        << 0 << 0 << QStringLiteral("A Draw") << "A draw: 0 pieces each";
}

void TestStats::blankNameShowsTheSeat()
{
    settings_->setName(2, QStringLiteral(" "));
    setHistory(10, [](int) { return ScoreEntry{3, 30}; });
    setBoard(3, 30);
    showStats();
    QCOMPARE(child<QLabel>("player2")->text(), QStringLiteral("Player 2"));
    QCOMPARE(stats_->windowTitle(), QStringLiteral("Player 2 wins!"));
}

void TestStats::titleNamesTheWinner()
{
    QFETCH(int, count1);
    QFETCH(int, count2);
    QFETCH(QString, title);
    QFETCH(QString, result);
    setHistory(30, [&](int) { return ScoreEntry{count1, count2}; });
    setBoard(count1, count2);
    QCOMPARE(stats_->windowTitle(), QStringLiteral("Game Over"));
    showStats();
    QCOMPARE(stats_->windowTitle(), title);
    // The body says it too, whole, below the buttons, and so does assistive technology.
    auto* line = child<QLabel>("Result");
    QCOMPARE(line->text(), result);
    QCOMPARE(line->accessibleName(), result);
    QVERIFY(line->isVisible());
    QVERIFY(line->font().bold());
    QVERIFY(line->width() >= line->fontMetrics().horizontalAdvance(result));
    QVERIFY(stats_->rect().contains(line->geometry()));
    QVERIFY(line->y() > child<QPushButton>("Button1")->geometry().bottom());
    if (count1 > count2)
        QCOMPARE(stats_->windowTitle(), settings_->name(1) + " wins!");
    if (count2 > count1)
        QCOMPARE(stats_->windowTitle(), settings_->name(2) + " wins!");
}

void TestStats::winnerFollowsTheBoardNotTheHistory()
{
    // Player 2 led the history with the highest count; the board at the end says player 1.
    setHistory(20, [](int i) { return ScoreEntry{6 + i, i == 15 ? 100 : 6}; });
    setBoard(40, 39);
    showStats();
    QCOMPARE(stats_->windowTitle(), QStringLiteral("Player 1 wins!"));
    QCOMPARE(child<QLabel>("High")->text(), QStringLiteral("100"));

    // Shown again after the board changed: the title follows.
    stats_->hide();
    setBoard(39, 40);
    showStats();
    QCOMPARE(stats_->windowTitle(), QStringLiteral("Computer 2 wins!"));
}

void TestStats::captions()
{
    setHistory(12, [](int i) { return ScoreEntry{6 + 3 * i, 6 + (i % 4)}; });
    // An entry after T is not part of the game and is not scanned.
    state_->ScoreHistory.push_back(ScoreEntry{500, -1});
    setBoard(42, 9);
    showStats();

    QCOMPARE(child<QLabel>("High")->text(), QStringLiteral("42"));
    QCOMPARE(child<QLabel>("Label4")->text(), QStringLiteral("6"));
    QCOMPARE(child<QLabel>("Label5")->text(), QStringLiteral("1"));
    QCOMPARE(child<QLabel>("lastturn")->text(), QStringLiteral("12"));
    QCOMPARE(child<QLabel>("Lense")->text(), QStringLiteral("1 : 1"));

    auto* player1 = child<QLabel>("player1");
    auto* player2 = child<QLabel>("player2");
    QCOMPARE(player1->text(), settings_->name(1));
    QCOMPARE(player2->text(), settings_->name(2));
    // The names in the window's text colour, which the palette keeps readable; the players'
    // colours in the swatches before them.
    QCOMPARE(player1->palette().color(QPalette::WindowText),
             stats_->palette().color(QPalette::WindowText));
    QCOMPARE(player2->palette().color(QPalette::WindowText),
             stats_->palette().color(QPalette::WindowText));
    QCOMPARE(child<QFrame>("Swatch1")->palette().color(QPalette::Window), QColor(0, 128, 0));
    QCOMPARE(child<QFrame>("Swatch2")->palette().color(QPalette::Window), QColor(255, 0, 0));
    QCOMPARE(player1->textFormat(), Qt::PlainText);
    QCOMPARE(player2->textFormat(), Qt::PlainText);

    // lowest starts at BoardSize x BoardSize: a history of larger counts cannot undercut it.
    stats_->hide();
    state_->BoardSize = 6;
    setHistory(3, [](int) { return ScoreEntry{50, 60}; });
    showStats();
    QCOMPARE(child<QLabel>("High")->text(), QStringLiteral("60"));
    QCOMPARE(child<QLabel>("Label4")->text(), QStringLiteral("36"));
}

void TestStats::layoutAfterCreation()
{
    setTenTurnHistory();
    showStats();
    graphImage();  // GraphPaint places Label4 and lastturn

    // The designed size is the outer size, with the result line below the buttons: the first
    // show takes the frame (the offscreen platform draws none but reports 2 pixels on each side)
    // off the client size.
    const QMargins frame = stats_->windowHandle()->frameMargins();
    QCOMPARE(stats_->frameGeometry().size(), QSize(325, 252 + 18));
    QCOMPARE(stats_->size(), QSize(325, 252 + 18).shrunkBy(frame));

    // The table's places, and FormResize's for the controls it moves (with Wf = 325 and
    // Hf = 252 above the result line it gives the graph 174 rows and puts BtnMinus, btnPlus and
    // chkRaster where its formulas say, a little off the designed places).
    QCOMPARE(child<QLabel>("Label5")->geometry(), QRect(24, 4, 13, 13));
    // Each name after a swatch of its player's colour.
    QCOMPARE(child<QFrame>("Swatch1")->geometry(), QRect(56, 6, 9, 9));
    QCOMPARE(child<QLabel>("player1")->geometry(), QRect(68, 4, 60, 13));
    QCOMPARE(child<QFrame>("Swatch2")->geometry(), QRect(132, 6, 9, 9));
    QCOMPARE(child<QLabel>("player2")->geometry(), QRect(144, 4, 69, 13));
    QCOMPARE(child<QLabel>("lastturn")->geometry(), QRect(292, 4, 21, 13));
    // High (120) is as wide as its number in the substitute font, centred on its place.
    auto* high = child<QLabel>("High");
    const int highWidth = std::max(17, high->fontMetrics().horizontalAdvance("120") + 1);
    QCOMPARE(high->geometry(), QRect(4 - (highWidth - 17) / 2, 20, highWidth, 13));
    QCOMPARE(child<QLabel>("Label4")->geometry(), QRect(4, 20 + 174 - 5, 17, 13));
    QCOMPARE(graph()->geometry(), QRect(24, 20, 293, 174));
    QCOMPARE(child<QPushButton>("Button1")->geometry(), QRect(240, 200, 73, 21));
    QCOMPARE(child<QLabel>("Lense")->geometry(), QRect(176, 200, 37, 21));
    QCOMPARE(child<QPushButton>("btnPlus")->geometry(), QRect(213, 200, 17, 21));
    QCOMPARE(child<QPushButton>("BtnMinus")->geometry(), QRect(159, 200, 17, 21));
    auto* raster = child<QCheckBox>("chkRaster");
    QCOMPARE(raster->geometry(), QRect(33, 204, std::max(53, raster->sizeHint().width()), 13));

    QCOMPARE(child<QLabel>("lastturn")->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    QCOMPARE(child<QLabel>("High")->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    QCOMPARE(child<QLabel>("Label4")->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);

    auto* ok = child<QPushButton>("Button1");
    QCOMPARE(ok->text(), QStringLiteral("&Ok"));
    QVERIFY(ok->isDefault());
    QCOMPARE(child<QPushButton>("btnPlus")->text(), QStringLiteral("+"));
    QCOMPARE(child<QPushButton>("BtnMinus")->text(), QStringLiteral("-"));
    QVERIFY(child<QPushButton>("btnPlus")->font().bold());
    QVERIFY(child<QPushButton>("BtnMinus")->font().bold());
    QCOMPARE(raster->text(), QStringLiteral("Raster"));
    QVERIFY(!raster->isChecked());
    auto* lense = child<QLabel>("Lense");
    QCOMPARE(lense->frameShape(), QFrame::Box);
    QCOMPARE(lense->lineWidth(), 1);
    // A field in the palette's field colours.
    QCOMPARE(lense->backgroundRole(), QPalette::Base);
    QCOMPARE(lense->foregroundRole(), QPalette::Text);
    QVERIFY(lense->autoFillBackground());
    QCOMPARE(stats_->font().pixelSize(), 11);
    QVERIFY(!lense->accessibleName().isEmpty());
    QVERIFY(!graph()->accessibleName().isEmpty());
}

void TestStats::numbersAreNeverCut()
{
    // Short numbers keep the designed places and widths.
    setHistory(12, [](int i) { return ScoreEntry{6 + i, 6}; });
    setBoard(18, 6);
    showStats();
    graphImage();
    QCOMPARE(child<QLabel>("High")->geometry(), QRect(4, 20, 17, 13));
    QCOMPARE(child<QLabel>("lastturn")->geometry(), QRect(325 - 33, 4, 21, 13));
    const int graphRight = graph()->geometry().right();

    // Four digits each: the labels widen, High about its centre and lastturn to the left.
    stats_->hide();
    state_->BoardSize = 60;
    state_->Board.setPlaySize(60);
    setHistory(1500, [](int i) { return ScoreEntry{i < 1000 ? 6 + i : 3600, 6}; });
    showStats();
    graphImage();
    for (const char* name : {"High", "lastturn"}) {
        auto* label = child<QLabel>(name);
        QVERIFY2(label->width() > label->fontMetrics().horizontalAdvance(label->text()), name);
        QVERIFY2(label->x() >= 0, name);
    }
    QCOMPARE(child<QLabel>("High")->text(), QStringLiteral("3600"));
    // The counts stand left of the graph, clear of it; the graph keeps its right edge.
    for (const char* name : {"High", "Label4"})
        QVERIFY2(!child<QLabel>(name)->geometry().intersects(graph()->geometry()), name);
    QCOMPARE(graph()->geometry().right(), graphRight);
    QCOMPARE(child<QLabel>("Label5")->x(), graph()->x());
    auto* lastturn = child<QLabel>("lastturn");
    QCOMPARE(lastturn->text(), QStringLiteral("1500"));
    QCOMPARE(lastturn->geometry().right() + 1, 325 - 12);  // the designed right edge
}

void TestStats::centresOnTheMainWindow()
{
    setTenTurnHistory();
    showStats();
    const QRect main = main_->frameGeometry();
    const QRect own = stats_->frameGeometry();
    QCOMPARE(own.left(), main.left() + main.width() / 2 - own.width() / 2);
    QCOMPARE(own.top(), main.top() + main.height() / 2 - own.height() / 2);
    QCOMPARE(own.size(), QSize(325, 252 + 18));

    // Every show centres again.
    stats_->hide();
    main_->move(300, 200);
    showStats();
    const QRect moved = main_->frameGeometry();
    QCOMPARE(moved.topLeft(), QPoint(300, 200));
    QCOMPARE(stats_->frameGeometry().topLeft(),
             QPoint(300 + moved.width() / 2 - 325 / 2, 200 + moved.height() / 2 - 270 / 2));
}

void TestStats::resizeMovesTheControls()
{
    setTenTurnHistory();
    showStats();
    graphImage();
    const char* moved[] = {"Button1", "Lense", "btnPlus", "BtnMinus", "chkRaster", "lastturn"};
    std::map<QString, QRect> before;
    for (const char* name : moved)
        before[QString::fromLatin1(name)] = child<QWidget>(name)->geometry();
    const QRect graphBefore = graph()->geometry();
    const QRect label4Before = child<QLabel>("Label4")->geometry();

    stats_->resize(stats_->width() + 100, stats_->height());
    graphImage();  // lastturn moves when the graph paints

    for (const char* name : moved) {
        const QRect now = child<QWidget>(name)->geometry();
        QCOMPARE(now, before[QString::fromLatin1(name)].translated(100, 0));
    }
    QCOMPARE(graph()->geometry(), graphBefore.adjusted(0, 0, 100, 0));
    QCOMPARE(child<QLabel>("Label4")->geometry(), label4Before);

    // Taller: the bottom row goes down, the graph grows and Label4 follows its bottom.
    stats_->resize(stats_->width(), stats_->height() + 40);
    graphImage();
    QCOMPARE(child<QPushButton>("Button1")->y(), before["Button1"].y() + 40);
    QCOMPARE(child<QCheckBox>("chkRaster")->y(), before["chkRaster"].y() + 40);
    QCOMPARE(graph()->height(), graphBefore.height() + 40);
    QCOMPARE(child<QLabel>("Label4")->y(), label4Before.y() + 40);
}

// Long names are shown whole, each after its swatch, the second pair moved right of the first.
void TestStats::longNamesShowWhole()
{
    settings_->setName(1, QStringLiteral("Bartholomew Longfield"));
    settings_->setName(2, QStringLiteral("Wilhelmina Broadacre"));
    setTenTurnHistory();
    showStats();
    auto* player1 = child<QLabel>("player1");
    auto* player2 = child<QLabel>("player2");
    auto* swatch2 = child<QFrame>("Swatch2");
    for (QLabel* name : {player1, player2})
        QVERIFY(name->width() >= name->fontMetrics().horizontalAdvance(name->text()));
    QVERIFY(swatch2->x() > player1->geometry().right());
    QCOMPARE(player2->x(), swatch2->x() + 12);
    QVERIFY(stats_->rect().contains(player2->geometry()));
    QVERIFY(player2->geometry().right() < child<QLabel>("lastturn")->x());
}

// Under a dark palette the graph is a dark field; the green line, too dark to stand out from
// it alone, is edged in the palette's text colour.
void TestStats::graphFollowsADarkPalette()
{
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(0x22, 0x20, 0x20));
    dark.setColor(QPalette::WindowText, Qt::white);
    dark.setColor(QPalette::Base, QColor(0x3d, 0x3d, 0x3d));
    dark.setColor(QPalette::Text, Qt::white);
    stats_->setPalette(dark);
    setTenTurnHistory();
    showStats();
    const QImage image = graphImage();
    QHash<QRgb, int> pixels;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ++pixels[image.pixel(x, y)];
    const auto most = std::max_element(pixels.begin(), pixels.end());
    QCOMPARE(QColor(most.key()), QColor(0x3d, 0x3d, 0x3d));
    QVERIFY(pixels.contains(QColor(0, 128, 0).rgb()));
    QVERIFY(pixels.contains(QColor(Qt::white).rgb()));
}

void TestStats::neverSmallerThanReadable()
{
    // Four-digit numbers, the widest the window shows.
    state_->BoardSize = 60;
    state_->Board.setPlaySize(60);
    setHistory(1500, [](int i) { return ScoreEntry{i < 1000 ? 6 + i : 3600, 6}; });
    setBoard(1800, 1700);
    const auto readable = [this](const char* when) {
        graphImage();  // GraphPaint places Label4 and lastturn
        QList<QWidget*> controls;
        for (const char* name :
             {"Label5", "Swatch1", "player1", "Swatch2", "player2", "lastturn", "High", "Label4",
              "Graph", "chkRaster", "BtnMinus", "Lense", "btnPlus", "Button1", "Result"})
            controls << child<QWidget>(name);
        for (QWidget* control : controls) {
            const QString what = QStringLiteral("%1, %2").arg(when, control->objectName());
            QVERIFY2(stats_->rect().contains(control->geometry()), qPrintable(what));
            if (auto* label = qobject_cast<QLabel*>(control); label && !label->text().isEmpty())
                QVERIFY2(label->width() >= label->fontMetrics().horizontalAdvance(label->text()),
                         qPrintable(what));
            for (QWidget* other : controls)
                QVERIFY2(other == control || !other->geometry().intersects(control->geometry()),
                         qPrintable(what + " / " + other->objectName()));
        }
        QVERIFY(graph()->height() >= 80);
        QVERIFY(graph()->width() >= 200);
    };
    showStats();
    stats_->resize(120, 80);
    QTRY_VERIFY(stats_->width() > 120 && stats_->height() > 80);
    readable("shrunk");
    const QSize least = stats_->size();
    stats_->resize(least - QSize(1, 1));
    QCOMPARE(stats_->size(), least);

    // Shown again after the next game, it is as small as it was left, and no smaller.
    stats_->hide();
    setHistory(20, [](int i) { return ScoreEntry{6 + i, 6}; });
    setBoard(26, 6);
    showStats();
    QVERIFY(stats_->width() >= stats_->minimumWidth());
    QVERIFY(stats_->height() >= stats_->minimumHeight());
    QCOMPARE(child<QLabel>("Result")->text(), QStringLiteral("Player 1 wins: 26 pieces to 6"));
    readable("shown again");
}

// --- GraphPaint ------------------------------------------------------------------------------

void TestStats::plotsEveryFthTurnAndTheLast_data()
{
    QTest::addColumn<int>("plusClicks");
    QTest::addColumn<QList<int>>("plotted");
    QTest::addColumn<QList<int>>("skipped");
    QTest::newRow("f = 1, every turn") << 0 << QList<int>{1, 2, 3, 6, 9} << QList<int>{};
    // Turns 3, 6 and 9 at x = 88, 176, 264; turns 1 and 2 (player 1 at 110) are skipped, the
    // line runs straight from turn 0 to turn 3.
    QTest::newRow("f = 3") << 1 << QList<int>{3, 6, 9} << QList<int>{1, 2};
}

void TestStats::plotsEveryFthTurnAndTheLast()
{
    QFETCH(int, plusClicks);
    QFETCH(QList<int>, plotted);
    QFETCH(QList<int>, skipped);
    setTenTurnHistory();
    showStats();
    for (int k = 0; k < plusClicks; ++k)
        clickLensButton("btnPlus");
    QCOMPARE(stats_->lensFactor(), 1 + 2 * plusClicks);
    QCOMPARE(graph()->width(), 293);
    const int h = graph()->height();
    const QImage image = graphImage();
    const QColor green(0, 128, 0);
    const QColor red(255, 0, 0);
    const auto one = [&](int i) { return state_->ScoreHistory[i].Count1; };
    const auto two = [&](int i) { return state_->ScoreHistory[i].Count2; };
    const auto x = [](int turn) { return nearest(29.3 * turn); };

    for (const int turn : plotted) {
        QCOMPARE(image.pixelColor(x(turn), expectedY(one(turn), 120, 10, h)), green);
        QCOMPARE(image.pixelColor(x(turn), expectedY(two(turn), 120, 10, h)), red);
    }
    for (const int turn : skipped)
        QCOMPARE(image.pixelColor(x(turn), expectedY(one(turn), 120, 10, h)), White);
    // Turn 10 at x = 293, just right of the last column: the line reaches the last column there.
    const auto columnHas = [&](int column, int y, const QColor& colour) {
        for (int dy = -1; dy <= 1; ++dy)
            if (image.pixelColor(column, y + dy) == colour)
                return true;
        return false;
    };
    QVERIFY(columnHas(292, expectedY(one(10), 120, 10, h), green));
    QVERIFY(columnHas(292, expectedY(two(10), 120, 10, h), red));
}

void TestStats::raster_data()
{
    QTest::addColumn<int>("plusClicks");
    QTest::addColumn<int>("rasterClicks");
    QTest::addColumn<QList<int>>("columns");
    QTest::newRow("ticked, f = 3") << 1 << 1 << QList<int>{88, 176, 264};
    QTest::newRow("ticked and unticked") << 0 << 2 << QList<int>{};
}

void TestStats::raster()
{
    QFETCH(int, plusClicks);
    QFETCH(int, rasterClicks);
    QFETCH(QList<int>, columns);
    setTenTurnHistory();
    showStats();
    for (int k = 0; k < plusClicks; ++k)
        clickLensButton("btnPlus");
    auto* raster = child<QCheckBox>("chkRaster");
    for (int k = 0; k < rasterClicks; ++k)
        QTest::mouseClick(raster, Qt::LeftButton);
    const bool ticked = rasterClicks % 2 == 1;
    QCOMPARE(raster->isChecked(), ticked);
    const QImage image = graphImage();
    const int w = graph()->width();
    const int h = graph()->height();

    // Row 84 lies between two horizontal raster lines and far from both players' lines.
    QList<int> greyColumns;
    for (int x = 0; x < w; ++x) {
        const QColor c = image.pixelColor(x, 84);
        if (c == Grey)
            greyColumns << x;
        else
            QCOMPARE(c, White);
    }
    QCOMPARE(greyColumns, columns);

    // Column 50 shows the horizontal lines, every 8 pixels from 8 on.
    for (int y = 40; y < 150; ++y)
        QCOMPARE(image.pixelColor(50, y), (ticked && y % 8 == 0) ? Grey : White);
    // The vertical lines run the full height.
    for (const int x : columns) {
        for (int y = 40; y < 150; ++y)
            QCOMPARE(image.pixelColor(x, y), Grey);
        QCOMPARE(image.pixelColor(x, 0), Grey);
        QCOMPARE(image.pixelColor(x, h - 1), Grey);
    }
}

void TestStats::penWidthGrowsWithTheLens_data()
{
    QTest::addColumn<int>("clicks");
    QTest::addColumn<int>("thickness");
    QTest::newRow("f = 1") << 0 << 1;
    QTest::newRow("f = 3") << 1 << 2;
    QTest::newRow("f = 5") << 2 << 3;
}

void TestStats::penWidthGrowsWithTheLens()
{
    QFETCH(int, clicks);
    QFETCH(int, thickness);
    // Player 1 flat at 50 in the middle, player 2 from 0 to 100 and back (hi 100, lo 0).
    setHistory(30, [](int i) { return ScoreEntry{50, i == 15 ? 100 : 0}; });
    setBoard(50, 0);
    showStats();
    for (int k = 0; k < clicks; ++k)
        clickLensButton("btnPlus");
    const QImage image = graphImage();
    int green = 0;
    for (int y = 0; y < graph()->height(); ++y)
        if (image.pixelColor(100, y) == QColor(0, 128, 0))
            ++green;
    QCOMPARE(green, thickness);
}

// --- the lens factor and the raster box -----------------------------------------------------

void TestStats::lensSteps_data()
{
    QTest::addColumn<QStringList>("actions");
    QTest::addColumn<QList<int>>("factors");
    QTest::newRow("plus up to 5 and stays")
        << QStringList{"plus", "plus", "plus"} << QList<int>{3, 5, 5};
    QTest::newRow("minus stays at 1") << QStringList{"minus"} << QList<int>{1};
    QTest::newRow("plus then minus down to 1 and stays")
        << QStringList{"plus", "plus", "minus", "minus", "minus"} << QList<int>{3, 5, 3, 1, 1};
    QTest::newRow("left clicks up to 5 and stays")
        << QStringList{"left", "left", "left"} << QList<int>{3, 5, 5};
    QTest::newRow("right clicks down to 1 and stays")
        << QStringList{"left", "left", "right", "right", "right"} << QList<int>{3, 5, 3, 1, 1};
    QTest::newRow("middle click leaves it") << QStringList{"left", "middle"} << QList<int>{3, 3};
    QTest::newRow("buttons and clicks mixed")
        << QStringList{"left", "plus", "right", "minus", "left"} << QList<int>{3, 5, 3, 1, 3};
}

void TestStats::lensSteps()
{
    QFETCH(QStringList, actions);
    QFETCH(QList<int>, factors);
    setTenTurnHistory();
    showStats();
    QCOMPARE(stats_->lensFactor(), 1);
    QCOMPARE(child<QLabel>("Lense")->text(), QStringLiteral("1 : 1"));
    for (int k = 0; k < actions.size(); ++k) {
        const QString& action = actions[k];
        if (action == "plus")
            clickLensButton("btnPlus");
        else if (action == "minus")
            clickLensButton("BtnMinus");
        else if (action == "left")
            QTest::mouseClick(graph(), Qt::LeftButton, {}, QPoint(100, 50));
        else if (action == "right")
            QTest::mouseClick(graph(), Qt::RightButton, {}, QPoint(100, 50));
        else
            QTest::mouseClick(graph(), Qt::MiddleButton, {}, QPoint(100, 50));
        QCOMPARE(stats_->lensFactor(), factors[k]);
        QCOMPARE(child<QLabel>("Lense")->text(), QString::number(factors[k]) + " : 1");
    }
}

void TestStats::lensAndRasterKeptBetweenShowings()
{
    setTenTurnHistory();
    showStats();
    clickLensButton("btnPlus");
    clickLensButton("btnPlus");
    QTest::mouseClick(child<QCheckBox>("chkRaster"), Qt::LeftButton);
    QTest::mouseClick(child<QPushButton>("Button1"), Qt::LeftButton);
    QVERIFY(!stats_->isVisible());
    QCOMPARE(stats_->result(), int(QDialog::Accepted));

    setHistory(4, [](int i) { return ScoreEntry{6 + i, 6}; });
    setBoard(10, 6);
    showStats();
    QCOMPARE(stats_->lensFactor(), 5);
    QCOMPARE(child<QLabel>("Lense")->text(), QStringLiteral("5 : 1"));
    QVERIFY(child<QCheckBox>("chkRaster")->isChecked());
    QCOMPARE(child<QLabel>("lastturn")->text(), QStringLiteral("4"));
}

void TestStats::crosshairCursor()
{
    setTenTurnHistory();
    showStats();
    QCOMPARE(graph()->cursor().shape(), Qt::CrossCursor);
    QTest::mouseMove(graph(), QPoint(40, 40));
    QCOMPARE(graph()->cursor().shape(), Qt::CrossCursor);
}

void TestStats::okClosesWithAccept()
{
    setTenTurnHistory();
    // Modal, as ShowStatistics shows it: Ok closes it with the result OK.
    QTimer::singleShot(0, stats_.get(), [this] {
        QVERIFY(stats_->isVisible());
        QTest::mouseClick(child<QPushButton>("Button1"), Qt::LeftButton);
    });
    QCOMPARE(stats_->exec(), int(QDialog::Accepted));

    // Return presses the default button.
    QTimer::singleShot(0, stats_.get(), [this] { QTest::keyClick(stats_.get(), Qt::Key_Return); });
    QCOMPARE(stats_->exec(), int(QDialog::Accepted));
    QCOMPARE(stats_->windowTitle(), QStringLiteral("Player 1 wins!"));
}

// --- the cases the text leaves open ---------------------------------------------------------

void TestStats::noTurnPaintsWhiteAndHorizontalRaster()
{
    // Before any game: T = 0, an empty board, and the counts recorded for it at entry 0.
    setHistory(0, [](int) { return ScoreEntry{0, 0}; });
    showStats();
    QCOMPARE(child<QLabel>("High")->text(), QStringLiteral("0"));
    QCOMPARE(child<QLabel>("Label4")->text(), QStringLiteral("0"));
    QCOMPARE(child<QLabel>("lastturn")->text(), QStringLiteral("0"));
    QCOMPARE(stats_->windowTitle(), QStringLiteral("A Draw"));

    // Without raster: all white.
    QImage image = graphImage();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            QCOMPARE(image.pixelColor(x, y), White);

    // With raster: the horizontal lines alone, at every lens factor.
    QTest::mouseClick(child<QCheckBox>("chkRaster"), Qt::LeftButton);
    for (int f = 0; f < 3; ++f) {
        image = graphImage();
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                QCOMPARE(image.pixelColor(x, y), (y > 0 && y % 8 == 0) ? Grey : White);
        clickLensButton("btnPlus");
    }

    // T = 0 with counts at entry 0 (the first record of a game): the same picture.
    stats_->hide();
    setHistory(0, [](int) { return ScoreEntry{6, 5}; });
    setBoard(6, 5);
    showStats();
    QCOMPARE(child<QLabel>("High")->text(), QStringLiteral("6"));
    QCOMPARE(child<QLabel>("Label4")->text(), QStringLiteral("5"));
    image = graphImage();
    QCOMPARE(image.pixelColor(0, 4), White);
    QCOMPARE(image.pixelColor(100, 8), Grey);
}

void TestStats::equalCountsDrawAFlatLineAtTheBottom()
{
    // hi = lo with T > 0: every count is the lowest, so both lines lie on y = H, the bottom
    // edge, where the lowest count lies in every graph. A 1-pixel pen there is clipped away;
    // thicker pens show in the bottom rows.
    setHistory(8, [](int) { return ScoreEntry{6, 6}; });
    setBoard(6, 6);
    showStats();
    QCOMPARE(child<QLabel>("High")->text(), QStringLiteral("6"));
    QCOMPARE(child<QLabel>("Label4")->text(), QStringLiteral("6"));
    const int h = graph()->height();

    QImage image = graphImage();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            QCOMPARE(image.pixelColor(x, y), White);

    clickLensButton("btnPlus");
    clickLensButton("btnPlus");
    image = graphImage();
    // Player two's line, drawn last, covers player one's along the bottom row.
    for (int x = 10; x < image.width() - 10; ++x) {
        QCOMPARE(image.pixelColor(x, h - 1), QColor(255, 0, 0));
        QCOMPARE(image.pixelColor(x, h - 3), White);
    }
}

void TestStats::gameLongerThanAThousandTurns()
{
    // 1500 turns, all plotted. Player 1 ends on the highest count, 95, reached at turn 1300;
    // player 2 falls to the lowest, 19, at turn 1400.
    setHistory(1500, [](int i) {
        if (i >= 1300)
            return ScoreEntry{95, i >= 1400 ? 19 : 31};
        return ScoreEntry{20 + (i % 40), 60 - (i % 30)};
    });
    setBoard(95, 19);
    showStats();
    QCOMPARE(child<QLabel>("lastturn")->text(), QStringLiteral("1500"));
    QCOMPARE(child<QLabel>("High")->text(), QStringLiteral("95"));
    QCOMPARE(child<QLabel>("Label4")->text(), QStringLiteral("19"));
    QCOMPARE(stats_->windowTitle(), QStringLiteral("Player 1 wins!"));

    for (int f = 0; f < 3; ++f) {
        QTest::mouseClick(child<QCheckBox>("chkRaster"), Qt::LeftButton);
        const QImage image = graphImage();
        // The last entries land at the right edge: player 1 along the top (95 is the highest).
        QCOMPARE(image.pixelColor(image.width() - 1, 0), QColor(0, 128, 0));
        clickLensButton("btnPlus");
    }

    // Around the thousandth turn, where an earlier history ended.
    for (const int turns : {1000, 1001, 1002}) {
        stats_->hide();
        setHistory(turns, [turns](int i) { return ScoreEntry{i == turns ? 7 : 8, 9}; });
        showStats();
        QCOMPARE(child<QLabel>("lastturn")->text(), QString::number(turns));
        QCOMPARE(child<QLabel>("Label4")->text(), QStringLiteral("7"));
        graphImage();
    }
}

void TestStats::wholeLongGameIsPlotted()
{
    // A 60 x 60 game between two computers runs to some 4000 turns. What the status bar was
    // shown after each turn is the game's real count.
    class RecordingHost : public HeadlessHost {
    public:
        explicit RecordingHost(const GameState& state) : HeadlessHost(60, 1), state_(state) {}
        void showCounts(int count1, int count2, int) override
        {
            shown[state_.TurnCount] = ScoreEntry{count1, count2};
        }
        std::map<int, ScoreEntry> shown;  // by turn; a turn recorded twice keeps the later

    private:
        const GameState& state_;
    };
    RandomGenerator random;
    Engine engine(*state_, random);
    RecordingHost host(*state_);
    engine.setHost(host);
    engine.NewClick(false);
    const int turns = state_->TurnCount;
    QVERIFY(turns > 1000);
    QCOMPARE(int(host.shown.size()), turns + 1);
    int hi = 0;
    int lo = 60 * 60;
    for (const auto& [turn, counts] : host.shown) {
        hi = std::max({hi, counts.Count1, counts.Count2});
        lo = std::min({lo, counts.Count1, counts.Count2});
    }

    showStats();
    QCOMPARE(child<QLabel>("lastturn")->text(), QString::number(turns));
    QCOMPARE(child<QLabel>("High")->text(), QString::number(hi));
    QCOMPARE(child<QLabel>("Label4")->text(), QString::number(lo));
    const QImage image = graphImage();
    const int w = graph()->width();
    const int h = graph()->height();
    // A quarter, half and three quarters of the way, and the end: each player's line passes
    // the counts of that turn (within a pixel; player two's line may cover player one's).
    const QColor colours[] = {QColor(0, 128, 0), QColor(255, 0, 0)};
    for (const int turn : {turns / 4, turns / 2, 3 * turns / 4, turns}) {
        const int x = std::min(w - 1, nearest(double(w) / turns * turn));
        const ScoreEntry counts = host.shown[turn];
        for (const int player : {1, 2}) {
            const int y = expectedY(player == 1 ? counts.Count1 : counts.Count2, hi, lo, h);
            bool found = false;
            for (int dx = -1; dx <= 1 && !found; ++dx)
                for (int dy = -1; dy <= 1 && !found; ++dy) {
                    const QPoint p(std::clamp(x + dx, 0, w - 1), std::clamp(y + dy, 0, h - 1));
                    found = image.pixelColor(p) == colours[player - 1] ||
                            image.pixelColor(p) == colours[2 - player];
                }
            QVERIFY2(found, qPrintable(QString("turn %1, player %2").arg(turn).arg(player)));
        }
    }
}

QTEST_MAIN(TestStats)
#include "tst_stats.moc"
