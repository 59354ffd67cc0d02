/*
 * Maps DirectInput result codes to a symbolic name and a description, held as constant data.
 * clsDX7Err::RetDInputErrorDesc hands the rows to Lookup, which scans from the top for an equal
 * code and gives "<NONE>" when no row fits. FormatErrorLog tries the same number against the other
 * components' tables too, so a shared code such as kEFail is described here in DirectInput's words
 * and in the DirectSound table in that component's.
 */
#include "Game/Core/DirectXErrorTables.h"

namespace Game::Core {
namespace {

// Codes must stay unique, because Lookup stops at the first equal one and a later duplicate would
// never be found. Two kinds of positive key share the table: the success codes 1 to 4 and 8, and
// the runtime numbers 5, 7, 430 and 445. Other failures are negative: HResultFromWin32(30) is
// 0x8007001E. FormatErrorLog never looks up 0, so DI_OK is reached only by calling
// RetDInputErrorDesc directly.
constexpr ErrorRow kRows[] = {
    {0, "DI_OK", "The operation completed successfully."},
    {1, "DI_BUFFEROVERFLOW", "The device buffer overflowed and some input was lost."},
    {2, "DI_POLLEDDEVICE", "The device must be polled to get its data."},
    {3, "DI_DOWNLOADSKIPPED", "The effect parameters were set but not downloaded."},
    {4, "DI_EFFECTRESTARTED", "The effect was stopped and started again with the new parameters."},
    {8, "DI_TRUNCATED", "The parameters went beyond the device's limits and were cut back."},
    {HResultFromWin32(1150), "DIERR_OLDDIRECTINPUTVERSION",
     "The program needs a newer version of DirectInput."},
    {HResultFromWin32(1153), "DIERR_BETADIRECTINPUTVERSION",
     "The program was written for a pre-release version of DirectInput."},
    {HResultFromWin32(119), "DIERR_BADDRIVERVER",
     "The device driver is not compatible with this version of DirectInput."},
    {kRegdbEClassNotReg, "DIERR_DEVICENOTREG", "The device is not registered with DirectInput."},
    {HResultFromWin32(2), "DIERR_NOTFOUND", "The requested object does not exist."},
    {kRuntimeInvalidArgument, "DIERR_INVALIDPARAM",
     "A parameter passed to the method is not valid."},
    {kRuntimeNoInterface, "DIERR_NOINTERFACE",
     "The interface asked for is not supported by the object."},
    {kEFail, "DIERR_GENERIC", "An undefined error occurred inside DirectInput."},
    {kRuntimeOutOfMemory, "DIERR_OUTOFMEMORY", "DirectInput could not get enough memory."},
    {kRuntimeNotImplemented, "DIERR_UNSUPPORTED", "The function is not supported now."},
    {HResultFromWin32(21), "DIERR_NOTINITIALIZED", "The object has not been initialized."},
    {HResultFromWin32(1247), "DIERR_ALREADYINITIALIZED", "The object is already initialized."},
    {kClassENoAggregation, "DIERR_NOAGGREGATION", "The object does not support aggregation."},
    {kEAccessDenied, "DIERR_OTHERAPPHASPRIO",
     "Another application has the device at a higher priority."},
    {HResultFromWin32(30), "DIERR_INPUTLOST",
     "Access to the device was lost and it must be acquired again."},
    {HResultFromWin32(170), "DIERR_ACQUIRED",
     "The operation cannot be done while the device is acquired."},
    {HResultFromWin32(12), "DIERR_NOTACQUIRED",
     "The operation needs the device to be acquired first."},
    {kEPending, "E_PENDING", "The data is not available yet."},
    {MakeHResult(1, 4, 0x0200), "DIERR_INSUFFICIENTPRIVS",
     "The program lacks the rights to use the device this way."},
    {MakeHResult(1, 4, 0x0201), "DIERR_DEVICEFULL", "The device has no room for more effects."},
    {MakeHResult(1, 4, 0x0202), "DIERR_MOREDATA", "Not all the data fitted in the buffer given."},
    {MakeHResult(1, 4, 0x0203), "DIERR_NOTDOWNLOADED", "The effect is not downloaded."},
    {MakeHResult(1, 4, 0x0204), "DIERR_HASEFFECTS",
     "The device cannot be reset while effects are on it."},
    {MakeHResult(1, 4, 0x0205), "DIERR_NOTEXCLUSIVEACQUIRED",
     "The operation needs the device to be acquired exclusively."},
};

}  // namespace

// The span views an array with static storage, so it stays valid for the whole run and takes its
// length from the array.
std::span<const ErrorRow> DirectInputErrors() { return kRows; }

}  // namespace Game::Core
