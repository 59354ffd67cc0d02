/*
 * Gives DirectMusic's result codes their symbolic names and a sentence each, as a fixed table that
 * DirectMusicErrors hands out as a read-only view. The rows are built with MakeDMHResult, which
 * shares facility 0x878 with DirectSound but adds 0x1000 to the code. So 0x0101 becomes
 * 0x88781101, well above DirectSound's highest row, 170, which is 0x887800AA. The generic COM
 * failures have no rows here, unlike in the DirectInput and DirectSound tables, so a number such
 * as 5 or 7 finds nothing in this one.
 */
#include "Shell/DirectXErrorTables.h"

namespace shell {
namespace {

// DirectMusic has no success row: a 0 falls through to the table's fall-back text.
constexpr ErrorRow kRows[] = {
    {MakeDMHResult(0x0101), "DMUS_E_DRIVER_FAILED", "An unexpected error came back from a device driver."},
    {MakeDMHResult(0x0102), "DMUS_E_PORTS_OPEN", "The request cannot be carried out while ports are open."},
    {MakeDMHResult(0x0103), "DMUS_E_DEVICE_IN_USE", "The device is in use by another program."},
    {MakeDMHResult(0x0104), "DMUS_E_INSUFFICIENTBUFFER", "The buffer is not large enough for the data."},
    {MakeDMHResult(0x0105), "DMUS_E_BUFFERNOTSET", "No buffer has been set for the port."},
    {MakeDMHResult(0x0106), "DMUS_E_BUFFERNOTAVAILABLE", "The buffer is not available for the operation."},
    {MakeDMHResult(0x0108), "DMUS_E_NOTADLSCOL", "The object is not a downloadable sounds collection."},
    {MakeDMHResult(0x0109), "DMUS_E_INVALIDOFFSET", "The offset in the downloaded data is not valid."},
    {MakeDMHResult(0x0111), "DMUS_E_ALREADY_LOADED", "The object has already been loaded."},
    {MakeDMHResult(0x0113), "DMUS_E_INVALIDPOS", "The position in the file is not valid."},
    {MakeDMHResult(0x0114), "DMUS_E_INVALIDPATCH", "The patch number is not valid."},
    {MakeDMHResult(0x0115), "DMUS_E_CANNOTSEEK", "The stream cannot seek."},
    {MakeDMHResult(0x0116), "DMUS_E_CANNOTWRITE", "The stream cannot be written to."},
    {MakeDMHResult(0x0117), "DMUS_E_CHUNKNOTFOUND", "A required chunk was not found in the file."},
    {MakeDMHResult(0x0119), "DMUS_E_INVALID_DOWNLOADID", "The download identifier is not valid."},
    {MakeDMHResult(0x0120), "DMUS_E_NOT_DOWNLOADED_TO_PORT", "The object was not downloaded to this port."},
    {MakeDMHResult(0x0121), "DMUS_E_ALREADY_DOWNLOADED", "The buffer has already been downloaded."},
    {MakeDMHResult(0x0122), "DMUS_E_UNKNOWN_PROPERTY", "The property is not known to the object."},
    {MakeDMHResult(0x0123), "DMUS_E_SET_UNSUPPORTED", "The property cannot be set."},
    {MakeDMHResult(0x0124), "DMUS_E_GET_UNSUPPORTED", "The property cannot be read."},
    {MakeDMHResult(0x0125), "DMUS_E_NOTMONO", "The wave data has more than one channel."},
    {MakeDMHResult(0x0126), "DMUS_E_BADARTICULATION", "The articulation chunk is damaged."},
    {MakeDMHResult(0x0127), "DMUS_E_BADINSTRUMENT", "The instrument chunk is damaged."},
    {MakeDMHResult(0x0128), "DMUS_E_BADWAVELINK", "The wave link chunk is damaged."},
    {MakeDMHResult(0x0129), "DMUS_E_NOARTICULATION", "The instrument has no articulation."},
    {MakeDMHResult(0x012A), "DMUS_E_NOTPCM", "The wave data is not in PCM format."},
    {MakeDMHResult(0x012B), "DMUS_E_BADWAVE", "The wave chunk is damaged."},
    {MakeDMHResult(0x012C), "DMUS_E_BADOFFSETTABLE", "The offset table of the download is damaged."},
    {MakeDMHResult(0x012D), "DMUS_E_UNKNOWNDOWNLOAD", "The download is of a kind the synthesizer does not know."},
    {MakeDMHResult(0x012E), "DMUS_E_NOSYNTHSINK", "No synthesizer sink is connected."},
    {MakeDMHResult(0x012F), "DMUS_E_ALREADYOPEN", "The synthesizer is already open."},
    {MakeDMHResult(0x0130), "DMUS_E_ALREADYCLOSED", "The synthesizer is already closed."},
    {MakeDMHResult(0x0131), "DMUS_E_SYNTHNOTCONFIGURED", "The synthesizer has not been configured."},
    {MakeDMHResult(0x0132), "DMUS_E_SYNTHACTIVE", "The synthesizer is active and cannot be changed now."},
    {MakeDMHResult(0x0133), "DMUS_E_CANNOTREAD", "The data could not be read."},
    {MakeDMHResult(0x0134), "DMUS_E_DMUSIC_RELEASED", "The DirectMusic object it depends on has been released."},
    {MakeDMHResult(0x0135), "DMUS_E_BUFFER_EMPTY", "The buffer holds no events."},
    {MakeDMHResult(0x0136), "DMUS_E_BUFFER_FULL", "The buffer has no room for the event."},
    {MakeDMHResult(0x0137), "DMUS_E_PORT_NOT_CAPTURE", "The port cannot capture."},
    {MakeDMHResult(0x0138), "DMUS_E_PORT_NOT_RENDER", "The port cannot play."},
    {MakeDMHResult(0x0139), "DMUS_E_DSOUND_NOT_SET", "No DirectSound object has been set."},
    {MakeDMHResult(0x013A), "DMUS_E_ALREADY_ACTIVATED", "The port is already active."},
    {MakeDMHResult(0x013B), "DMUS_E_INVALIDBUFFER", "The DirectSound buffer is not valid for this use."},
    {MakeDMHResult(0x013C), "DMUS_E_WAVEFORMATNOTSUPPORTED", "The wave format is not supported."},
    {MakeDMHResult(0x013D), "DMUS_E_SYNTHINACTIVE", "The synthesizer is not active."},
    {MakeDMHResult(0x013E), "DMUS_E_DSOUND_ALREADY_SET", "A DirectSound object has already been set."},
    {MakeDMHResult(0x013F), "DMUS_E_INVALID_EVENT", "The event is not valid."},
    {MakeDMHResult(0x0150), "DMUS_E_UNSUPPORTED_STREAM", "The stream does not hold data the object supports."},
    {MakeDMHResult(0x0151), "DMUS_E_ALREADY_INITED", "The object has already been initialized."},
    {MakeDMHResult(0x0152), "DMUS_E_INVALID_BAND", "The band file is not valid."},
    {MakeDMHResult(0x0155), "DMUS_E_TRACK_HDR_NOT_FIRST_CK", "The track header is not the first chunk of the track."},
    {MakeDMHResult(0x0156), "DMUS_E_TOOL_HDR_NOT_FIRST_CK", "The tool header is not the first chunk of the tool."},
    {MakeDMHResult(0x0157), "DMUS_E_INVALID_TRACK_HDR", "The track header is not valid."},
    {MakeDMHResult(0x0158), "DMUS_E_INVALID_TOOL_HDR", "The tool header is not valid."},
    {MakeDMHResult(0x0159), "DMUS_E_ALL_TOOLS_FAILED", "None of the tools in the stream could be loaded."},
    {MakeDMHResult(0x0160), "DMUS_E_ALL_TRACKS_FAILED", "None of the tracks in the stream could be loaded."},
    {MakeDMHResult(0x0161), "DMUS_E_NOT_FOUND", "The item asked for was not found."},
    {MakeDMHResult(0x0162), "DMUS_E_NOT_INIT", "A required object has not been initialized."},
};

}  // namespace

// Rows must be found by comparing codes, not by position. They stand in ascending order but with
// gaps: 0x0106 is followed by 0x0108, and 0x013F by 0x0150, so an offset from the first code soon
// points at the wrong row. The span views a static array, so callers may keep it for the whole
// run, and its length follows the array when a row is added. The names and descriptions are string
// literals, which live just as long and must not be freed.
std::span<const ErrorRow> DirectMusicErrors() { return kRows; }

}  // namespace shell
