/*
 * Encodes interleaved float samples as a complete Ogg Vorbis stream held in one string. Samples go
 * into the analysis state in chunks and come out as blocks; the bitrate manager turns blocks into
 * packets, the Ogg stream gathers packets into pages, and Append copies each page to the result.
 * The codec states build on one another, so they are set up from info to block and cleared in the
 * reverse order.
 */
#include "assets/Sound/OggVorbis.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>

namespace Sound {
namespace {

void Append(std::string& out, const ogg_page& page) {
    // The page only points into the stream's own memory, which the next call on the stream may
    // reuse, so both parts are copied at once.
    out.append(reinterpret_cast<const char*>(page.header),
               static_cast<std::size_t>(page.header_len));
    out.append(reinterpret_cast<const char*>(page.body), static_cast<std::size_t>(page.body_len));
}

}  // namespace

std::string EncodeOggVorbis(const StereoBuffer& song, float quality, const std::string& title) {
    vorbis_info info;
    vorbis_info_init(&info);
    // Nothing but `info` exists yet, so it is all that a refusal has to clear.
    if (vorbis_encode_init_vbr(&info, 2, kRate, quality) != 0) {
        vorbis_info_clear(&info);
        return {};
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_comment_add_tag(&comment, "TITLE", title.c_str());
    vorbis_comment_add_tag(&comment, "ARTIST", "Brassvolt");

    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    // A fixed serial number: the same song gives the same file.
    ogg_stream_init(&stream, 0x42565354);

    std::string out;
    ogg_packet header, commentPacket, codebooks;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentPacket, &codebooks);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentPacket);
    ogg_stream_packetin(&stream, &codebooks);
    // Flushing forces the headers out even though they don't fill a page, so the first audio
    // packet starts on a fresh page, as Vorbis in Ogg requires.
    ogg_page page;
    while (ogg_stream_flush(&stream, &page) != 0) Append(out, page);

    constexpr std::size_t kChunk = 4096;
    const std::size_t frames = song.Frames();
    bool ended = false;
    for (std::size_t at = 0; !ended;) {
        // Reaches 0 once all is fed: 10000 frames go in as 4096, 4096, 1808, then 0. An empty song
        // starts at 0.
        const std::size_t n = std::min(kChunk, frames - at);
        if (n == 0) {
            // Zero frames tells the encoder that the input has ended, so it can mark its last
            // packet as the end of the stream.
            vorbis_analysis_wrote(&dsp, 0);
        } else {
            float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
            for (std::size_t i = 0; i < n; ++i) {
                buffer[0][i] = song.samples[2 * (at + i)];
                buffer[1][i] = song.samples[2 * (at + i) + 1];
            }
            vorbis_analysis_wrote(&dsp, static_cast<int>(n));
            at += n;
        }
        // A chunk may complete no block or several, so this drains whatever is ready before more
        // samples go in.
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
                ogg_stream_packetin(&stream, &packet);
                while (!ended && ogg_stream_pageout(&stream, &page) != 0) {
                    Append(out, page);
                    if (ogg_page_eos(&page)) ended = true;
                }
            }
        }
        if (n == 0 && !ended) {
            // The encoder has had the end; whatever is left goes out now.
            while (ogg_stream_flush(&stream, &page) != 0) Append(out, page);
            ended = true;
        }
    }

    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

}  // namespace Sound
