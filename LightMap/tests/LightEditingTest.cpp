// Editing the lights as a designer does: every change undone and redone, the title saying
// what is not saved, closing asking only then; and the preview showing the lit terrain.

#include "LightMap/tests/LMapGenWindowFixture.h"

#include "LightMap/Window/LitTerrain.h"

#include "Formats/TextureMapFile.h"

#include <QTest>

namespace LightMap::Tests {

namespace {

class LightEditing : public LMapGenWindow {
protected:
    std::vector<std::tuple<int, int, int, int>> Places() const {
        std::vector<std::tuple<int, int, int, int>> places;
        for (const LightSource& light : window.Lights()) {
            places.emplace_back(light.X, light.Y, light.Range, light.Enabled ? 1 : 0);
        }
        return places;
    }
    void ImportHeights(char level) {
        std::string bytes(40000, level);
        for (int x = 80; x < 120; ++x) {
            for (int y = 0; y < 200; ++y) bytes[Formats::CellIndex(x, y)] = 'A' + 20;
        }
        Testing::WriteBytes(dir / "ridge.hmp", bytes);
        Choose(dir / "ridge.hmp");
        window.mnuFileImportHMap->trigger();
        messages.clear();
    }
};

TEST_F(LightEditing, EveryChangeIsUndoneAndRedoneInTurn) {
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    std::vector<std::vector<std::tuple<int, int, int, int>>> seen{Places()};
    window.cmdNew->click();
    seen.push_back(Places());
    window.cmbSrcX->setCurrentIndex(30);
    seen.push_back(Places());
    window.cmbRange->setCurrentIndex(90);
    seen.push_back(Places());
    // A drag of many steps is one change.
    QTest::mousePress(window.picLMap, Qt::LeftButton, Qt::NoModifier, QPoint(60, 1));
    for (int step = 1; step <= 10; ++step) {
        QTest::mouseMove(window.picLMap, QPoint(60 + 10 * step, 1 + 10 * step));
    }
    QTest::mouseRelease(window.picLMap, Qt::LeftButton, Qt::NoModifier, QPoint(160, 101));
    seen.push_back(Places());
    QTest::mouseClick(window.picLMap, Qt::LeftButton, Qt::ControlModifier, QPoint(301, 301));
    seen.push_back(Places());
    window.cmdDelete->click();
    seen.push_back(Places());
    ASSERT_EQ(std::get<0>(seen[4][0]), 80);

    for (std::size_t i = seen.size() - 1; i > 0; --i) {
        SCOPED_TRACE(i);
        QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(Places(), seen[i - 1]);
    }
    EXPECT_FALSE(window.mnuEditUndo->isEnabled());
    QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier);  // nothing left: nothing
    EXPECT_EQ(Places(), seen[0]);
    for (std::size_t i = 1; i < seen.size(); ++i) {
        SCOPED_TRACE(i);
        QTest::keyClick(&window, Qt::Key_Y, Qt::ControlModifier);
        EXPECT_EQ(Places(), seen[i]);
    }
    EXPECT_FALSE(window.mnuEditRedo->isEnabled());
    // A change after an undo drops what was undone.
    window.mnuEditUndo->trigger();
    window.cmbSrcY->setCurrentIndex(7);
    EXPECT_FALSE(window.mnuEditRedo->isEnabled());
}

TEST_F(LightEditing, KeepsTheLastFiftySteps) {
    window.cmdNew->click();
    for (int x = 1; x <= 80; ++x) window.cmbSrcX->setCurrentIndex(x);
    int undone = 0;
    while (window.mnuEditUndo->isEnabled()) {
        window.mnuEditUndo->trigger();
        ++undone;
    }
    EXPECT_EQ(undone, 50);
    EXPECT_EQ(window.Lights()[0].X, 30);
}

TEST_F(LightEditing, TheTitleShowsUnsavedChangesAndClosingThenAsks) {
    window.show();
    EXPECT_EQ(window.windowTitle(), "Brassvolt: Light Map Generator");
    window.cmdNew->click();
    EXPECT_EQ(window.windowTitle(), "Brassvolt: Light Map Generator - unsaved changes");
    window.mnuEditUndo->trigger();
    EXPECT_EQ(window.windowTitle(), "Brassvolt: Light Map Generator");
    window.mnuEditRedo->trigger();
    EXPECT_TRUE(window.HasUnsavedChanges());

    answer = QMessageBox::No;
    window.close();
    ASSERT_EQ(messages.size(), 1U);
    EXPECT_TRUE(messages[0].text.contains("changes that are not saved"))
        << messages[0].text.toStdString();
    EXPECT_TRUE(window.isVisible());
    window.mnuFileQuit->trigger();
    EXPECT_EQ(messages.size(), 2U);
    EXPECT_TRUE(window.isVisible());

    // Saved, the title is plain again and the close box closes at once.
    answer = QMessageBox::Ok;
    Choose(dir / "LIGHTS.json");
    window.mnuFileSaveLights->trigger();
    EXPECT_EQ(window.windowTitle(), "Brassvolt: Light Map Generator");
    messages.clear();
    window.close();
    EXPECT_TRUE(messages.empty());
    EXPECT_FALSE(window.isVisible());
}

TEST_F(LightEditing, ThePreviewShowsTheLitTerrainAndTheTexturesOnceOpened) {
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ImportHeights('A');
    // Before anything is lit: the heights in grey, as ever.
    EXPECT_EQ(window.picLMap->Shown(), window.picLMap->Image());
    QTest::mouseClick(window.picLMap, Qt::LeftButton, Qt::ControlModifier, QPoint(201, 201));
    const QImage relief = ReliefPicture(window.Engine().HMap);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return window.picLMap->Shown() == LitTerrain(window.picLMap->Image(), relief); },
        5000));
    // The ridge's sunlit and shaded flanks differ away from the light, where only the least
    // light shows the ground; flat ground far from it is the same grey everywhere.
    const QImage shown = window.picLMap->Shown();
    EXPECT_NE(shown.pixel(159, 20), shown.pixel(241, 20));
    EXPECT_EQ(shown.pixel(20, 20), shown.pixel(20, 380));
    EXPECT_GT(qRed(shown.pixel(20, 20)), 0);
    // Lit by the white light, the ground is brighter than unlit.
    EXPECT_GT(qRed(shown.pixel(201, 201)), qRed(shown.pixel(201, 20)));

    // A texture map puts each cell's tile under the light.
    QImage set(32, 256, QImage::Format_RGB32);
    set.fill(QColor(0, 200, 0));
    ASSERT_TRUE(set.save(ToQString(dir / "green.bmp"), "BMP"));
    Formats::TextureMap map;
    map.names[0] = "green.bmp";
    ASSERT_TRUE(Formats::WriteTextureMap(dir / "level.tmp", map).ok());
    Choose(dir / "level.tmp");
    window.mnuFileOpenTextureMap->trigger();
    EXPECT_TRUE(messages.empty());
    const QImage textured = window.picLMap->Shown();
    EXPECT_EQ(qRed(textured.pixel(201, 201)), 0);
    // Half lit (20 levels down of a range of 40) against the least light far from it.
    EXPECT_EQ(qGreen(textured.pixel(201, 201)), 200 * 127 / 255);
    EXPECT_EQ(qGreen(textured.pixel(20, 20)), 200 * kLeastLight / 255);
    EXPECT_EQ(qBlue(textured.pixel(20, 20)), 0);
}

}  // namespace
}  // namespace LightMap::Tests
