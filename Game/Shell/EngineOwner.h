#pragma once
// The one owner of the game's engines and of its main window, for a run of the game or of the
// benchmark. It makes them, lends them to the modules below the shell through
// Game::Core::Engines() and Game::Core::Views() for as long as they exist, and gives them back
// in one order whoever made them and however far the run got.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Game/Core/clsDX7Err.h"
#include "Game/FrontEnd/clsBotAI.h"
#include "Game/FrontEnd/clsInput.h"
#include "Game/FrontEnd/clsMusic.h"
#include "Game/FrontEnd/clsObject.h"
#include "Game/FrontEnd/clsSound.h"
#include "Game/Graphics/clsFrontEnd3D.h"
#include "Game/Graphics/clsGraphics.h"
#include "Game/Graphics/clsMaths.h"
#include "Game/Shell/clsFileIO.h"
#include "Game/Shell/frmMain.h"

namespace Game::Shell {

// Created and released with the other engines; it has no members.
class clsUtilities {};

// One owned object whose address is published wherever the modules below the shell look for
// it: set when an object is given, cleared before the object goes, so nothing there ever
// sees a released one.
template <class T>
class Owned {
public:
    using Publish = std::function<void(T*)>;
    explicit Owned(Publish publish = {}) : publish_(std::move(publish)) {}
    Owned(const Owned&) = delete;
    Owned& operator=(const Owned&) = delete;
    ~Owned() { reset(); }

    Owned& operator=(std::unique_ptr<T> object) {
        reset();
        object_ = std::move(object);
        if (publish_) publish_(object_.get());
        return *this;
    }
    void reset() {
        if (publish_) publish_(nullptr);
        object_.reset();
    }

    T* get() const { return object_.get(); }
    T* operator->() const { return object_.get(); }
    T& operator*() const { return *object_; }
    explicit operator bool() const { return object_ != nullptr; }
    bool operator==(std::nullptr_t) const { return object_ == nullptr; }

private:
    std::unique_ptr<T> object_;
    Publish publish_;
};

class EngineOwner {
public:
    // Installs the shell's level load as what the menu's "Begin" asks for.
    EngineOwner();
    ~EngineOwner();
    EngineOwner(const EngineOwner&) = delete;
    EngineOwner& operator=(const EngineOwner&) = delete;

    Owned<clsFileIO> FileIO;
    Owned<Game::Graphics::clsGraphics> Graphics;
    Owned<Game::FrontEnd::clsInput> Input;
    Owned<Game::Graphics::clsMaths> Maths;
    Owned<Game::FrontEnd::clsMusic> Music;
    Owned<Game::FrontEnd::clsSound> Sound;
    Owned<clsUtilities> Utilities;
    Owned<Game::FrontEnd::clsBotAI> BotAI;
    Owned<Game::Core::clsDX7Err> DX7Err;
    Owned<Game::FrontEnd::clsObject> Object;
    Owned<Game::Graphics::clsFrontEnd3D> FrontEnd3D;
    Owned<frmMain> MainWindow;

    // Every engine a run of the game starts with, each one new.
    void MakeGameEngines();
    // The engines the benchmark drives, each one new: no sound, music, opponents or tunnel.
    void MakeBenchmarkEngines();

    // Terminates the engines that have a Terminate and releases everything held, in the
    // order of ReleaseSteps(); whatever was never made is passed over. Safe to call again.
    void Release();

    // The steps of Release, in their order:
    // - what draws through the graphics engine goes first, while the GL context its textures
    //   belong to is still there (the tunnel also holds a reference to the graphics engine);
    // - the graphics engine is terminated while the window its display was opened on still
    //   exists: restoring the display and its context needs that window; then the other
    //   engines are terminated;
    // - the engines are released;
    // - the window goes last, when nothing is left that was given it.
    static const std::vector<std::string>& ReleaseSteps();
    // Called with each step's name just before the step is taken (tests watch the order).
    void WatchRelease(std::function<void(const std::string& step)> watcher);

private:
    std::function<void(const std::string&)> watcher_;
};

// The shell's one owner, module-wide.
EngineOwner& Owner();

}  // namespace Game::Shell
