// Makes the game's demo music and sound effects, from code alone:
//
//   sound_generator track NUMBER MUSIC_FOLDER   one song (1..4) as Ogg Vorbis
//   sound_generator effects SOUNDS_FOLDER        every effect as a 16-bit WAV file
//   sound_generator list                         the songs' file names, one a line
//
// The build runs one command per song, so they encode side by side.
// Exit codes: 0 written; 1 a file could not be made or written (named on stderr); 2 wrong
// arguments.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "Base/SafeFileWriter.h"
#include "Formats/WaveFile.h"
#include "assets/Sound/OggVorbis.h"
#include "assets/Sound/SoundEffects.h"
#include "assets/Sound/Songs.h"

namespace {

int Usage() {
    std::fprintf(stderr,
                 "usage: sound_generator track NUMBER MUSIC_FOLDER | effects SOUNDS_FOLDER | "
                 "list\n");
    return 2;
}

bool MakeFolder(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        std::fprintf(stderr, "sound_generator: %s: cannot create the folder (%s)\n",
                     folder.string().c_str(), error.message().c_str());
        return false;
    }
    return true;
}

bool Write(const std::filesystem::path& file, const std::string& bytes) {
    if (const Base::Status written = Base::WriteFileWhole(file, bytes); !written) {
        std::fprintf(stderr, "sound_generator: %s\n", written.text.c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string command = argc > 1 ? argv[1] : "";
    const auto& songs = Sound::DemoSongs();
    if (command == "list" && argc == 2) {
        for (const Sound::Song& song : songs) std::printf("%s\n", song.fileName.c_str());
        return 0;
    }
    if (command == "track" && argc == 4) {
        char* end = nullptr;
        const long number = std::strtol(argv[2], &end, 10);
        if (*end != '\0' || number < 1 || number > static_cast<long>(songs.size())) return Usage();
        const Sound::Song& song = songs[static_cast<std::size_t>(number - 1)];
        const std::filesystem::path folder = argv[3];
        if (!MakeFolder(folder)) return 1;
        const std::string ogg = Sound::EncodeOggVorbis(
            Sound::RenderSong(song), 0.0f, std::filesystem::path(song.fileName).stem().string());
        if (ogg.empty()) {
            std::fprintf(stderr, "sound_generator: the Vorbis encoder refused its settings\n");
            return 1;
        }
        return Write(folder / song.fileName, ogg) ? 0 : 1;
    }
    if (command == "effects" && argc == 3) {
        const std::filesystem::path folder = argv[2];
        if (!MakeFolder(folder)) return 1;
        for (const Sound::Effect& effect : Sound::BuildEffects()) {
            if (!Write(folder / effect.fileName,
                       Formats::WaveFileBytes(Formats::ToPcm16(effect.samples), 1, Sound::kRate))) {
                return 1;
            }
        }
        return 0;
    }
    return Usage();
}
