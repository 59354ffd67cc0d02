#pragma once
// Scaling a picture to a fixed size by area averaging, fed one row at a time: each pixel of
// the result is the mean of the source area it covers, partly covered pixels counting by the
// part they cover. Exact integer sums, so the result does not depend on how the rows come.

#include <QImage>
#include <QRgb>

#include <cstdint>
#include <vector>

namespace Platform::ToolUi {

class AreaAverage {
public:
    // A source of sourceWidth x sourceHeight pixels to a result of target (both at least 1).
    AreaAverage(int sourceWidth, int sourceHeight, QSize target);

    // Source row y (0 .. sourceHeight - 1, in order), sourceWidth RGB32 pixels.
    void AddRow(int y, const QRgb* row);

    // RGB32, once every row was added; each channel rounded to the nearest, halves up.
    QImage Result() const;

private:
    struct Share {
        int target;         // the result column (or row) it goes to
        std::int64_t part;  // how much of it, in 1 / target-size of a source pixel
    };
    static std::vector<std::vector<Share>> Shares(int source, int target);

    int sourceWidth_;
    int sourceHeight_;
    QSize target_;
    std::vector<std::vector<Share>> columns_;  // per source column
    // Scaled down (each result column at least one source pixel wide), per result column:
    // the source pixels it covers whole, [fullFrom, fullTo), and its partly covered ones.
    struct Column {
        int fullFrom = 0;
        int fullTo = 0;
        std::vector<Share> partial;  // target here: the source column
    };
    std::vector<Column> resultColumns_;
    std::vector<std::vector<Share>> rows_;  // per source row
    std::vector<std::int64_t> line_;        // one source row's sums per result column
    std::vector<std::int64_t> sums_;        // per result pixel and channel
};

}  // namespace Platform::ToolUi
