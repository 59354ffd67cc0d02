#pragma once
// A command that writes a file it also reads, or writes two of its outputs to one file, would
// replace what the user made by hand: `glowsmith --out LIGHTS.json`, `--preview` equal to
// `--out`. Every tool asks this before it writes anything.
//
// Two names are the same file when they lead to one file: the same device and inode (so a
// symbolic link, a hard link, "./a", "../dir/a" and an absolute path all count), or, for an
// output that does not exist yet, the same name in the same folder, which is where the safe
// writer would put it. Links at an output's name are followed as the safe writer follows them.

#include "Base/Status.h"

#include <filesystem>
#include <string>
#include <vector>

namespace Base {

struct NamedFile {
    std::string role;            // how the message names it: "the height map", "--preview"
    std::filesystem::path path;  // as the user gave it; an empty path is skipped
};

// True when a and b lead to one file (see above). Unreadable names count as different: the
// writer or reader then reports what is wrong with them in its own words.
bool IsSameFile(const std::filesystem::path& a, const std::filesystem::path& b);

// Ok when no output is one of the inputs or another output. Otherwise CannotWrite with a text
// naming the output as given and what it collides with:
//   "<output>: cannot be written: it is the same file as the height map <input>, which this
//    command reads"
//   "<output>: cannot be written: it is the same file as --out <other>"
Status CheckDistinctFiles(const std::vector<NamedFile>& inputs,
                          const std::vector<NamedFile>& outputs);

// What a tool's window has read, by kind ("height map", "light set"), so that saving over one
// of them is refused. A file of the kind being saved may be replaced: saving the texture map
// that was opened is what an editor is for; saving it over the height map it was made from
// would lose the height map.
class ReadFiles {
public:
    // Remembers path as the file of this kind last read, in place of any earlier one.
    void Remember(const std::string& kind, const std::filesystem::path& path);
    // Ok, or the refusal of CheckDistinctFiles for a file of kind `kind` to be saved at path.
    Status CheckSave(const std::string& kind, const std::filesystem::path& path) const;

private:
    std::vector<NamedFile> files_;  // role = kind
};

}  // namespace Base
