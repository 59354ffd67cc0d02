#pragma once
// The formats' writers save through the platform's whole-or-nothing file writer; their
// error texts name the file the same way.

#include "Platform/FileSave/ReplaceFile.h"

namespace Formats {

using Platform::FileError;
using Platform::ReplaceFileContents;
using Platform::SystemErrorText;

}  // namespace Formats
