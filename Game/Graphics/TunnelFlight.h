#pragma once
// The tunnel backdrop's motion, apart from any device: which segments are drawn, how far the
// tunnel has travelled towards the camera and how it rolls about its axis.

#include <cstdint>
#include <functional>
#include <random>

namespace Game::Graphics {

inline constexpr int kTunnelSegments = 5000;
inline constexpr float kTunnelSegmentLength = 4.0f;
inline constexpr float kTunnelSpeed = 0.01f;    // units per millisecond
inline constexpr float kTunnelRollStep = 0.5f;  // degrees per frame

class TunnelFlight {
public:
    TunnelFlight();

    // One frame's advance at tick count `t` (milliseconds): the drawn range, the roll and its
    // retargeting, and the travel. The travel never runs past the point where the flight
    // stops, however long the front end was away (a level played for an hour would
    // otherwise fly the camera out of the tunnel into the dark).
    void Advance(std::int32_t t);

    // Values in [0, 1); the default draws from a generator seeded from the clock. Tests give
    // their own sequence.
    void SetRandomSource(std::function<float()> source) { random_ = std::move(source); }

    float travel = 0.0f;
    std::int16_t firstSegment = 0;
    std::int16_t lastSegment = 0;
    std::int32_t lastTick = 0;
    float elapsed = 0.0f;
    float rollAngle = 0.0f;
    std::int32_t lastRetarget = 0;
    float rollTarget = 0.0f;
    bool rollingUp = false;

private:
    float Random();
    void Reseed();

    std::function<float()> random_;
    std::mt19937 generator_;
};

}  // namespace Game::Graphics
