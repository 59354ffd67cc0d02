/*
 * Supplies the DirectSound rows that clsDX7Err::RetDSoundErrorDesc searches by exact code, pairing
 * component-specific results with the generic failures DirectSound also reports.
 */
#include "Game/Core/DirectXErrorTables.h"

namespace Game::Core {
namespace {

// MakeDSHResult(10) is severity 1, facility 0x878 and code 10, so 0x8878000A, negative as an
// int32. DirectMusic codes use the same facility but start at 0x1000, so a DirectSound code has to
// stay below that to remain distinct. An invalid parameter is keyed by the runtime number 5, so
// the 32-bit form 0x80070057 matches no row here.
constexpr ErrorRow kRows[] = {
    {0, "DS_OK", "The request completed successfully."},
    {MakeDSHResult(10), "DSERR_ALLOCATED", "The resources asked for are already in use."},
    {MakeDSHResult(30), "DSERR_CONTROLUNAVAIL", "The buffer control asked for is not available."},
    {kRuntimeInvalidArgument, "DSERR_INVALIDPARAM",
     "A parameter passed to the method is not valid."},
    {MakeDSHResult(50), "DSERR_INVALIDCALL",
     "The call is not valid in the object's current state."},
    {kEFail, "DSERR_GENERIC", "An undefined error occurred inside DirectSound."},
    {MakeDSHResult(70), "DSERR_PRIOLEVELNEEDED",
     "The caller needs a higher cooperative level for this call."},
    {kRuntimeOutOfMemory, "DSERR_OUTOFMEMORY", "DirectSound could not get enough memory."},
    {MakeDSHResult(100), "DSERR_BADFORMAT", "The wave format asked for is not supported."},
    {kRuntimeNotImplemented, "DSERR_UNSUPPORTED", "The function called is not supported now."},
    {MakeDSHResult(120), "DSERR_NODRIVER", "No sound driver is available."},
    {MakeDSHResult(130), "DSERR_ALREADYINITIALIZED", "The object is already initialized."},
    {kClassENoAggregation, "DSERR_NOAGGREGATION", "The object does not support aggregation."},
    {MakeDSHResult(150), "DSERR_BUFFERLOST", "The buffer memory is gone and must be restored."},
    {MakeDSHResult(160), "DSERR_OTHERAPPHASPRIO",
     "Another application has a higher priority level."},
    {MakeDSHResult(170), "DSERR_UNINITIALIZED", "The object has not been initialized."},
    {kRuntimeNoInterface, "DSERR_NOINTERFACE", "The interface asked for is not supported."},
};

}  // namespace

// New rows need no change here, since the span's length follows the array.
std::span<const ErrorRow> DirectSoundErrors() { return kRows; }

}  // namespace Game::Core
