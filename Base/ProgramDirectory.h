#pragma once
// Where the programs' files live. Every path the game and the tools read or write below is
// made here, so the rules are in one place:
//
// - The program directory holds levels/ and textures/. It is the executable's folder (the
//   build tree, a portable copy), or --program-dir; for an installed program (PREFIX/bin/
//   holding no levels/ beside PREFIX/share/brassvolt/) it is PREFIX/share/brassvolt.
// - A writable program directory keeps everything in it: levels/, temp/, ErrorLog/,
//   screenshots/. An installed one, or one the user cannot write, is only read; what the
//   programs write goes to the user's own folders, after the XDG base-directory rules:
//   $XDG_DATA_HOME/brassvolt/{levels,music,screenshots}/, $XDG_STATE_HOME/brassvolt/ErrorLog/,
//   and unpacked level members below $XDG_RUNTIME_DIR (else TMPDIR, else /tmp). Relative
//   XDG_* values are ignored, as those rules say.

#include <filesystem>
#include <string>
#include <vector>

namespace Base {

// The folder of the running executable (the tools beside it live there too). Falls back to
// the current folder when the executable's path cannot be found.
std::filesystem::path ExecutableDirectory();

// The program directory (see above), unless SetProgramDirectory chose another one.
std::filesystem::path ProgramDirectory();

// Overrides the program directory for the rest of the run (--program-dir, tests).
void SetProgramDirectory(const std::filesystem::path& folder);

// True when the program directory is a writable one that keeps today's layout: not an
// installed layout, and a folder can be made in it. Found out once per program directory.
bool ProgramDirectoryWritable();

// The folders files are written to, by what they hold.
enum class WrittenFiles {
    Levels,       // level archives brassvolt-level makes
    Screenshots,  // the game's F12 pictures
    ErrorLog,     // the game's numbered error logs
    Music,        // the user's own music, played with the installed tracks
};

// <program directory>/<folder> when the program directory is writable (Music: always the
// user's folder), else the user's folder for that kind of file. Empty when there is no
// user's folder to be had (no usable HOME and no absolute XDG_* value).
std::filesystem::path WrittenFolder(WrittenFiles kind);

// The user's own folder for that kind of file, whatever the program directory:
// $XDG_DATA_HOME/brassvolt/<levels|screenshots|music>, $XDG_STATE_HOME/brassvolt/ErrorLog.
std::filesystem::path UserFolder(WrittenFiles kind);

// The level folders the game lists, the one whose copy wins on a name first: the user's
// levels (only when the program directory is not writable), then <program directory>/levels.
std::vector<std::filesystem::path> LevelFolders();

// Where the game makes its own folder to unpack level members into: <program directory>/temp
// when writable, else $XDG_RUNTIME_DIR, else TMPDIR when it names an existing folder, else
// /tmp.
std::filesystem::path UnpackRoot();

// What a tool's file dialog is about to open or save.
enum class DialogFiles {
    Levels,  // level archives
    Work,    // maps, pictures, light and rule files, models
};

// Where a tool's file dialog starts: the program directory when writable, else the user's
// levels folder for level archives and the home folder for anything else.
std::filesystem::path DialogFolder(DialogFiles kind);

// The value of an XDG_* base-directory variable when it is set to an absolute path, else
// $HOME/<fallback> (empty when HOME is not an absolute path either).
std::filesystem::path XdgFolder(const char* variable, const char* fallback);

}  // namespace Base
