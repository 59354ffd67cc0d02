// The tunnel backdrop on the model: its geometry, the drawn range, the travel, the roll and
// its retargeting, and what one frame asks of the device.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <deque>

#include "Platform/Display/RecordingDevice.h"
#include "Game/Graphics/TunnelFlight.h"
#include "Game/Graphics/TunnelSegments.h"
#include "Game/Graphics/clsFrontEnd3D.h"
#include "Game/Graphics/clsGraphics.h"

namespace {

using namespace Game::Graphics;

// Segments are 4 units long and lie end to end, so segment 7 spans z 28 to 32. Its wall has 32
// vertices, four for each strip.
TEST(TunnelSegments, FiveThousandSegmentsOfEightStripsAlongZ) {
    const auto segments = BuildTunnelSegments();
    ASSERT_EQ(segments.size(), 5000u);
    const TunnelSegment& s = segments[7];
    EXPECT_EQ(s.startCentre, (Platform::Display::Vector3{0, 0, 28}));
    EXPECT_EQ(s.endCentre, (Platform::Display::Vector3{0, 0, 32}));
    EXPECT_EQ(s.centreChangeX, 0.0f);
    // Strip 2 joins bottom right (2.5, -1) to right (3.5, 0).
    struct Case {
        int vertex;
        float x, y, z, tu, tv;
    };
    // Vertex index is strip * 4 + k. k = 0 and 1 are the strip's first corner at the near and far
    // end, 2 and 3 its second corner. tu runs along the tunnel and tv across the strip, so vertex
    // 11 = 2 * 4 + 3 is the second corner at the far end, with tu and tv both 1.
    const Case cases[] = {{8, 2.5f, -1, 28, 0, 0},  {9, 2.5f, -1, 32, 1, 0},
                          {10, 3.5f, 0, 28, 0, 1},  {11, 3.5f, 0, 32, 1, 1},
                          {0, 0, -1.5f, 28, 0, 0},     // strip 0: bottom ...
                          {2, -2.5f, -1, 28, 0, 1},    // ... to bottom left
                          {31, -2.5f, -1, 32, 1, 1}};  // strip 7 ends at bottom left
    for (const Case& c : cases) {
        const Platform::Display::LVertex& v = s.wall[static_cast<std::size_t>(c.vertex)];
        EXPECT_EQ(v.x, c.x) << c.vertex;
        EXPECT_EQ(v.y, c.y) << c.vertex;
        EXPECT_EQ(v.z, c.z) << c.vertex;
        EXPECT_EQ(v.tu, c.tu) << c.vertex;
        EXPECT_EQ(v.tv, c.tv) << c.vertex;
        EXPECT_EQ(v.color, 0xFFFFFFFFu);
        EXPECT_EQ(v.specular, 1u);
    }
}

TEST(TunnelFlight, DrawnRangeFromTheTravel) {
    struct Case {
        float travel;
        int first, last;
    };
    // The rows fit n = whole part of -travel / 4, drawn from n - 1 to n + 4 and held inside the
    // tunnel. For -101, n is 25, giving 24 to 29. At 0 there is no segment behind, so five are
    // drawn instead of six. At -30000 the range is held at the last six, 4994 to 4999.
    const Case cases[] = {{0, 0, 4},           {-101, 24, 29},       {-6, 0, 5},
                          {-8, 1, 6},          {-19960, 4989, 4994}, {-19968, 4991, 4996},
                          {-30000, 4994, 4999}};
    for (const Case& c : cases) {
        TunnelFlight flight;
        // A source fixed at 0.99 makes the wait before a new roll target 2980 ms, so no retarget
        // disturbs the short runs.
        flight.SetRandomSource([] { return 0.99f; });
        flight.travel = c.travel;
        flight.Advance(0);
        EXPECT_EQ(flight.firstSegment, c.first) << c.travel;
        EXPECT_EQ(flight.lastSegment, c.last) << c.travel;
    }
}

TEST(TunnelFlight, TravelsTwentyUnitsInTwoSecondsThenStopsAtTheEnd) {
    TunnelFlight flight;
    flight.SetRandomSource([] { return 0.99f; });
    // Travel is 10 units a second towards negative z. 125 steps of 16 ms end exactly at 2000, so
    // the call after the loop has no time left to add. The tolerance covers the rounding summed
    // over the steps.
    for (std::int32_t t = 16; t <= 2000; t += 16) flight.Advance(t);
    flight.Advance(2000);
    EXPECT_NEAR(flight.travel, -20.0f, 1e-3f);

    // A long absence (a level played for an hour) ends at the stop, not past the tunnel.
    flight.Advance(2000 + 3600 * 1000);
    // An hour would be 36000 units. The stop at 19968 is 4992 segments of 4 units, which leaves
    // the drawn range 4991 to 4996 inside the 5000.
    EXPECT_EQ(flight.travel, -19968.0f);
    // The range follows the travel as it was before a call's own step, so it takes one more call
    // to show the stop.
    flight.Advance(2000 + 3600 * 1000 + 16);
    EXPECT_EQ(flight.lastSegment, 4996);
    const float stopped = flight.travel;
    flight.Advance(2000 + 3600 * 1000 + 5000);
    EXPECT_EQ(flight.travel, stopped);
    EXPECT_EQ(flight.firstSegment, 4991);
}

// Each Advance turns the roll by half a degree whatever time has passed, as long as the angle has
// not gone beyond the target. An angle equal to the target still steps, 30 to 30.5, and then
// rests. Stepping up from 360 gives 0, and stepping down from 0 gives 360.
TEST(TunnelFlight, RollStepsTowardsTheTargetAndWraps) {
    struct Case {
        bool up;
        float angle, target, after;
    };
    const Case cases[] = {{true, 10, 30, 10.5f},    {true, 30, 30, 30.5f},
                          {true, 30.5f, 30, 30.5f}, {true, 359.5f, 30, 359.5f},
                          {true, 360, 400, 0},      {false, 10, -20, 9.5f},
                          {false, 0, -20, 360},     {false, -20.5f, -20, -20.5f}};
    for (const Case& c : cases) {
        TunnelFlight flight;
        flight.SetRandomSource([] { return 0.99f; });  // no retarget before 2980 ms
        flight.rollingUp = c.up;
        flight.rollAngle = c.angle;
        flight.rollTarget = c.target;
        flight.Advance(100);
        EXPECT_EQ(flight.rollAngle, c.after) << c.angle << " to " << c.target;
    }
}

TEST(TunnelFlight, RetargetsEveryOneToThreeSecondsWithinFortyDegrees) {
    // r decides the wait, then the direction, then the size.
    struct Case {
        float wait, direction, size;
        std::int32_t t;
        bool retargets, up;
        float target;
    };
    // The wait is 1000 + 2000 * r ms: 0.99 gives 2980, so 2979 is too early. The roll goes up when
    // the whole part of 100 * r is above 50, so 0.505 goes down and 0.515 up. The size is 40 * r,
    // negative when rolling down: 0.25 gives -10.
    const Case cases[] = {{0.0f, 0.9f, 0.5f, 999, false, false, 0},
                          {0.0f, 0.9f, 0.5f, 1000, true, true, 20},
                          {0.99f, 0.9f, 0.5f, 2979, false, false, 0},
                          {0.99f, 0.505f, 0.25f, 2980, true, false, -10},  // whole part 50
                          {0.5f, 0.515f, 1.0f, 2000, true, true, 40}};
    for (const Case& c : cases) {
        std::deque<float> draws{c.wait, c.direction, c.size};
        TunnelFlight flight;
        // The drawn value goes back to the end of the queue, so front() has a value however often
        // the source is asked.
        flight.SetRandomSource([&draws] {
            const float r = draws.front();
            draws.pop_front();
            draws.push_back(r);
            return r;
        });
        flight.Advance(c.t);
        EXPECT_EQ(flight.lastRetarget, c.retargets ? c.t : 0) << c.t;
        EXPECT_EQ(flight.rollingUp, c.up) << c.t;
        EXPECT_FLOAT_EQ(flight.rollTarget, c.target) << c.t;
    }
    // The clock-seeded source keeps every target inside -40..40 with the sign of the roll.
    TunnelFlight flight;
    // Steps of 3000 ms are no shorter than the longest wait. A target of 0 is left out of the sign
    // check because it fits either direction.
    for (std::int32_t t = 0; t < 600000; t += 3000) {
        flight.Advance(t);
        EXPECT_LE(std::abs(flight.rollTarget), 40.0f);
        if (flight.rollTarget != 0) {
            EXPECT_EQ(flight.rollingUp, flight.rollTarget > 0);
        }
    }
}

TEST(TunnelRender, FogOnceThenCameraWorldAndTheDrawnStrips) {
    Game::Graphics::clsGraphics graphics;
    clsFrontEnd3D tunnel(graphics);
    // The geometry without a texture: INIT's texture needs a real device.
    EXPECT_FALSE(tunnel.INIT());
    ASSERT_EQ(tunnel.Segments().size(), 5000u);
    tunnel.Flight().SetRandomSource([] { return 0.99f; });
    // With the last tick at 0, the frame at 0 has no elapsed time and the one at 2000 has exactly
    // two seconds, or 20 units.
    tunnel.Flight().lastTick = 0;
    Platform::Display::RecordingDevice device;
    tunnel.Render(device, 0);
    EXPECT_TRUE(tunnel.StatesSet());
    const auto& calls = device.Calls();
    // The first seven calls set states once; the view (2) and world (1) transforms follow and are
    // set for each frame. States 36 and 37 receive the bit pattern of a float in an integer, hence
    // bit_cast.
    const std::vector<std::string> first(calls.begin(), calls.begin() + 9);
    EXPECT_EQ(first, (std::vector<std::string>{
                         "SetRenderState 34 0", "SetRenderState 140 3",
                         "SetRenderState 36 " + std::to_string(std::bit_cast<std::uint32_t>(0.0f)),
                         "SetRenderState 37 " + std::to_string(std::bit_cast<std::uint32_t>(15.0f)),
                         "SetRenderState 28 1", "SetRenderState 22 1", "SetRenderState 137 0",
                         "SetTransform 2", "SetTransform 1"}));
    // Segments 0 to 4, eight strips each, one call of four vertices per strip.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "DrawPrimitive 5 482 4"), 5 * 8);
    EXPECT_EQ(tunnel.EyePoint(), (Platform::Display::Vector3{0, 0, -1}));
    EXPECT_EQ(tunnel.LookAtPoint(), (Platform::Display::Vector3{0, 0, 0}));
    // Segment 0's first vertex drawn first.
    ASSERT_FALSE(device.DrawnVertices().empty());
    Platform::Display::LVertex v;
    // The device records raw bytes, so the vertex is copied out instead of being read through a
    // cast pointer.
    std::memcpy(&v, device.DrawnVertices()[0].data(), sizeof v);
    EXPECT_EQ(v.y, -1.5f);

    // Later frames set no fog states; 2 s on, the world has moved 20 units towards the eye
    // and six segments are drawn.
    device.ClearCalls();
    // Angle and target start equal with the roll going down: the first frame steps to 89.5, which
    // is beyond the target, and the second leaves it there.
    tunnel.Flight().rollAngle = 90;
    tunnel.Flight().rollTarget = 90;
    tunnel.Flight().rollingUp = false;  // steps to 89.5
    tunnel.Render(device, 2000);
    tunnel.Render(device, 2000);
    EXPECT_EQ(std::count_if(device.Calls().begin(), device.Calls().end(),
                            [](const std::string& c) {
                                return c.rfind("SetRenderState 28", 0) == 0 ||
                                       c.rfind("SetRenderState 34", 0) == 0;
                            }),
              0);
    // The first frame at 2000 still draws the range of travel 0, five segments or 40 strips. The
    // second draws that of travel -20, segments 4 to 9 or 48 strips.
    EXPECT_EQ(std::count(device.Calls().begin(), device.Calls().end(), "DrawPrimitive 5 482 4"),
              40 + 48);
    const Platform::Display::Matrix world =
        device.GetTransform(Platform::Display::D3DTRANSFORMSTATE_WORLD);
    // Matrices are laid out for row vectors, so the translation is in row 3; the travel appears
    // there as z.
    EXPECT_FLOAT_EQ(world.m[3][2], -20.0f);
    EXPECT_NEAR(world.m[0][0], std::cos(89.5f * 3.14159265f / 180.0f), 1e-5f);
    const Platform::Display::Matrix view =
        device.GetTransform(Platform::Display::D3DTRANSFORMSTATE_VIEW);
    // Eye at z = -1 with the up vector pointing down the screen: y is mirrored.
    EXPECT_FLOAT_EQ(view.m[3][2], 1.0f);
    EXPECT_FLOAT_EQ(view.m[1][1], -1.0f);
}

}  // namespace
