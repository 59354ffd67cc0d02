// The preview as the designer uses it: lights marked on the map, placed by clicking and
// dragging, their range set with the wheel, real mouse events on the real window.

#include "LightMap/tests/LMapGenWindowFixture.h"

#include "Formats/PackedRgb.h"

#include <QTest>
#include <QWheelEvent>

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
                          QPoint(0, angle), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                          false);
        QApplication::sendEvent(window.picLMap, &wheel);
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
        // The dot shows in the start colour, the picture under it stays black.
        EXPECT_EQ(Seen(expected[i].centre.x(), expected[i].centre.y()), expected[i].colour);
        EXPECT_EQ(window.picLMap->Point(expected[i].centre.x(), expected[i].centre.y()), 0);
    }
    // The range circle: light 1's on its rim to the right; the selected light's stands out in
    // white, and so does the ring round its dot.
    EXPECT_GT(Seen(40 + 40, 60).red(), 100);
    EXPECT_EQ(Seen(40 + 40, 60).green(), 0);
    EXPECT_EQ(Seen(300, 200 - 25), QColor(Qt::white));
    EXPECT_EQ(Seen(300 + 5, 200), QColor(Qt::white));
    EXPECT_NE(Seen(40 + 5, 60), QColor(Qt::white));
    EXPECT_EQ(Seen(250, 250), QColor(Qt::black));
}

TEST_F(LMapGenPreview, AClickAwayFromEveryLightPutsTheSelectedLightThere) {
    AddLight(100, 100, 10, 30, Qt::red, Qt::black);
    AddLight(10, 10, 10, 30, Qt::green, Qt::black);  // selected
    const struct {
        QPoint click;
        int x, y;
    } clicks[] = {  // (QTest takes a click at 0,0 for one at the middle)
        {{81, 121}, 40, 60}, {{1, 0}, 0, 0}, {{399, 398}, 199, 199}, {{250, 3}, 125, 1}};
    for (const auto& c : clicks) {
        SCOPED_TRACE(testing::Message() << c.click.x() << "," << c.click.y());
        QTest::mouseClick(window.picLMap, Qt::LeftButton, Qt::NoModifier, c.click);
        ExpectPlace(Of(2), c.x, c.y, 30);
        ExpectPlace(Lists(), c.x, c.y, 30);
        EXPECT_EQ(window.cmbSrcX->currentText(), QString::number(c.x));
        EXPECT_EQ(window.picLMap->Markers()[1].centre, QPoint(2 * c.x, 2 * c.y));
        ExpectPlace(Of(1), 100, 100, 30);
    }
    // With no light left nothing moves.
    window.cmdDelete->click();
    window.cmdDelete->click();
    QTest::mouseClick(window.picLMap, Qt::LeftButton, Qt::NoModifier, QPoint(300, 300));
    ExpectPlace(Of(1), 100, 100, 30);
    ExpectPlace(Of(2), 125, 1, 30);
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
        int light;       // whose range the wheel is over, 0 for none
        int range1, range2;
    } turns[] = {
        {{100, 100}, 120, 1, 65, 995},   // one notch away: 5 more, and light 1 is selected
        {{101, 99}, -360, 1, 50, 995},   // three notches back
        {{100, 100}, 60, 1, 50, 995},    // half a notch: nothing yet
        {{100, 100}, 60, 1, 55, 995},    // the other half
        {{300, 300}, 240, 2, 55, 999},   // light 2: capped at the list's last value
        {{200, 300}, 120, 2, 55, 999},   // over no dot: nothing changes, nothing is picked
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

}  // namespace
}  // namespace LightMap::Tests
