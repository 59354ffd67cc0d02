#include "Game/Shell/ModMain.h"
