/*
 * Holds the result values of Direct3D Retained Mode, each with its symbolic name and a plain
 * sentence. The table is constant data private to this file, and Direct3DRmErrors hands out a
 * read-only view of it. Nothing is searched or copied here: matching a value to a row is left to
 * whoever takes the view.
 */
#include "Game/Core/DirectXErrorTables.h"

namespace Game::Core {
namespace {

// The rows start with success and then run from 781 to 813 without a gap, each number once and in
// ascending order. DirectX builds such a result from the failure bit, facility 0x876 and the
// number, so 781, which is 0x30D, stands for 0x8876030D. The names follow the DirectX header
// letter for letter, INCOMPATABLE included, so a reported name can be looked up there.
constexpr ErrorRow kRows[] = {
    {0, "D3DRM_OK", "No error. Equivalent to DD_OK."},
    {MakeDDHResult(781), "D3DRMERR_BADOBJECT", "The object expected by the method is not valid."},
    {MakeDDHResult(782), "D3DRMERR_BADTYPE", "The object is of the wrong type for the method."},
    {MakeDDHResult(783), "D3DRMERR_BADALLOC", "Memory could not be allocated."},
    {MakeDDHResult(784), "D3DRMERR_FACEUSED", "The face already belongs to a mesh."},
    {MakeDDHResult(785), "D3DRMERR_NOTFOUND", "The object was not found."},
    {MakeDDHResult(786), "D3DRMERR_NOTDONEYET", "The method has not been implemented."},
    {MakeDDHResult(787), "D3DRMERR_FILENOTFOUND", "The file could not be found."},
    {MakeDDHResult(788), "D3DRMERR_BADFILE", "The file is damaged or not in the expected format."},
    {MakeDDHResult(789), "D3DRMERR_BADDEVICE", "The device is not compatible with the renderer."},
    {MakeDDHResult(790), "D3DRMERR_BADVALUE", "A parameter is not valid."},
    {MakeDDHResult(791), "D3DRMERR_BADMAJORVERSION",
     "The major version of the interface is not supported."},
    {MakeDDHResult(792), "D3DRMERR_BADMINORVERSION",
     "The minor version of the interface is not supported."},
    {MakeDDHResult(793), "D3DRMERR_UNABLETOEXECUTE", "The method could not be carried out."},
    {MakeDDHResult(794), "D3DRMERR_LIBRARYNOTFOUND", "The library of objects could not be found."},
    {MakeDDHResult(795), "D3DRMERR_INVALIDLIBRARY", "The library of objects is not valid."},
    {MakeDDHResult(796), "D3DRMERR_PENDING", "The data is still on its way."},
    {MakeDDHResult(797), "D3DRMERR_NOTENOUGHDATA",
     "Not enough data has arrived yet to carry out the operation."},
    {MakeDDHResult(798), "D3DRMERR_REQUESTTOOLARGE",
     "The request is larger than the data available."},
    {MakeDDHResult(799), "D3DRMERR_REQUESTTOOSMALL",
     "The request is smaller than the smallest allowed."},
    {MakeDDHResult(800), "D3DRMERR_CONNECTIONLOST", "The connection was lost while loading."},
    {MakeDDHResult(801), "D3DRMERR_LOADABORTED", "The load was stopped before it finished."},
    {MakeDDHResult(802), "D3DRMERR_NOINTERNET", "No internet connection is available."},
    {MakeDDHResult(803), "D3DRMERR_BADCACHEFILE", "The cache file is damaged."},
    {MakeDDHResult(804), "D3DRMERR_BOXNOTSET", "No bounding box has been set."},
    {MakeDDHResult(805), "D3DRMERR_BADPMDATA", "The progressive mesh data is damaged."},
    {MakeDDHResult(806), "D3DRMERR_CLIENTNOTREGISTERED", "The client has not been registered."},
    {MakeDDHResult(807), "D3DRMERR_NOTCREATEDFROMDDS",
     "The object was not created from a DirectDraw surface."},
    {MakeDDHResult(808), "D3DRMERR_NOSUCHKEY", "No key with this identifier exists."},
    {MakeDDHResult(809), "D3DRMERR_INCOMPATABLEKEY", "The key does not fit this animation."},
    {MakeDDHResult(810), "D3DRMERR_ELEMENTINUSE", "The element is already in use."},
    {MakeDDHResult(811), "D3DRMERR_TEXTUREFORMATNOTFOUND",
     "No texture format matches the one asked for."},
    {MakeDDHResult(812), "D3DRMERR_NOTAGGREGATED",
     "The object was not created as part of an aggregate."},
    {MakeDDHResult(813), "D3DRMERR_INVALIDDATA", "The data given is not valid."},
};

}  // namespace

// The view stays valid for the whole run because kRows has static storage, so callers may keep it
// and have nothing to free. Its length comes from the array, so adding a row needs no count
// changed.
std::span<const ErrorRow> Direct3DRmErrors() { return kRows; }

}  // namespace Game::Core
