/*
 * Holds the engines and the main window, publishes their addresses to the modules below the shell,
 * and takes them down in a fixed order. The constructor gives most Owned members a function that
 * writes the pointer into the shared records, so making or releasing an engine updates those
 * records by itself. The Make functions only fill the members; Release walks the table
 * kReleaseSteps, which is also the source of the names ReleaseSteps() returns. Owner() hands out
 * the single instance the shell uses.
 */
#include "Game/Shell/EngineOwner.h"

#include "Game/Core/SharedEngines.h"
#include "Game/Core/ShellRequests.h"
#include "Game/Shell/ModMain.h"

namespace Game::Shell {
namespace {

Game::Core::SharedEngines& Lent() { return Game::Core::Engines(); }
Game::Core::FrontEndViews& Viewed() { return Game::Core::Views(); }

// The actions are plain function pointers, which lambdas without captures convert to, so the table
// can be constexpr.
struct Step {
    const char* name;
    void (*take)(EngineOwner&);
};

// Terminates but keeps the object, because other engines are still to be terminated before the
// releases begin. An engine that was never made, or is already released, is skipped.
template <class T>
void TerminateIfMade(Owned<T>& engine) {
    if (engine) engine->Terminate();
}

// The order is the table's order, top to bottom. An engine added to EngineOwner needs its own
// entry here, or it outlives Release and goes only when the owner's members are destroyed.
constexpr Step kReleaseSteps[] = {
    {"release FrontEnd3D", [](EngineOwner& o) { o.FrontEnd3D.reset(); }},
    {"release Object", [](EngineOwner& o) { o.Object.reset(); }},
    {"terminate Graphics", [](EngineOwner& o) { TerminateIfMade(o.Graphics); }},
    {"terminate Input", [](EngineOwner& o) { TerminateIfMade(o.Input); }},
    {"terminate Sound", [](EngineOwner& o) { TerminateIfMade(o.Sound); }},
    {"terminate Music", [](EngineOwner& o) { TerminateIfMade(o.Music); }},
    {"terminate BotAI", [](EngineOwner& o) { TerminateIfMade(o.BotAI); }},
    {"release FileIO", [](EngineOwner& o) { o.FileIO.reset(); }},
    {"release Graphics", [](EngineOwner& o) { o.Graphics.reset(); }},
    {"release Input", [](EngineOwner& o) { o.Input.reset(); }},
    {"release Maths", [](EngineOwner& o) { o.Maths.reset(); }},
    {"release Music", [](EngineOwner& o) { o.Music.reset(); }},
    {"release Sound", [](EngineOwner& o) { o.Sound.reset(); }},
    {"release Utilities", [](EngineOwner& o) { o.Utilities.reset(); }},
    {"release BotAI", [](EngineOwner& o) { o.BotAI.reset(); }},
    {"release DX7Err", [](EngineOwner& o) { o.DX7Err.reset(); }},
    {"release MainWindow", [](EngineOwner& o) { o.MainWindow.reset(); }},
};

}  // namespace

// Music, Sound, BotAI and Object are published in two records, and both have to be set and cleared
// together. Utilities and MainWindow get no function, so they are owned here without being
// published.
EngineOwner::EngineOwner()
    : FileIO([](clsFileIO* p) { Lent().FileIO = p; }),
      Graphics([](Game::Graphics::clsGraphics* p) { Lent().Graphics = p; }),
      Input([](Game::FrontEnd::clsInput* p) { Lent().Input = p; }),
      Maths([](Game::Graphics::clsMaths* p) { Lent().Maths = p; }),
      Music([](Game::FrontEnd::clsMusic* p) {
          Lent().Music = p;
          Viewed().Music = p;
      }),
      Sound([](Game::FrontEnd::clsSound* p) {
          Lent().Sound = p;
          Viewed().Sound = p;
      }),
      BotAI([](Game::FrontEnd::clsBotAI* p) {
          Lent().BotAI = p;
          Viewed().BotAI = p;
      }),
      DX7Err([](Game::Core::clsDX7Err* p) { Lent().DX7Err = p; }),
      Object([](Game::FrontEnd::clsObject* p) {
          Lent().Object = p;
          Viewed().Object = p;
      }),
      FrontEnd3D([](Game::Graphics::clsFrontEnd3D* p) { Lent().FrontEnd3D = p; }) {
    // Reads the current requests and changes one, so that any others already installed are kept.
    Game::Core::ShellRequests requests = Game::Core::CurrentShellRequests();
    requests.loadNewLevel = LoadNewLevel;
    Game::Core::SetShellRequests(std::move(requests));
}

// Runs while all members still exist. Left to themselves they would be destroyed in reverse order
// of declaration, with the window first, ahead of the graphics engine that needs it.
EngineOwner::~EngineOwner() { Release(); }

void EngineOwner::MakeGameEngines() {
    FileIO = std::make_unique<clsFileIO>();
    Graphics = std::make_unique<Game::Graphics::clsGraphics>();
    Input = std::make_unique<Game::FrontEnd::clsInput>();
    Maths = std::make_unique<Game::Graphics::clsMaths>();
    Music = std::make_unique<Game::FrontEnd::clsMusic>();
    Sound = std::make_unique<Game::FrontEnd::clsSound>();
    Utilities = std::make_unique<clsUtilities>();
    BotAI = std::make_unique<Game::FrontEnd::clsBotAI>();
    DX7Err = std::make_unique<Game::Core::clsDX7Err>();
    Object = std::make_unique<Game::FrontEnd::clsObject>();
    // Comes after Graphics because it is given a reference to that engine, which must exist by
    // then.
    FrontEnd3D = std::make_unique<Game::Graphics::clsFrontEnd3D>(*Graphics);
}

void EngineOwner::MakeBenchmarkEngines() {
    FileIO = std::make_unique<clsFileIO>();
    Graphics = std::make_unique<Game::Graphics::clsGraphics>();
    Input = std::make_unique<Game::FrontEnd::clsInput>();
    Maths = std::make_unique<Game::Graphics::clsMaths>();
    DX7Err = std::make_unique<Game::Core::clsDX7Err>();
    Object = std::make_unique<Game::FrontEnd::clsObject>();
}

// Every step is taken and reported to the watcher, even when its engine is absent. Resetting an
// empty member just publishes null again, which is why a second call does no harm.
void EngineOwner::Release() {
    for (const Step& step : kReleaseSteps) {
        if (watcher_) watcher_(step.name);
        step.take(*this);
    }
}

const std::vector<std::string>& EngineOwner::ReleaseSteps() {
    // Built once, on the first call, from the same table Release walks, so the names cannot differ
    // from the steps taken.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> list;
        for (const Step& step : kReleaseSteps) list.emplace_back(step.name);
        return list;
    }();
    return names;
}

// Replaces the watcher set before; an empty function turns watching off.
void EngineOwner::WatchRelease(std::function<void(const std::string& step)> watcher) {
    watcher_ = std::move(watcher);
}

EngineOwner& Owner() {
    // Made on the first call, and destroyed at normal program exit, where the destructor releases
    // whatever is still held.
    static EngineOwner owner;
    return owner;
}

}  // namespace Game::Shell
