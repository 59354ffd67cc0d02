// The fill and rectangle tools of the view, chosen by their keys and used with the mouse,
// each edit one undo step; B brings the brush back.
#include "TextureMap/tests/WindowFixture.h"

#include "TextureMap/Window/OutlineOverlay.h"

#include <QTest>

#include <functional>
#include <string>

namespace {

using namespace TextureMap;
using namespace TextureMap::Tests;

// A corner of the map: 'a' cells (slot 1, row 2) enclose a hole of two '.' cells; the 'a'
// at (4, 3) touches the region only corner to corner.
const std::vector<std::string> kCorner = {
    "aaab.",
    "a.ab.",
    "a.aab",
    "bb..a",
};
constexpr TextureCell kA{1, 2};
constexpr TextureCell kB{2, 0};
constexpr TextureCell kBrush{3, 4};

class ToolTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        for (const int slot : {1, 2, 3}) LoadSet(slot, "set" + std::to_string(slot) + ".bmp");
        for (std::size_t y = 0; y < kCorner.size(); ++y) {
            for (std::size_t x = 0; x < kCorner[y].size(); ++x) {
                const char c = kCorner[y][x];
                if (c != '.') State().TMap(int(x), int(y)) = c == 'a' ? kA : kB;
            }
        }
        State().TMap(50, 50) = kA;  // the same tile, not connected
        window->RedrawCommand();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        QTest::mouseClick(window->picBlox[3], Qt::LeftButton, {}, QPoint(5, 4 * 32 + 5));
    }
    static QPoint Centre(int cx, int cy, int cellPixels) {
        return {cx * cellPixels + cellPixels / 2, cy * cellPixels + cellPixels / 2};
    }
    // Every cell is the brush where painted says so and as it was elsewhere.
    void ExpectPainted(const TextureGrid& before, const std::function<bool(int, int)>& painted) {
        int wrong = 0;
        for (int x = 0; x < 200; ++x) {
            for (int y = 0; y < 200; ++y) {
                const TextureCell expected = painted(x, y) ? kBrush : before(x, y);
                if (State().TMap(x, y) != expected && ++wrong < 5)
                    ADD_FAILURE() << "cell " << x << "," << y;
            }
        }
        EXPECT_EQ(wrong, 0);
    }
};

