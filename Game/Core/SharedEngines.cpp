/*
 * Holds the single set of engine pointers, views and flags, handed out as mutable references.
 */
#include "Game/Core/SharedEngines.h"

namespace Game::Core {
namespace {

SharedEngines gEngines;
FrontEndViews gViews;
ShellFlags gFlags;

}  // namespace

SharedEngines& Engines() { return gEngines; }
FrontEndViews& Views() { return gViews; }
ShellFlags& Flags() { return gFlags; }

}  // namespace Game::Core
