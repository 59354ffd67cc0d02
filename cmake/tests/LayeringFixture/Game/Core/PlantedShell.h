#pragma once
#include "Game/Shell/ModMain.h"
