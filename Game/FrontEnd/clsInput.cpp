/*
 * Refreshes the keyboard, then clears the shell's InGame flag while Escape is down.
 */
#include "FrontEnd/clsInput.h"

#include "Keyboard/DirectInputCodes.h"
#include "Shell/ModMain.h"

namespace frontend {

void clsInput::GetKeysGAME() {
    keys_.Refresh();
    if (keys_.IsDown(keyboard::DIK_ESCAPE)) shell::Flags().InGame = false;
}

}  // namespace frontend
