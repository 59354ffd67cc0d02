#pragma once
// The moments a player waits between, written down on request so that a program starting the
// game can time them from outside: with BRASSVOLT_TIMING_LOG=<file> in the environment the
// game appends one line "<event> <nanoseconds>" per moment, read on the steady clock
// (CLOCK_MONOTONIC on Linux), which every process of the machine shares, so the starting
// program's own readings of that clock compare directly. The events:
//   process-start   before main, once the program and its libraries are loaded
//   menu-frame      a menu frame has been shown, the first one or the first after a level
//   begin-accepted  Enter on "Begin" has been taken, the level load starts
//   game-frame      a level's first frame has been shown
//   effect-heard    a sound effect's first audible samples were handed to the audio output
//                   (written from the mixer's thread)
// Without the variable nothing is opened or written and a mark is one test of a flag.
// A file that cannot be opened or written loses the lines, never the game.

namespace Game::Core {

void MarkTiming(const char* event);

enum class ShownFrame { kMenu, kGame };

// Marks "menu-frame" or "game-frame" when the frame just shown is of another kind than the
// one shown before it (or the first one).
void MarkFrameShown(ShownFrame frame);

}  // namespace Game::Core