TEST_F(ToolTest, FillRepaintsExactlyTheConnectedRegionAndUndoesInOneStep) {
    QTest::keyClick(window.get(), Qt::Key_F);
    EXPECT_EQ(window->Tool(), MapTool::Fill);
    EXPECT_TRUE(window->mnuEditFill->isChecked());
    const auto region = [](int x, int y) {
        return x < 5 && y < 4 && kCorner[std::size_t(y)][std::size_t(x)] == 'a' &&
               !(x == 4 && y == 3);
    };
    const auto hole = [](int x, int y) { return x == 1 && (y == 1 || y == 2); };
    const auto outside = [&](int x, int y) {
        return !(x < 5 && y < 4 && kCorner[std::size_t(y)][std::size_t(x)] != '.') && !hole(x, y) &&
               !(x == 50 && y == 50);
    };
    const struct {
        const char* name;
        QPoint click;
        std::function<bool(int, int)> painted;
    } cases[] = {
        {"the enclosing region", {2, 1}, region},
        {"the hole inside it", {1, 2}, hole},
        {"the rest of the map", {120, 30}, outside},
        {"the lone cell", {50, 50}, [](int x, int y) { return x == 50 && y == 50; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScrollTo(std::min(c.click.x(), 190), std::min(c.click.y(), 190));
        const QPoint inView(c.click.x() - State().ViewX, c.click.y() - State().ViewY);
        const auto before = std::make_unique<TextureGrid>(State().TMap);
        QTest::mouseClick(window->picTexture, Qt::LeftButton, {},
                          Centre(inView.x(), inView.y(), 32));
        ExpectPainted(*before, c.painted);
        EXPECT_EQ(window->picTexture->Point(inView.x() * 32 + 1, inView.y() * 32 + 1),
                  Packed(TileColor(3, 4)));
        QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(State().TMap, *before);
        // The view shows the tile again, as its strip has it (slot 0's empty strip, its colour).
        const TextureCell was = (*before)(c.click.x(), c.click.y());
        EXPECT_EQ(window->picTexture->Point(inView.x() * 32 + 1, inView.y() * 32 + 1),
                  window->picBlox[static_cast<std::size_t>(was.TSet)]->Point(1, 32 * was.TexY + 1));
    }
    EXPECT_FALSE(window->mnuEditUndo->isEnabled());
    // A fill on a cell that already holds the brush changes nothing and records nothing.
    State().TMap(7, 7) = kBrush;
    ScrollTo(0, 0);
    QTest::mouseClick(window->picTexture, Qt::LeftButton, {}, Centre(7, 7, 32));
    EXPECT_FALSE(window->mnuEditUndo->isEnabled());
}

TEST_F(ToolTest, RectangleDragPaintsExactlyTheRectangleAndUndoesInOneStep) {
    QTest::keyClick(window.get(), Qt::Key_R);
    EXPECT_EQ(window->Tool(), MapTool::Rectangle);
    const struct {
        const char* name;
        int level;
        QPoint view;
        QPoint from, to;  // cells in the view, pressed on and released over
        QRect cells;      // painted on the map
    } cases[] = {
        {"up and right at 1x", 3, {0, 0}, {2, 3}, {6, 1}, QRect(QPoint(2, 1), QPoint(6, 3))},
        {"one cell", 3, {30, 40}, {4, 4}, {4, 4}, QRect(34, 44, 1, 1)},
        {"past the map's edge at 2x",
         4,
         {195, 195},
         {1, 2},
         {9, 12},
         QRect(QPoint(196, 197), QPoint(199, 199))},
        {"left and down at 1/4x",
         1,
         {100, 0},
         {30, 2},
         {-5, 20},
         QRect(QPoint(95, 2), QPoint(130, 20))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        window->mnuViewLevel[static_cast<std::size_t>(c.level)]->trigger();
        ScrollTo(c.view.x(), c.view.y());
        const int p = CellPixels(c.level);
        const auto before = std::make_unique<TextureGrid>(State().TMap);
        QTest::mousePress(window->picTexture, Qt::LeftButton, {},
                          Centre(c.from.x(), c.from.y(), p));
        DragTo(window->picTexture, Centre((c.from.x() + c.to.x()) / 2, c.from.y(), p));
        DragTo(window->picTexture, Centre(c.to.x(), c.to.y(), p));
        EXPECT_EQ(State().TMap, *before);  // nothing is painted before the release...
        const QRect dragged(QPoint(std::min(c.from.x(), c.to.x()), std::min(c.from.y(), c.to.y())),
                            QPoint(std::max(c.from.x(), c.to.x()), std::max(c.from.y(), c.to.y())));
        EXPECT_EQ(window->cellOutline->Outlined(),  // ...but the rectangle is outlined
                  QRect(dragged.x() * p - 2, dragged.y() * p - 2, dragged.width() * p + 4,
                        dragged.height() * p + 4));
        QTest::mouseRelease(window->picTexture, Qt::LeftButton, {}, Centre(c.to.x(), c.to.y(), p));
        ExpectPainted(*before, [&](int x, int y) { return c.cells.contains(x, y); });
        const QPoint first(std::max(0, c.cells.left() - c.view.x()),
                           std::max(0, c.cells.top() - c.view.y()));
        EXPECT_EQ(window->picTexture->Point(first.x() * p, first.y() * p), Packed(TileColor(3, 4)));
        const auto painted = std::make_unique<TextureGrid>(State().TMap);
        window->mnuEditUndo->trigger();
        EXPECT_EQ(State().TMap, *before);
        window->mnuEditRedo->trigger();
        EXPECT_EQ(State().TMap, *painted);
    }

    // B: the brush again, painting the cells the pointer passes over, also those between two
    // pointer events.
    QTest::keyClick(window.get(), Qt::Key_B);
    EXPECT_EQ(window->Tool(), MapTool::Brush);
    window->mnuViewLevel[3]->trigger();
    ScrollTo(0, 100);
    const auto before = std::make_unique<TextureGrid>(State().TMap);
    QTest::mousePress(window->picTexture, Qt::LeftButton, {}, Centre(1, 1, 32));
    DragTo(window->picTexture, Centre(3, 1, 32));
    QTest::mouseRelease(window->picTexture, Qt::LeftButton, {}, Centre(3, 1, 32));
    ExpectPainted(*before, [](int x, int y) { return y == 101 && x >= 1 && x <= 3; });
}

}  // namespace
