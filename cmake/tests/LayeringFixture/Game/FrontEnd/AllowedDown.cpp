#include "Game/Core/SharedEngines.h"
#include "Game/Graphics/clsGraphics.h"
