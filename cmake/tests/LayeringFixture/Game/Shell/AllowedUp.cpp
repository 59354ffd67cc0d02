#include "Game/Core/SharedEngines.h"
#include "Game/FrontEnd/clsInput.h"
#include "Game/Graphics/clsGraphics.h"
#include "Game/Shell/ModMain.h"
#include <string>
