#pragma once
// The lighting of the lights while they are edited: the compile's own lighting (version 1,
// the fast engine) of the current heights, lights and ambient colour, worked out on a thread
// of its own so that dragging a light never waits for it, and handed back as the picture
// version 1 draws. Requests made while one is being lit are coalesced: when it ends, only the
// newest starts. Nothing is written to a file and no compile is involved.

#include "LightMap/Engine/LightingEngine.h"
#include "LightMap/Engine/NewestJobRunner.h"

#include <QImage>
#include <QObject>

#include <cstdint>

namespace LightMap {

class LivePreview : public QObject {
    Q_OBJECT
public:
    explicit LivePreview(QObject* parent = nullptr);
    ~LivePreview() override;

    // Copies what it needs; returns at once.
    void Request(const HeightGrid& heights, AmbientColour ambient, const LightList& lights);
    // The pictures of the requests made so far are never handed back: the preview now shows
    // something else (a compile, an import) that they must not cover.
    void Discard();

signals:
    // On the thread the object lives on, newer pictures only, each once.
    void Ready(const QImage& picture);

private:
    void Deliver(std::uint64_t request, const QImage& picture);

    // Counted on the object's own thread.
    std::uint64_t requested_ = 0;
    std::uint64_t shown_ = 0;
    std::uint64_t discarded_ = 0;

    LightingEngine engine_;   // used by the runner's thread only
    NewestJobRunner runner_;  // last: it has ended before the engine goes
};

}  // namespace LightMap
