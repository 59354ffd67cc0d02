/*
 * Keeps a list of playable music files and starts them one after another on the shared audio
 * output. Initialise fills the list and builds a play order over its indices; Update, polled by
 * the main loop, takes an index from that order and passes it to StartTrack. The order must be
 * rebuilt whenever the list changes size, because its indices go straight into the list. If there
 * is no output when Initialise runs, the list stays empty and Update does nothing.
 */
#include "Game/FrontEnd/clsMusic.h"

#include <algorithm>
#include <cstdio>
#include <random>

#include "Game/FrontEnd/AudioGain.h"
#include "Game/FrontEnd/MusicFolders.h"
#include "Game/FrontEnd/SharedAudio.h"

namespace Game::FrontEnd {

clsMusic::clsMusic() : folders_(DefaultMusicFolders()), seed_(std::random_device{}()) {}

clsMusic::~clsMusic() { Terminate(); }

bool clsMusic::Initialise() {
    std::int16_t volume = 75;
    SetMusicVolume(volume);
    status_ = true;
    started_ = false;
    playing_ = false;
    started_count_ = 0;
    FindTracks();
    return true;
}

void clsMusic::FindTracks() {
    tracks_.clear();
    Platform::Audio::AudioOutput* output = SharedAudio();
    if (!output) return;
    for (const std::filesystem::path& file : ListMusicFiles(folders_)) {
        if (Base::Status playable = output->CanPlayMusic(file); !playable) {
            std::fprintf(stderr, "brassvolt: music %s is skipped: it does not play (%s)\n",
                         file.string().c_str(), playable.text.c_str());
            continue;
        }
        tracks_.push_back(file);
    }
    order_ = std::make_unique<TrackOrder>(tracks_.size(), seed_);
}

void clsMusic::SeedOrder(std::uint32_t seed) {
    seed_ = seed;
    // The new order forgets the position reached in the old one; the folders are not searched
    // again.
    order_ = std::make_unique<TrackOrder>(tracks_.size(), seed_);
}

void clsMusic::Terminate() {
    if (playing_ && SharedAudio()) SharedAudio()->StopMusic();
    playing_ = false;
    started_ = false;
}

void clsMusic::SetMusicVolume(std::int16_t& Volume) {
    Volume = std::clamp<std::int16_t>(Volume, 0, 100);
    volume_ = Volume;
    if (SharedAudio()) SharedAudio()->SetMusicGain(VolumeGain(volume_));
}

void clsMusic::SetMusicStatus(std::int16_t Enabled) {
    status_ = Enabled == -1;
    Platform::Audio::AudioOutput* output = SharedAudio();
    if (output && playing_) output->PauseMusic(!status_);
}

void clsMusic::SetMusicFolders(std::vector<std::filesystem::path> folders) {
    // Takes effect at the next Initialise, since the track list is built only there.
    folders_ = std::move(folders);
}

std::optional<std::filesystem::path> clsMusic::CurrentTrack() const {
    if (!playing_ || !order_ || !order_->Current() || tracks_.empty()) return std::nullopt;
    return tracks_[*order_->Current()];
}

void clsMusic::StartTrack(std::size_t index) {
    Platform::Audio::AudioOutput* output = SharedAudio();
    if (!output || tracks_.empty()) return;
    // The volume may have been set while there was no output, so it is applied again before the
    // track sounds.
    output->SetMusicGain(VolumeGain(volume_));
    if (Base::Status started = output->PlayMusic(tracks_[index]); !started) {
        // It decoded when it was found; a file changed since then is dropped from the list.
        std::fprintf(stderr, "brassvolt: music %s is skipped: it does not play (%s)\n",
                     tracks_[index].string().c_str(), started.text.c_str());
        // Later tracks move down one index, which makes the old order invalid. With playing_ false
        // the next Update begins the new order with First, or returns at once if the list is now
        // empty.
        tracks_.erase(tracks_.begin() + static_cast<std::ptrdiff_t>(index));
        order_ = std::make_unique<TrackOrder>(tracks_.size(), seed_ + 1);
        playing_ = false;
        return;
    }
    playing_ = true;
    ++started_count_;
}

void clsMusic::Update() {
    Platform::Audio::AudioOutput* output = SharedAudio();
    if (!output || tracks_.empty() || !order_) return;
    if (!started_) {
        // Off from the start: the first track waits for On.
        if (!status_) return;
        started_ = true;
        StartTrack(order_->First(playMode_));
        return;
    }
    if (playing_ && output->MusicPlaying()) return;
    if (!status_ && playing_) return;
    StartTrack(playing_ ? order_->Next(playMode_) : order_->First(playMode_));
}

}  // namespace Game::FrontEnd
