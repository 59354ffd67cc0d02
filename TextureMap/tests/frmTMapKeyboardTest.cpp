// The editor without a mouse: the map and the strips take the focus by Tab; on the map the
// arrows move a cell cursor, the view scrolling to keep it in sight, and Space paints the
// chosen tile there; on a strip the arrows choose its tile or move to the next strip.
#include "TextureMap/tests/WindowFixture.h"

#include <QTest>

namespace TextureMap::Tests {
namespace {

void Press(QWidget* widget, Qt::Key key, int times = 1) {
    for (int i = 0; i < times; ++i) QTest::keyClick(widget, key);
}

TEST_F(WindowTest, TheStripsAndTheMapAreReachedByTab) {
    for (QWidget* control :
         {static_cast<QWidget*>(window->picTexture), static_cast<QWidget*>(window->picBlox[0])}) {
        EXPECT_EQ(control->focusPolicy() & Qt::TabFocus, Qt::TabFocus);
        EXPECT_FALSE(control->accessibleName().isEmpty());
    }
}

TEST_F(WindowTest, ArrowsOnAStripChooseItsTileAndMoveToTheNextStrip) {
    window->picBlox[2]->setFocus();
    Press(window->picBlox[2], Qt::Key_Down, 3);
    EXPECT_EQ(State().CurTSet, 2);
    EXPECT_EQ(State().CurTexY, 3);
    Press(window->picBlox[2], Qt::Key_Up);
    EXPECT_EQ(State().CurTexY, 2);
    Press(window->picBlox[2], Qt::Key_Down, 20);  // no further than the last tile
    EXPECT_EQ(State().CurTexY, 7);
    Press(window->picBlox[2], Qt::Key_Right);
    EXPECT_EQ(State().CurTSet, 3);
    EXPECT_EQ(State().CurTexY, 7);
    EXPECT_EQ(window->focusWidget(), window->picBlox[3]) << "the focus goes with the choice";
    for (int i = 0; i < 9; ++i) {  // no further than the first strip
        QTest::keyClick(window->focusWidget(), Qt::Key_Left);
    }
    EXPECT_EQ(State().CurTSet, 0);
    EXPECT_EQ(window->focusWidget(), window->picBlox[0]);
}

TEST_F(WindowTest, ArrowsMoveTheCellCursorAndSpacePaintsTheChosenTileThere) {
    LoadSet(4, "set5.bmp");
    window->picBlox[4]->setFocus();
    Press(window->picBlox[4], Qt::Key_Down, 5);
    window->picTexture->setFocus();
    Press(window->picTexture, Qt::Key_Right, 3);
    Press(window->picTexture, Qt::Key_Down, 2);
    Press(window->picTexture, Qt::Key_Space);
    EXPECT_EQ(State().TMap(3, 2), (TextureCell{4, 5}));
    EXPECT_EQ(State().TMap(2, 2), (TextureCell{0, 0}));
    EXPECT_EQ(window->picTexture->Point(3 * 32 + 16, 2 * 32 + 16), Packed(TileColor(4, 5)));
    // Past the view's right edge the view follows: the cursor's cell stays in sight.
    Press(window->picTexture, Qt::Key_Right, 20);
    EXPECT_EQ(State().ViewX, 23 - window->VisibleCells() + 1);
    Press(window->picTexture, Qt::Key_Space);
    EXPECT_EQ(State().TMap(23, 2), (TextureCell{4, 5}));
    // The map's edges hold the cursor.
    Press(window->picTexture, Qt::Key_Up, 10);
    Press(window->picTexture, Qt::Key_Left, 300);
    EXPECT_EQ(State().ViewX, 0);
    Press(window->picTexture, Qt::Key_Space);
    EXPECT_EQ(State().TMap(0, 0), (TextureCell{4, 5}));
}

}  // namespace
}  // namespace TextureMap::Tests
