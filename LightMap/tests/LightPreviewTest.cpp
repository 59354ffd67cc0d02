// The preview as the designer uses it: lights marked on the map, placed by clicking and
// dragging, their range set with the wheel, real mouse events on the real window.

#include "LightMap/tests/LMapGenWindowFixture.h"

#include "LightMap/Command/PreviewPicture.h"

#include "Formats/LightMapFile.h"
#include "Formats/PackedRgb.h"

#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>
#include <QWheelEvent>

#include <cmath>
#include <functional>
#include <map>
#include <tuple>

namespace LightMap::Tests {

namespace {

class LMapGenPreview : public LMapGenWindow {
protected:
    void SetUp() override {
        LMapGenWindow::SetUp();
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    // What the designer sees on the preview: the picture with the markers over it.
    QColor Seen(int px, int py) const {
        return window.picLMap->grab().toImage().pixelColor(px, py);
    }

    void Wheel(QPoint at, int angle) {
        QWheelEvent wheel(QPointF(at), QPointF(window.picLMap->mapToGlobal(at)), QPoint(),
                          QPoint(0, angle), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(window.picLMap, &wheel);
    }

    // The lighting of the window's lights as a version 1 compile would draw it.
    QImage LitByTheLights() {
        LightingEngine reference;
        reference.HMap = window.Engine().HMap;
        const std::int32_t ambient = window.AmbientColour();
        reference.ComputeLightMap(CompileVersion::V1,
                                  {static_cast<std::uint8_t>(Formats::GetRGB(ambient, 1)),
                                   static_cast<std::uint8_t>(Formats::GetRGB(ambient, 2)),
                                   static_cast<std::uint8_t>(Formats::GetRGB(ambient, 3))},
                                  window.Lights());
        return PreviewPicture(reference.QuadCells());
    }
    // Waits, taking events, until the preview shows the lights' lighting; false after 5 s
    // (the live preview takes well under 100 ms; the margin is for loaded test machines).
    bool ShowsTheLights() {
        const QImage expected = LitByTheLights();
        return QTest::qWaitFor([&] { return window.picLMap->Image() == expected; }, 5000);
    }

    // Hills, so that the direction of the ground matters to every light.
    void ImportHills() {
        std::string bytes(40000, 'A');
        for (int x = 0; x < 200; ++x) {
            for (int y = 0; y < 200; ++y) {
                bytes[Formats::CellIndex(x, y)] = static_cast<char>('A' + (x * 7 + y * 3) % 27);
            }
        }
        Testing::WriteBytes(dir / "hills.hmp", bytes);
        Choose(dir / "hills.hmp");
        window.mnuFileImportHMap->trigger();
        messages.clear();
        fileDialogs.clear();
    }

    // Drags the selected light's dot to `to`, as the designer does: press on it, move, let go.
    void DragSelectedTo(QPoint to) {
        QPoint from;
        for (const LightMarker& marker : window.picLMap->Markers()) {
            if (marker.selected) from = marker.centre;
        }
        QTest::mousePress(window.picLMap, Qt::LeftButton, Qt::NoModifier, from);
        QTest::mouseMove(window.picLMap, to);
        QTest::mouseRelease(window.picLMap, Qt::LeftButton, Qt::NoModifier, to);
    }

    struct Place {
        int x, y, range;
    };
    Place Of(int number) const {
        const LightSource& light = window.Lights()[static_cast<std::size_t>(number - 1)];
        return {light.X, light.Y, light.Range};
    }
    Place Lists() const {
        return {window.cmbSrcX->currentIndex(), window.cmbSrcY->currentIndex(),
                window.cmbRange->currentIndex()};
    }
};

void ExpectPlace(const auto& place, int x, int y, int range) {
    EXPECT_EQ(place.x, x);
    EXPECT_EQ(place.y, y);
    EXPECT_EQ(place.range, range);
}

TEST_F(LMapGenPreview, MarksEveryLightInItsStartColourOverThePictureNotInIt) {
    AddLight(20, 30, 10, 40, Qt::red, Qt::black);
    AddLight(150, 100, 10, 25, Qt::green, Qt::black);
    AddLight(60, 170, 10, 0, Qt::blue, Qt::black);
    window.cmbLight->setCurrentIndex(1);  // light 2
    window.cmdNew->click();               // light 4, then deleted: no marker
    window.cmdDelete->click();
    window.cmbLight->setCurrentIndex(1);

    const auto& markers = window.picLMap->Markers();
    ASSERT_EQ(markers.size(), 3U);
    const struct {
        int number;
        QPoint centre;
        int range;
        QColor colour;
        bool selected;
    } expected[] = {{1, {40, 60}, 40, Qt::red, false},
                    {2, {300, 200}, 25, Qt::green, true},
                    {3, {120, 340}, 0, Qt::blue, false}};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(markers[i].number, expected[i].number);
        EXPECT_EQ(markers[i].centre, expected[i].centre);
        EXPECT_EQ(markers[i].range, expected[i].range);
        EXPECT_EQ(markers[i].colour, expected[i].colour);
        EXPECT_EQ(markers[i].selected, expected[i].selected);
        // The dot shows in the start colour, the picture under it stays black; light 3 lights
        // no ground (range 0), so its dot is a hollow ring in its colour.
        const QColor centre = expected[i].range > 0 ? expected[i].colour : QColor(Qt::black);
        EXPECT_EQ(Seen(expected[i].centre.x(), expected[i].centre.y()), centre);
        EXPECT_EQ(window.picLMap->Point(expected[i].centre.x(), expected[i].centre.y()), 0);
        EXPECT_EQ(markers[i].reachesGround, expected[i].range > 0);
    }
    EXPECT_GT(Seen(120 + 4, 340).blue(), 100);
    // The circles are where the range reaches the flat ground 10 levels below each light:
    // sqrt(40^2 - 10^2) = 38.7 to the right of light 1, sqrt(25^2 - 10^2) = 22.9 above the
    // selected light, whose circle stands out in white, as does the ring round its dot.
    EXPECT_NEAR(markers[0].groundRadius, 38.73, 0.01);
    EXPECT_NEAR(markers[1].groundRadius, 22.91, 0.01);
    EXPECT_GT(Seen(40 + 39, 60).red(), 100);
    EXPECT_EQ(Seen(40 + 39, 60).green(), 0);
    EXPECT_EQ(Seen(40 + 40, 60), QColor(Qt::black));
    EXPECT_EQ(Seen(300, 200 - 23), QColor(Qt::white));
    EXPECT_EQ(Seen(300 + 5, 200), QColor(Qt::white));
    EXPECT_NE(Seen(40 + 5, 60), QColor(Qt::white));
    EXPECT_EQ(Seen(250, 250), QColor(Qt::black));
}

TEST_F(LMapGenPreview, AClickSelectsTheLightUnderThePointerAndMovesNothing) {
    AddLight(100, 100, 10, 30, Qt::red, Qt::black);
    AddLight(10, 10, 10, 30, Qt::green, Qt::black);  // selected
    const struct {
        QPoint click;
        const char* selected;
    } clicks[] = {{{201, 199}, "Light 1"},  // a pixel off light 1's centre
                  {{300, 300}, "Light 1"},  // on no light: the selection stays
                  {{21, 22}, "Light 2"},
                  {{250, 3}, "Light 2"}};
    for (const auto& c : clicks) {
        SCOPED_TRACE(testing::Message() << c.click.x() << "," << c.click.y());
        QTest::mouseClick(window.picLMap, Qt::LeftButton, Qt::NoModifier, c.click);
        EXPECT_EQ(window.cmbLight->currentText(), c.selected);
        ExpectPlace(Of(1), 100, 100, 30);
        ExpectPlace(Of(2), 10, 10, 30);
    }
    // A press that moves a pixel or two is still a click.
    QTest::mousePress(window.picLMap, Qt::LeftButton, Qt::NoModifier, QPoint(200, 200));
    QTest::mouseMove(window.picLMap, QPoint(201, 201));
    QTest::mouseRelease(window.picLMap, Qt::LeftButton, Qt::NoModifier, QPoint(201, 201));
    ExpectPlace(Of(1), 100, 100, 30);
    // Delete on the focused preview removes the selected light.
    EXPECT_EQ(window.cmbLight->currentText(), "Light 1");
    QTest::keyClick(window.picLMap, Qt::Key_Delete);
    EXPECT_FALSE(window.Lights()[0].Enabled);
    EXPECT_TRUE(window.Lights()[1].Enabled);
    EXPECT_EQ(window.picLMap->Markers().size(), 1U);
}

TEST_F(LMapGenPreview, ACtrlClickAddsAVisibleLightOverTheGroundThere) {
    ImportHills();
    AddLight(10, 10, 10, 30, Qt::green, Qt::black);
    QTest::mouseClick(window.picLMap, Qt::LeftButton, Qt::ControlModifier, QPoint(241, 161));
    ASSERT_EQ(window.LightCount(), 2);
    const LightSource& added = window.Lights()[1];
    const int ground = static_cast<int>(window.Engine().HMap.At(120, 80));
    EXPECT_EQ(added.X, 120);
    EXPECT_EQ(added.Y, 80);
    EXPECT_EQ(added.Z, ground + 20);
    EXPECT_EQ(added.Range, 40);
    EXPECT_EQ(std::tuple(added.StartR, added.StartG, added.StartB), std::tuple(255, 255, 255));
    EXPECT_EQ(std::tuple(added.EndR, added.EndG, added.EndB), std::tuple(0, 0, 0));
    EXPECT_EQ(window.cmbLight->currentText(), "Light 2");
    ExpectPlace(Lists(), 120, 80, 40);
    // It lights the ground at once, as far as its circle shows.
    ASSERT_TRUE(ShowsTheLights());
    EXPECT_GT(window.picLMap->Point(240, 160), 0);
    EXPECT_NEAR(window.picLMap->Markers()[1].groundRadius, std::sqrt(40.0 * 40.0 - 20.0 * 20.0),
                0.01);
    // New keeps its own values: the lists' and the swatches'.
    window.cmdNew->click();
    ExpectPlace(Of(3), 120, 80, 40);
}

TEST_F(LMapGenPreview, DraggingALightsDotPicksItAndMovesIt) {
    AddLight(20, 20, 10, 30, Qt::red, Qt::black);
    AddLight(100, 100, 10, 30, Qt::green, Qt::black);  // selected
    // Pressed a pixel off its centre, the light keeps that offset under the pointer.
    QTest::mousePress(window.picLMap, Qt::LeftButton, Qt::NoModifier, QPoint(41, 40));
    EXPECT_EQ(window.cmbLight->currentText(), "Light 1");
    ExpectPlace(Of(1), 20, 20, 30);
    QTest::mouseMove(window.picLMap, QPoint(81, 100));
    ExpectPlace(Of(1), 40, 50, 30);
    QTest::mouseMove(window.picLMap, QPoint(141, 160));
    ExpectPlace(Of(1), 70, 80, 30);
    ExpectPlace(Lists(), 70, 80, 30);
    // Past the edge the light stops at the last cell.
    QTest::mouseMove(window.picLMap, QPoint(500, -20));
    ExpectPlace(Of(1), 199, 0, 30);
    QTest::mouseRelease(window.picLMap, Qt::LeftButton, Qt::NoModifier, QPoint(500, -20));
    // Once released, moving the mouse moves nothing.
    QTest::mouseMove(window.picLMap, QPoint(200, 200));
    ExpectPlace(Of(1), 199, 0, 30);
    ExpectPlace(Of(2), 100, 100, 30);
    EXPECT_EQ(window.picLMap->Markers()[0].centre, QPoint(398, 0));
}

TEST_F(LMapGenPreview, TheWheelOverALightsDotStepsItsRange) {
    AddLight(50, 50, 10, 60, Qt::red, Qt::black);
    AddLight(150, 150, 10, 995, Qt::green, Qt::black);  // selected
    const struct {
        QPoint at;
        int angle;
        int light;  // whose range the wheel is over, 0 for none
        int range1, range2;
    } turns[] = {
        {{100, 100}, 120, 1, 65, 995},  // one notch away: 5 more, and light 1 is selected
        {{101, 99}, -360, 1, 50, 995},  // three notches back
        {{100, 100}, 60, 1, 50, 995},   // half a notch: nothing yet
        {{100, 100}, 60, 1, 55, 995},   // the other half
        {{300, 300}, 240, 2, 55, 999},  // light 2: capped at the list's last value
        {{200, 300}, 120, 2, 55, 999},  // over no dot: nothing changes, nothing is picked
    };
    for (const auto& t : turns) {
        SCOPED_TRACE(testing::Message() << t.at.x() << "," << t.at.y() << " " << t.angle);
        Wheel(t.at, t.angle);
        EXPECT_EQ(Of(1).range, t.range1);
        EXPECT_EQ(Of(2).range, t.range2);
        EXPECT_EQ(window.cmbLight->currentText(), QStringLiteral("Light %1").arg(t.light));
        EXPECT_EQ(window.cmbRange->currentIndex(), t.light == 1 ? t.range1 : t.range2);
    }
    for (int i = 0; i < 250; ++i) Wheel({100, 100}, -120);
    EXPECT_EQ(Of(1).range, 0);
}

TEST_F(LMapGenPreview, ADragLightsThePreviewWhereTheLightNowStands) {
    ImportHills();
    AddLight(20, 20, 30, 60, Qt::red, Qt::black);
    ASSERT_TRUE(ShowsTheLights());
    EXPECT_GT(QColor(window.picLMap->Image().pixel(40, 40)).red(), 0);
    EXPECT_EQ(window.picLMap->Point(240, 160), 0);  // ambient black away from the light

    const QImage before = window.picLMap->Image();
    QElapsedTimer clock;
    clock.start();
    DragSelectedTo(QPoint(241, 161));
    EXPECT_EQ(window.cmbSrcX->currentText(), "120");
    EXPECT_EQ(window.cmbSrcY->currentText(), "80");
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.picLMap->Image() != before; }, 5000));
    const qint64 waited = clock.elapsed();
    // Well under 100 ms in a release build; sanitizers and a loaded machine take their share.
    EXPECT_LT(waited, 2000);
    RecordProperty("live_preview_ms", static_cast<int>(waited));
    EXPECT_EQ(window.picLMap->Image(), LitByTheLights());
    EXPECT_GT(QColor(window.picLMap->Image().pixel(240, 160)).red(), 0);
    EXPECT_EQ(window.picLMap->Point(40, 40), 0);  // nothing left where it stood
    EXPECT_EQ(window.LightLog(), nullptr);        // no compile ran
}

