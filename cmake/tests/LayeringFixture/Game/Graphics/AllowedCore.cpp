#include "Game/Core/SharedEngines.h"
#include <cstdint>
