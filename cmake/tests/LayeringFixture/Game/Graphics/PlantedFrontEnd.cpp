#include "Game/FrontEnd/clsInput.h"
