#include "Game/Graphics/clsGraphics.h"
