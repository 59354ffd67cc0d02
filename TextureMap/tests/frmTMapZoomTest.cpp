// The view at every zoom level and over the whole map, driven as a user drives it: the View
// menu's entries, Ctrl+0, the wheel with and without Ctrl and Shift, the pointer.
#include "TextureMap/tests/WindowFixture.h"

#include "TextureMap/Window/OutlineOverlay.h"

#include <QScreen>
#include <QTest>
#include <QWheelEvent>
#include <QWindow>

#include <string>

namespace {

using namespace TextureMap;
using namespace TextureMap::Tests;

// Neighbouring cells differ, and the four corners show four different tiles.
TextureCell PatternCell(int x, int y) {
    return TextureCell{(x + 2 * y) % kSlotCount,
                       static_cast<std::int16_t>((3 * x + y) % kRowCount)};
}

class ZoomTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        for (int i = 0; i < kSlotCount; ++i) LoadSet(i, "set" + std::to_string(i) + ".bmp");
        for (int x = 0; x < 200; ++x)
            for (int y = 0; y < 200; ++y) State().TMap(x, y) = PatternCell(x, y);
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    void Wheel(QPoint at, int delta, Qt::KeyboardModifiers modifiers) {
        QWheelEvent turn(QPointF(at), QPointF(window->picTexture->mapToGlobal(at)), QPoint(),
                         QPoint(0, delta), Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
        QApplication::sendEvent(window->picTexture, &turn);
    }
    QPoint Readout() const {
        return {window->lblX->text().mid(2).toInt(), window->lblY->text().mid(2).toInt()};
    }
    // The colour the screen shows at pixel (x, y) of the view, outlines included.
    static QRgb Shown(const QImage& grab, int x, int y) { return grab.pixel(x, y) | 0xFF000000u; }
};

TEST_F(ZoomTest, WholeMapShowsEveryCellOfTheMap) {
    QTest::keyClick(window.get(), Qt::Key_0, Qt::ControlModifier);
    EXPECT_TRUE(window->ShowsWholeMap());
    EXPECT_EQ(window->ZoomLevel(), 0);
    EXPECT_TRUE(window->mnuViewLevel[0]->isChecked());
    EXPECT_EQ(window->VisibleCells(), 200);
    for (QScrollBar* bar : {window->scrlHoriz, window->scrlVert}) EXPECT_EQ(bar->maximum(), 0);
    // The view grew and the window with it, the scroll bars along its edges.
    EXPECT_EQ(window->picTexture->size(), QSize(800, 800));
    EXPECT_EQ(window->picTexture->parentWidget()->geometry(), QRect(232, 0, 804, 804));
    EXPECT_EQ(window->scrlVert->geometry(), QRect(1040, 0, 17, 801));
    EXPECT_EQ(window->scrlHoriz->geometry(), QRect(232, 808, 801, 17));
    EXPECT_EQ(window->centralWidget()->size(), QSize(1058, 828));

    const QImage view = window->picTexture->grab().toImage();
    ASSERT_EQ(view.size(), QSize(800, 800));
    for (const QPoint cell : {QPoint(0, 0), QPoint(199, 0), QPoint(0, 199), QPoint(199, 199),
                              QPoint(100, 57), QPoint(13, 188)}) {
        const TextureCell tile = PatternCell(cell.x(), cell.y());
        for (const QPoint inside : {QPoint(0, 0), QPoint(3, 3), QPoint(1, 2)}) {
            EXPECT_EQ(Shown(view, 4 * cell.x() + inside.x(), 4 * cell.y() + inside.y()),
                      TileColor(tile.TSet, tile.TexY))
                << cell.x() << "," << cell.y();
        }
    }

    // Back to the 320-pixel view at the next level up.
    QTest::keyClick(window.get(), Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_FALSE(window->ShowsWholeMap());
    EXPECT_EQ(window->ZoomLevel(), 1);
    EXPECT_EQ(window->centralWidget()->size(), QSize(578, 348));
    EXPECT_EQ(window->scrlVert->geometry(), QRect(560, 0, 17, 321));
}

// The test screens (OffscreenScreens.json): one of 1280 x 1024 holds the whole map at 4
// pixels a cell; on one of 1024 x 768 every cell still shows, each at 3 pixels.
TEST_F(ZoomTest, OnASmallScreenTheWholeMapShowsInSmallerCells) {
    QScreen* small = nullptr;
    for (QScreen* screen : QGuiApplication::screens()) {
        if (screen->name() == "Small") small = screen;
    }
    ASSERT_NE(small, nullptr) << "the tests run on the screens of OffscreenScreens.json";
    window->windowHandle()->setScreen(small);
    window->move(small->geometry().topLeft() + QPoint(100, 100));
    ASSERT_EQ(window->screen(), small);
    const QPoint placed = window->pos();

    QTest::keyClick(window.get(), Qt::Key_0, Qt::ControlModifier);
    EXPECT_TRUE(window->ShowsWholeMap());
    EXPECT_EQ(window->ZoomLevel(), 0);
    EXPECT_EQ(window->ViewCellPixels(), 3);
    EXPECT_EQ(window->picTexture->size(), QSize(600, 600));
    EXPECT_EQ(window->VisibleCells(), 200);
    EXPECT_TRUE(small->availableGeometry().contains(window->frameGeometry()))
        << window->frameGeometry().x() << "," << window->frameGeometry().y() << " "
        << window->frameGeometry().width() << "x" << window->frameGeometry().height();
    for (QScrollBar* bar : {window->scrlHoriz, window->scrlVert}) EXPECT_EQ(bar->maximum(), 0);

    // Every cell is on screen, in its own 3 x 3 pixels.
    const QImage view = window->picTexture->grab().toImage();
    for (const QPoint cell : {QPoint(0, 0), QPoint(199, 0), QPoint(0, 199), QPoint(199, 199),
                              QPoint(180, 190), QPoint(100, 57)}) {
        const TextureCell tile = PatternCell(cell.x(), cell.y());
        for (const QPoint inside : {QPoint(0, 0), QPoint(2, 2)}) {
            EXPECT_EQ(Shown(view, 3 * cell.x() + inside.x(), 3 * cell.y() + inside.y()),
                      TileColor(tile.TSet, tile.TexY))
                << cell.x() << "," << cell.y();
        }
    }
    // The pointer reads and paints the cell under it at 3 pixels a cell too.
    QTest::mouseMove(window->picTexture, QPoint(3 * 187 + 1, 3 * 193 + 2));
    EXPECT_EQ(Readout(), QPoint(187, 193));
    QTest::mouseClick(window->picBlox[5], Qt::LeftButton, {}, QPoint(5, 6 * 32 + 5));
    QTest::mouseClick(window->picTexture, Qt::LeftButton, {}, QPoint(3 * 187 + 1, 3 * 193 + 2));
    EXPECT_EQ(State().TMap(187, 193), (TextureCell{5, 6}));
    EXPECT_EQ(State().TMap(186, 193), PatternCell(186, 193));

    // Back at 320 x 320 the window is where it was before it grew, and 1/4x keeps the middle.
    window->mnuViewLevel[3]->trigger();
    EXPECT_EQ(window->centralWidget()->size(), QSize(578, 348));
    EXPECT_EQ(window->pos(), placed);
    EXPECT_EQ(QPoint(State().ViewX, State().ViewY), QPoint(95, 95));
}

struct LevelCase {
    const char* name;
    std::function<void(frmTMap&)> choose;
    int level;
    int visible;
    QPoint view;   // where the scroll bars are put
    QPoint pixel;  // clicked in the view
    QPoint cell;   // the cell that pixel is over
};

TEST_F(ZoomTest, EveryLevelPaintsAndReadsTheCellUnderThePointer) {
    const std::vector<LevelCase> cases = {
        {"1/8x",
         [](frmTMap& w) { w.mnuViewLevel[0]->trigger(); },
         0,
         80,
         {120, 120},
         {319, 319},
         {199, 199}},
        {"1/4x",
         [](frmTMap& w) { w.mnuViewLevel[1]->trigger(); },
         1,
         40,
         {10, 20},
         {13, 17},
         {11, 22}},
        {"1/2x",
         [](frmTMap& w) { w.mnuViewLevel[2]->trigger(); },
         2,
         20,
         {180, 0},
         {319, 0},
         {199, 0}},
        {"1x",
         [](frmTMap& w) { w.mnuViewLevel[3]->trigger(); },
         3,
         10,
         {190, 190},
         {319, 319},
         {199, 199}},
        {"2x",
         [](frmTMap& w) { w.mnuViewLevel[4]->trigger(); },
         4,
         5,
         {195, 3},
         {266, 127},
         {199, 4}},
        {"Ctrl+-",
         [](frmTMap& w) { QTest::keyClick(&w, Qt::Key_Minus, Qt::ControlModifier); },
         3,
         10,
         {40, 100},
         {40, 33},
         {41, 101}},
        {"Whole Map",
         [](frmTMap& w) { QTest::keyClick(&w, Qt::Key_0, Qt::ControlModifier); },
         0,
         200,
         {0, 0},
         {601, 83},
         {150, 20}},
    };
    QTest::mouseClick(window->picBlox[5], Qt::LeftButton, {}, QPoint(5, 6 * 32 + 5));
    const TextureCell brush{5, 6};
    for (const LevelCase& c : cases) {
        SCOPED_TRACE(c.name);
        c.choose(*window);
        EXPECT_EQ(window->ZoomLevel(), c.level);
        EXPECT_TRUE(window->mnuViewLevel[static_cast<std::size_t>(c.level)]->isChecked());
        EXPECT_EQ(window->VisibleCells(), c.visible);
        for (QScrollBar* bar : {window->scrlHoriz, window->scrlVert}) {
            EXPECT_EQ(bar->maximum(), 200 - c.visible);
            EXPECT_EQ(bar->pageStep(), c.visible);
        }
        ScrollTo(c.view.x(), c.view.y());
        const int cellPixels = window->picTexture->width() / c.visible;
        // Every visible cell is drawn: the view's corner cells show their tiles.
        for (const QPoint corner :
             {QPoint(0, 0), QPoint(c.visible - 1, 0), QPoint(0, c.visible - 1),
              QPoint(c.visible - 1, c.visible - 1)}) {
            const TextureCell tile = PatternCell(c.view.x() + corner.x(), c.view.y() + corner.y());
            EXPECT_EQ(window->picTexture->Point(corner.x() * cellPixels + cellPixels / 2,
                                                corner.y() * cellPixels + cellPixels / 2),
                      Packed(TileColor(tile.TSet, tile.TexY)));
        }
        QTest::mouseMove(window->picTexture, c.pixel);
        EXPECT_EQ(Readout(), c.cell);
        const TextureCell tile = PatternCell(c.cell.x(), c.cell.y());
        EXPECT_EQ(window->lblT->text(),
                  QStringLiteral("T=%1 [%2]").arg(tile.TexY).arg(tile.TSet + 1));
        QTest::mouseClick(window->picTexture, Qt::LeftButton, {}, c.pixel);
        EXPECT_EQ(State().TMap(c.cell.x(), c.cell.y()), brush);
        EXPECT_EQ(window->picTexture->Point(c.pixel.x(), c.pixel.y()), Packed(TileColor(5, 6)));
        // The painted cell alone: its left neighbour keeps its tile, on the map and on screen.
        const QPoint left(c.pixel.x() - cellPixels, c.pixel.y());
        const TextureCell before = PatternCell(c.cell.x() - 1, c.cell.y());
        EXPECT_EQ(State().TMap(c.cell.x() - 1, c.cell.y()), before);
        EXPECT_EQ(window->picTexture->Point(left.x(), left.y()),
                  Packed(TileColor(before.TSet, before.TexY)));
        State().TMap(c.cell.x(), c.cell.y()) = tile;  // the next case sees the pattern again
        window->Redraw(State().ViewX, State().ViewY);
    }
}

TEST_F(ZoomTest, CtrlWheelZoomsAboutThePointerAndTheWheelScrolls) {
    ScrollTo(50, 50);
    const QPoint at(165, 101);
    QTest::mouseMove(window->picTexture, at);
    ASSERT_EQ(Readout(), QPoint(55, 53));
    const struct {
        int delta;
        int level;
        bool whole;
        QPoint cell;  // under the pointer afterwards
    } steps[] = {
        {+120, 4, false, {55, 53}},                              // 2x
        {-120, 3, false, {55, 53}}, {-240, 1, false, {55, 53}},  // two notches: 1/2x, then 1/4x
        {-60, 1, false, {55, 53}},                               // half a notch does nothing yet...
        {-60, 0, false, {55, 53}},                               // ...the other half makes it one
        {-120, 0, true, {41, 25}},   // below 1/8x: the whole map, which cannot keep the cell
        {+120, 1, false, {41, 25}},  // and in again about the pointer
    };
    for (const auto& step : steps) {
        Wheel(at, step.delta, Qt::ControlModifier);
        EXPECT_EQ(window->ZoomLevel(), step.level) << step.delta;
        EXPECT_EQ(window->ShowsWholeMap(), step.whole) << step.delta;
        QTest::mouseMove(window->picTexture, at + QPoint(1, 0));
        QTest::mouseMove(window->picTexture, at);
        EXPECT_EQ(Readout(), step.cell) << step.delta;
    }
    // At 1/4x the view shows 40 cells; a notch scrolls a fifth of them.
    ASSERT_EQ(QPoint(State().ViewX, State().ViewY), QPoint(21, 13));
    const struct {
        int delta;
        Qt::KeyboardModifiers modifiers;
        QPoint view;
    } scrolls[] = {
        {-120, Qt::NoModifier, {21, 21}},
        {-120, Qt::ShiftModifier, {29, 21}},
        {+240, Qt::NoModifier, {29, 5}},
        {+120, Qt::NoModifier, {29, 0}},  // stops at the top
    };
    for (const auto& scroll : scrolls) {
        Wheel(at, scroll.delta, scroll.modifiers);
        EXPECT_EQ(QPoint(State().ViewX, State().ViewY), scroll.view);
        EXPECT_EQ(QPoint(window->scrlHoriz->value(), window->scrlVert->value()), scroll.view);
        const TextureCell tile = PatternCell(scroll.view.x(), scroll.view.y());
        EXPECT_EQ(window->picTexture->Point(1, 1), Packed(TileColor(tile.TSet, tile.TexY)));
    }
}

TEST_F(ZoomTest, ChosenTileIsFramedAndTheCellUnderThePointerOutlined) {
    QTest::mouseClick(window->picBlox[4], Qt::LeftButton, {}, QPoint(10, 100));
    EXPECT_EQ(window->brushFrame->parentWidget(), window->picBlox[4]);
    EXPECT_EQ(window->brushFrame->Outlined(), QRect(0, 96, 32, 32));
    const QImage strip = window->picBlox[4]->grab().toImage();
    EXPECT_EQ(Shown(strip, 0, 96), qRgb(0, 0, 0));
    EXPECT_EQ(Shown(strip, 31, 127), qRgb(0, 0, 0));
    EXPECT_EQ(Shown(strip, 1, 97), qRgb(255, 255, 255));
    EXPECT_EQ(Shown(strip, 16, 112), TileColor(4, 3));
    EXPECT_EQ(Shown(strip, 0, 95), TileColor(4, 2));
    // The frame lies over the strip, not in its picture.
    EXPECT_EQ(window->picBlox[4]->Point(0, 96), Packed(TileColor(4, 3)));
    EXPECT_EQ(Shown(window->picBlox[0]->grab().toImage(), 0, 0), TileColor(0, 0));

    for (const int level : {3, 4, 0, 2}) {
        window->mnuViewLevel[static_cast<std::size_t>(level)]->trigger();
        ScrollTo(0, 0);  // the level changed about the view's middle
        const int p = CellPixels(level);
        QTest::mouseMove(window->picTexture, QPoint(2 * p + 1, 3 * p + 1));
        // Around the cell, so all of the cell's own tile stays in sight.
        EXPECT_EQ(window->cellOutline->Outlined(), QRect(2 * p - 2, 3 * p - 2, p + 4, p + 4))
            << level;
        const QImage view = window->picTexture->grab().toImage();
        EXPECT_EQ(Shown(view, 2 * p - 2, 3 * p - 2), qRgb(0, 0, 0)) << level;
        EXPECT_EQ(Shown(view, 3 * p + 1, 4 * p + 1), qRgb(0, 0, 0)) << level;
        EXPECT_EQ(Shown(view, 2 * p - 1, 3 * p + 1), qRgb(255, 255, 255)) << level;
        const TextureCell tile = PatternCell(2, 3);
        for (const QPoint inside : {QPoint(2 * p, 3 * p), QPoint(3 * p - 1, 4 * p - 1)}) {
            EXPECT_EQ(Shown(view, inside.x(), inside.y()), TileColor(tile.TSet, tile.TexY))
                << level;
        }
        // The outline lies over the view, not in its picture.
        EXPECT_EQ(window->picTexture->Point(2 * p - 1, 3 * p - 1),
                  Packed(TileColor(PatternCell(1, 2).TSet, PatternCell(1, 2).TexY)));
    }
    QTest::mouseMove(window->picBlox[0], QPoint(5, 5));
    EXPECT_EQ(window->cellOutline->Outlined(), QRect());
}

}  // namespace