TEST_F(LMapGenPreview, EveryChangeOfTheLightsIsLitOnThePreview) {
    ImportHills();
    AddLight(50, 50, 20, 60, Qt::red, Qt::black);
    AddLight(140, 120, 20, 40, Qt::green, Qt::blue);
    ASSERT_TRUE(ShowsTheLights());
    auto type = [](QComboBox* list, const char* text) {
        list->setFocus();
        QTest::keyClick(list->lineEdit(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(list->lineEdit(), text);
        QTest::keyClick(list->lineEdit(), Qt::Key_Return);
    };
    struct Change {
        const char* name;
        std::function<void()> make;
        bool shows = true;  // false: the lighting stays what it was
    };
    const std::vector<Change> changes = {
        {"drag a light",
         [&] {
             QTest::mousePress(window.picLMap, Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
             for (int step = 1; step <= 20; ++step) {
                 QTest::mouseMove(window.picLMap, QPoint(100 + 5 * step, 100 + 3 * step));
             }
             QTest::mouseRelease(window.picLMap, Qt::LeftButton, Qt::NoModifier, QPoint(200, 160));
         }},
        {"wheel", [&] { Wheel(QPoint(280, 240), 3 * 120); }},
        {"type a range", [&] { type(window.cmbRange, "35"); }},
        {"type a height", [&] { type(window.cmbSrcZ, "60"); }},
        {"start colour",
         [&] {
             Pick(QColor(255, 255, 0));
             QTest::mouseClick(window.picSource, Qt::LeftButton);
         }},
        {"end colour",
         [&] {
             Pick(QColor(255, 0, 255));
             QTest::mouseClick(window.PicDest, Qt::LeftButton);
         }},
        {"ambient (F7)",
         [&] {
             Pick(QColor(20, 30, 40));
             QTest::keyClick(&window, Qt::Key_F7);
         }},
        // A new light copies the selected one's values: it lights what that one lights.
        {"new light", [&] { QTest::keyClick(window.cmdNew, Qt::Key_Space); }, false},
        {"delete the new light", [&] { window.cmdDelete->click(); }, false},
        {"delete light 2", [&] { window.cmdDelete->click(); }},
        {"pick another light, then move it",
         [&] {
             window.cmbLight->setCurrentIndex(0);
             DragSelectedTo(QPoint(31, 351));
         }},
    };
    QImage before = window.picLMap->Image();
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        change.make();
        ASSERT_TRUE(ShowsTheLights());
        EXPECT_EQ(window.picLMap->Image() != before, change.shows);
        before = window.picLMap->Image();
    }
    EXPECT_EQ(window.LightCount(), 3);
    EXPECT_EQ(window.Lights()[0].X, 15);
    EXPECT_EQ(window.Lights()[0].Y, 175);
    EXPECT_EQ(window.AmbientColour(), Formats::PackRGB(20, 30, 40));
    EXPECT_TRUE(fileDialogs.empty());
}

TEST_F(LMapGenPreview, TheLivePreviewWritesNoFileAndLeavesTheCompileAlone) {
    // Every folder a file could land in: the current one and the program directory.
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(ToQString(dir.Path())));
    const QDir programDir(QCoreApplication::applicationDirPath());
    auto listing = [](const QDir& folder) {
        std::map<QString, std::pair<qint64, QDateTime>> files;
        for (const QFileInfo& file : folder.entryInfoList(QDir::Files | QDir::Hidden)) {
            files[file.fileName()] = {file.size(), file.lastModified()};
        }
        return files;
    };
    const auto programFiles = listing(programDir);

    AddLight(50, 50, 20, 60, Qt::red, Qt::black);
    for (QPoint click : {QPoint(201, 201), QPoint(301, 101), QPoint(101, 301)}) {
        DragSelectedTo(click);
        ASSERT_TRUE(ShowsTheLights());
    }
    EXPECT_TRUE(listing(QDir(ToQString(dir.Path()))).empty());
    EXPECT_EQ(listing(programDir), programFiles);
    EXPECT_TRUE(fileDialogs.empty());
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(window.LightLog(), nullptr);
    QDir::setCurrent(previous);

    // The compile still asks for its file, shows its progress and writes what it lit.
    Choose(dir / "after.lmp");
    QTest::keyClick(&window, Qt::Key_F5);
    ASSERT_EQ(fileDialogs.size(), 1U);
    EXPECT_EQ(fileDialogs[0].title, "Save LightMap");
    ASSERT_NE(window.LightLog(), nullptr);
    EXPECT_TRUE(window.LightLog()->lblTask->text().startsWith("Complete, Time Elapsed : "));
    EXPECT_EQ(window.picLMap->Image(), LitByTheLights());
}

TEST_F(LMapGenPreview, VersionTwoDrawsTheCornersOfItsOwnCellsAndNothingLateCoversThem) {
    ImportHills();
    AddLight(60, 60, 30, 80, Qt::white, Qt::black);
    AddLight(130, 150, 25, 70, Qt::yellow, Qt::red);
    // Lighting requested just now is still on its way when the compile starts.
    DragSelectedTo(QPoint(281, 241));
    Choose(dir / "v2.lmp");
    QTest::keyClick(&window, Qt::Key_F6);
    ASSERT_EQ(messages.size(), 1U);
    EXPECT_EQ(messages[0].text, "Compilation successful");

    const QImage drawn = PreviewPicture(window.Engine().TriCells());
    EXPECT_EQ(window.picLMap->Image(), drawn);
    // Flat triangles light the hills otherwise than version 1's smoothed corners, so a late
    // live picture would show.
    ASSERT_NE(drawn, LitByTheLights());
    QTest::qWait(500);
    EXPECT_EQ(window.picLMap->Image(), drawn);

    // The picture is the file's: each corner k of cell (x, y) shows vertex k's line.
    std::vector<std::int32_t> colours;
    ASSERT_TRUE(Formats::ReadLightMap(dir / "v2.lmp", Formats::LightMapLayout::SixVertex, colours));
    for (auto [x, y] : {std::pair{60, 60}, {140, 120}, {70, 65}, {0, 0}, {199, 199}}) {
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(
                window.picLMap->Point(2 * x + k % 2, 2 * y + k / 2),
                colours[Formats::LightMapLineIndex(Formats::LightMapLayout::SixVertex, x, y, k)])
                << x << "," << y << " corner " << k;
        }
    }
    EXPECT_GT(window.picLMap->Point(120, 120), 0);
}

}  // namespace
}  // namespace LightMap::Tests
