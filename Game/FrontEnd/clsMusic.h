#pragma once
// Music: the settings the audio page shows, and the tracks of the music folders played one
// after another by the play mode (TrackOrder.h) through the run's audio output. The music
// starts with the first pass of the main loop (the first menu frame) and goes on through
// menus and levels; without an audio device the settings still hold and nothing is heard.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "Game/Core/EngineViews.h"
#include "Game/FrontEnd/TrackOrder.h"

namespace Game::FrontEnd {

class clsMusic : public Game::Core::MusicSettings {
public:
    clsMusic();
    ~clsMusic() override;
    // The settings of a new run, then the tracks of the music folders that the audio output
    // decodes (one line on stderr for each that it does not). Always succeeds.
    bool Initialise();
    // Stops the music.
    void Terminate();
    // Clamps `Volume` to 0..100 in the caller's variable, then stores it; the music's level
    // follows at once.
    void SetMusicVolume(std::int16_t& Volume);
    std::int16_t GetMusicVolume() const override { return volume_; }
    // Only exactly true (-1) enables. Off stops the music where it is; On goes on from there.
    void SetMusicStatus(std::int16_t Enabled);
    bool GetMusicStatus() const override { return status_; }
    // 0 random track, 1 looping, 2 random repeat, 3 play in order; the next track is chosen
    // by the mode set when the track playing ends.
    void SetMusicPlayMode(std::int32_t value) { playMode_ = value; }
    std::int32_t GetMusicPlayMode() const override { return playMode_; }

    // The folders the tracks come from, in order (the program directory's music/ unless set
    // before Initialise); a player's own music folder goes in this list too.
    void SetMusicFolders(std::vector<std::filesystem::path> folders);
    const std::vector<std::filesystem::path>& MusicFolders() const { return folders_; }
    // The tracks found, in play-in-order order.
    const std::vector<std::filesystem::path>& Tracks() const { return tracks_; }
    // The track playing (or paused), if any.
    std::optional<std::filesystem::path> CurrentTrack() const;
    // How many tracks have been started since Initialise (a track again counts again).
    std::uint64_t TracksStarted() const { return started_count_; }
    // Seeds the random modes (a run seeds them from the system's random source).
    void SeedOrder(std::uint32_t seed);

    // Once per pass of the main loop: starts the music on the first call, and the next track
    // when one has ended.
    void Update();

private:
    void StartTrack(std::size_t index);
    void FindTracks();

    bool status_ = false;
    std::int16_t volume_ = 0;
    std::int32_t playMode_ = 0;
    std::vector<std::filesystem::path> folders_;
    std::vector<std::filesystem::path> tracks_;
    std::unique_ptr<TrackOrder> order_;
    std::uint32_t seed_;
    bool started_ = false;
    bool playing_ = false;
    std::uint64_t started_count_ = 0;
};

}  // namespace Game::FrontEnd
