#include "LightMap/Window/LivePreview.h"

#include "LightMap/Command/PreviewPicture.h"

#include <utility>

namespace LightMap {

LivePreview::LivePreview(QObject* parent) : QObject(parent) {}

LivePreview::~LivePreview() = default;

void LivePreview::Request(const HeightGrid& heights, AmbientColour ambient,
                          const LightList& lights) {
    const std::uint64_t request = ++requested_;
    runner_.Submit([this, request, heights, ambient, lights] {
        engine_.HMap = heights;
        engine_.ComputeLightMap(CompileVersion::V1, ambient, lights);
        QImage picture = PreviewPicture(engine_.QuadCells());
        // Queued to this object: dropped unseen if it is gone by then.
        QMetaObject::invokeMethod(
            this, [this, request, picture = std::move(picture)] { Deliver(request, picture); },
            Qt::QueuedConnection);
    });
}

void LivePreview::Discard() { discarded_ = requested_; }

void LivePreview::Deliver(std::uint64_t request, const QImage& picture) {
    // A coalesced run can end after a newer one was shown; an older picture never returns.
    if (request <= discarded_ || request <= shown_) return;
    shown_ = request;
    emit Ready(picture);
}

}  // namespace LightMap
