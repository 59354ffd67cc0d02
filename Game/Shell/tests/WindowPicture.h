#pragma once
// A window's picture as an X server shows it, read over a connection of the test's own.

#include <QImage>
#include <string>

namespace Game::Shell::Tests {

// The picture of window `id` ("0x200002") on `display` (":5"); a null image when the window
// is not there or not shown. The server is not grabbed while it is read (ImageMagick's
// import grabs it for every picture), so the program under test is never held up by it.
QImage ReadWindowPicture(const std::string& display, const std::string& id);

}  // namespace Game::Shell::Tests
