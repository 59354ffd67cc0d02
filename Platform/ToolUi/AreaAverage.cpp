/*
 * Averages a picture down or up to a fixed size using integer weights only. The constructor works
 * out once how each source column and row is divided among the result's columns and rows. AddRow
 * first gathers a source row into line_, one sum per result column and channel, then adds that
 * line to sums_ weighted by the row's shares. Result divides by the total weight and changes
 * nothing. Rows may come in any order for the arithmetic, but each must be added exactly once,
 * since sums_ is never cleared.
 */
#include "Platform/ToolUi/AreaAverage.h"

#include <algorithm>

namespace Platform::ToolUi {

// Source pixel i covers [i * target, (i + 1) * target) and result pixel j covers
// [j * source, (j + 1) * source) on one scale: the overlap is the share, and the shares of a
// result pixel add up to source.
std::vector<std::vector<AreaAverage::Share>> AreaAverage::Shares(int source, int target) {
    // With source 3 and target 2, pixel 0 covers [0, 2) and gives 2 to result 0; pixel 1 covers
    // [2, 4) and gives 1 to each result; pixel 2 gives 2 to result 1. Each result receives 3, the
    // source size.
    std::vector<std::vector<Share>> shares(static_cast<std::size_t>(source));
    for (int i = 0; i < source; ++i) {
        const std::int64_t begin = std::int64_t{i} * target;
        const std::int64_t end = begin + target;
        // begin / source is the result pixel that holds the start of this source pixel, so the
        // first overlap is never empty and the loop can stop at the first one that is.
        for (int j = static_cast<int>(begin / source); j < target; ++j) {
            const std::int64_t from = std::max(begin, std::int64_t{j} * source);
            const std::int64_t to = std::min(end, std::int64_t{j + 1} * source);
            if (to <= from) break;
            shares[static_cast<std::size_t>(i)].push_back({j, to - from});
        }
    }
    return shares;
}

AreaAverage::AreaAverage(int sourceWidth, int sourceHeight, QSize target)
    : sourceWidth_(sourceWidth),
      sourceHeight_(sourceHeight),
      target_(target),
      columns_(Shares(sourceWidth, target.width())),
      rows_(Shares(sourceHeight, target.height())),
      line_(static_cast<std::size_t>(target.width()) * 3),
      sums_(static_cast<std::size_t>(target.width()) * static_cast<std::size_t>(target.height()) *
            3) {
    // When the result is wider than the source, resultColumns_ stays empty, and AddRow takes that
    // as the sign to walk the source columns instead.
    if (sourceWidth < target.width()) return;
    resultColumns_.resize(static_cast<std::size_t>(target.width()));
    for (Column& column : resultColumns_) column.fullFrom = sourceWidth;
    for (int i = 0; i < sourceWidth; ++i) {
        for (const Share& share : columns_[static_cast<std::size_t>(i)]) {
            Column& column = resultColumns_[static_cast<std::size_t>(share.target)];
            // A source pixel is target.width() units wide, so a share of that size means the whole
            // pixel falls into this result column. Such pixels are contiguous, so a range is
            // enough to record them.
            if (share.part == target.width()) {
                column.fullFrom = std::min(column.fullFrom, i);
                column.fullTo = std::max(column.fullTo, i + 1);
            } else {
                column.partial.push_back({i, share.part});
            }
        }
    }
    for (Column& column : resultColumns_) {
        // A result column may cover no pixel whole: from 4 to 3 columns, the middle one takes 2 of
        // 3 units from pixels 1 and 2. Its range then becomes the empty [0, 0).
        if (column.fullTo <= column.fullFrom) column.fullFrom = column.fullTo = 0;
    }
}

void AreaAverage::AddRow(int y, const QRgb* row) {
    if (y < 0 || y >= sourceHeight_) return;
    // line_ is reused from row to row. The widening loop below adds to it and would otherwise
    // carry over the previous row.
    std::fill(line_.begin(), line_.end(), 0);
    if (!resultColumns_.empty()) {
        // Whole pixels summed in a row, the two part-covered ones at each end weighed.
        const std::int64_t whole = target_.width();
        for (std::size_t j = 0; j < resultColumns_.size(); ++j) {
            const Column& column = resultColumns_[j];
            // 32 bits are enough for 16843009 pixels of value 255 in one result column; the 64-bit
            // weighting comes after the loop.
            std::uint32_t r = 0, g = 0, b = 0;
            for (int x = column.fullFrom; x < column.fullTo; ++x) {
                const QRgb pixel = row[x];
                r += static_cast<std::uint32_t>(qRed(pixel));
                g += static_cast<std::uint32_t>(qGreen(pixel));
                b += static_cast<std::uint32_t>(qBlue(pixel));
            }
            std::int64_t* sum = &line_[j * 3];
            // Whole pixels all have the same weight, so one multiplication after the loop replaces
            // one for each pixel.
            sum[0] = whole * r;
            sum[1] = whole * g;
            sum[2] = whole * b;
            for (const Share& share : column.partial) {
                const QRgb pixel = row[share.target];
                sum[0] += share.part * qRed(pixel);
                sum[1] += share.part * qGreen(pixel);
                sum[2] += share.part * qBlue(pixel);
            }
        }
    }
    // Runs only when the result is wider than the source; there one source pixel may feed several
    // result columns.
    for (int x = 0; resultColumns_.empty() && x < sourceWidth_; ++x) {
        const QRgb pixel = row[x];
        const std::int64_t r = qRed(pixel), g = qGreen(pixel), b = qBlue(pixel);
        for (const Share& share : columns_[static_cast<std::size_t>(x)]) {
            std::int64_t* sum = &line_[static_cast<std::size_t>(share.target) * 3];
            sum[0] += r * share.part;
            sum[1] += g * share.part;
            sum[2] += b * share.part;
        }
    }
    // A source row on the border of two result rows is added to both, by its share in each.
    for (const Share& share : rows_[static_cast<std::size_t>(y)]) {
        const std::size_t width = static_cast<std::size_t>(target_.width()) * 3;
        std::int64_t* sum = &sums_[static_cast<std::size_t>(share.target) * width];
        for (std::size_t k = 0; k < width; ++k) sum[k] += line_[k] * share.part;
    }
}

QImage AreaAverage::Result() const {
    QImage result(target_, QImage::Format_RGB32);
    // The column shares of a result pixel add up to sourceWidth_ and its row shares to
    // sourceHeight_, so their product is the full weight.
    const std::int64_t whole = std::int64_t{sourceWidth_} * sourceHeight_;
    for (int y = 0; y < target_.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(result.scanLine(y));
        const std::int64_t* sum =
            &sums_[static_cast<std::size_t>(y) * static_cast<std::size_t>(target_.width()) * 3];
        for (int x = 0; x < target_.width(); ++x) {
            int channel[3];
            for (int k = 0; k < 3; ++k) {
                // Adding half the divisor before dividing rounds without fractions: with whole 4
                // and sum 10, (20 + 4) / 8 gives 3 for a mean of 2.5.
                channel[k] = static_cast<int>((2 * sum[3 * x + k] + whole) / (2 * whole));
            }
            line[x] = qRgb(channel[0], channel[1], channel[2]);
        }
    }
    return result;
}

}  // namespace Platform::ToolUi
