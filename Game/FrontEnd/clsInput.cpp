#include "FrontEnd/clsInput.h"

#include "Keyboard/DirectInputCodes.h"
#include "Shell/ModMain.h"

namespace frontend {

void clsInput::GetKeysFRONTEND() {
    keys_.Refresh();
    if (keys_.IsDown(keyboard::DIK_ESCAPE)) shell::Flags().Running = false;
}


}  // namespace frontend
