// F1 to F7 with a picture the game cannot use as it is: a question first, the set loaded only
// on Yes.
#include "TextureMap/tests/WindowFixture.h"

#include <QTest>

namespace {

using namespace TextureMap;
using namespace TextureMap::Tests;

TEST_F(WindowTest, WrongSizeOrPlaceAsksAndLoadsOnlyOnYes) {
    // The F keys act as shortcuts of the window, and Qt delivers a shortcut to the active window,
    // so a key pressed before activation could do nothing.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    std::filesystem::create_directories(dir / "elsewhere");
    const struct {
        const char* folder;
        int width, height;
        QMessageBox::StandardButton reply;
        bool asks;
        QStringList says;  // parts of the question
        bool loads;
    } cases[] = {
        {"textures", 32, 256, QMessageBox::No, false, {}, true},
        {"textures", 200, 200, QMessageBox::No, true, {"200 x 200", "32 x 256"}, false},
        {"elsewhere",
         32,
         256,
         QMessageBox::No,
         true,
         {"not in the textures folder", "program directory"},
         false},
        {"elsewhere",
         200,
         200,
         QMessageBox::Yes,
         true,
         {"200 x 200", "32 x 256", "not in the textures folder"},
         true},
        {"textures", 32, 255, QMessageBox::Yes, true, {"32 x 255"}, true},
    };
    int slot = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.folder) + " " + std::to_string(c.width) + "x" +
                     std::to_string(c.height));
        const std::string file = std::string(c.folder) + "/pic" + std::to_string(slot) + ".bmp";
        // The picture is one plain colour with red 0x30 and blue 0x70. Point packs red into the
        // low byte, so the same colour reads back as 0x705030 below.
        const std::vector<std::uint32_t> pixels(std::size_t(c.width * c.height), 0x305070);
        ASSERT_TRUE(Testing::WriteBitmap(dir / file, c.width, c.height, pixels));
        Answer(Path(file));
        // Messages are cleared for each case, but asked keeps growing, which is why the file
        // dialogs are counted as slot + 1 and the messages as 0 or 1.
        shown.clear();
        reply = c.reply;
        QTest::keyClick(window.get(), Qt::Key(Qt::Key_F1 + slot));
        ASSERT_EQ(asked.size(), std::size_t(slot + 1));
        EXPECT_EQ(asked.back().title, QStringLiteral("Select a texture set for Slot %1").arg(slot));
        ASSERT_EQ(shown.size(), c.asks ? 1u : 0u);
        if (c.asks) {
            EXPECT_EQ(shown[0].icon, QMessageBox::Question);
            EXPECT_EQ(shown[0].title, "Confirm");
            for (const QString& part : c.says)
                EXPECT_TRUE(shown[0].text.contains(part)) << part.toStdString();
            // The place is mentioned just when it is wrong: a picture of 200 x 200 inside textures
            // gets the size complaint alone.
            EXPECT_EQ(shown[0].text.contains("textures folder"),
                      std::string(c.folder) != "textures");
            EXPECT_TRUE(shown[0].text.endsWith("Load it as a texture set all the same?"));
        }
        // Each case fills a slot of its own, so a refused picture must leave its slot without a
        // name and without the colour, whatever the earlier cases loaded.
        const auto index = static_cast<std::size_t>(slot);
        EXPECT_EQ(State().TSetName[index], c.loads ? "pic" + std::to_string(slot) + ".bmp" : "");
        EXPECT_EQ(window->picBlox[index]->Point(1, 1) == 0x705030, c.loads);
        ++slot;
    }
}

}  // namespace
