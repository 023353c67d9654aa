/*
 * Encodes the float channels of a sound into an Ogg Vorbis file. Samples go block by block into
 * the Vorbis analysis state, come out as packets, and are gathered into Ogg pages that are written
 * to disk. The three header packets must go in before any audio, and an empty block must close the
 * stream. An Encoder owns the library states, so they are released on an exception as well as on a
 * normal return.
 */
#include "sounds/OggWriter.h"

#include <ogg/ogg.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <fstream>
#include <stdexcept>

namespace assets::sound {
namespace {

// The libvorbis and libogg states of one encoding, released in reverse order.
struct Encoder {
    vorbis_info info;
    vorbis_comment comment;
    vorbis_dsp_state dsp;
    vorbis_block block;
    ogg_stream_state stream;
    // The destructor also runs when setup throws midway, so these tell it which states exist to be
    // cleared.
    bool dspReady = false, streamReady = false;

    Encoder() {
        vorbis_info_init(&info);
        vorbis_comment_init(&comment);
    }
    ~Encoder() {
        if (streamReady) ogg_stream_clear(&stream);
        if (dspReady) {
            vorbis_block_clear(&block);
            vorbis_dsp_clear(&dsp);
        }
        vorbis_comment_clear(&comment);
        vorbis_info_clear(&info);
    }
    Encoder(const Encoder&) = delete;
    Encoder& operator=(const Encoder&) = delete;
};

void writePage(std::ofstream& out, const ogg_page& page) {
    out.write(reinterpret_cast<const char*>(page.header), page.header_len);
    out.write(reinterpret_cast<const char*>(page.body), page.body_len);
}

}  // namespace

void OggWriter::write(const std::filesystem::path& path, const Sound& sound,
                      const std::string& title, std::uint32_t serial, float quality) {
    const int channels = static_cast<int>(sound.channels.size());
    // frames() measures the first channel only, so a second one must be at least as long for the
    // block copies further down.
    if (channels < 1 || channels > 2 || sound.frames() == 0)
        throw std::runtime_error("ogg: " + title + ": needs one or two channels of samples");
    std::ofstream out(path, std::ios::binary);
    if (!out) throw std::runtime_error("ogg: cannot write " + path.string());

    Encoder e;
    if (vorbis_encode_init_vbr(&e.info, channels, RATE, quality) != 0)
        throw std::runtime_error("ogg: " + title + ": the encoder refused its settings");
    vorbis_comment_add_tag(&e.comment, "TITLE", title.c_str());
    vorbis_analysis_init(&e.dsp, &e.info);
    vorbis_block_init(&e.dsp, &e.block);
    e.dspReady = true;
    ogg_stream_init(&e.stream, static_cast<int>(serial));
    e.streamReady = true;

    ogg_packet id, comments, codebooks;
    vorbis_analysis_headerout(&e.dsp, &e.comment, &id, &comments, &codebooks);
    ogg_stream_packetin(&e.stream, &id);
    ogg_stream_packetin(&e.stream, &comments);
    ogg_stream_packetin(&e.stream, &codebooks);
    // A flush forces out a page that is only partly filled, whereas the pageout used for audio
    // waits until enough data has gathered.
    ogg_page page;
    while (ogg_stream_flush(&e.stream, &page) != 0) writePage(out, page);  // audio starts a page

    // Hands blocks of samples over and writes whatever pages they complete; 0 frames ends it.
    const auto feed = [&](std::int64_t from, int frames) {
        if (frames > 0) {
            float** buffer = vorbis_analysis_buffer(&e.dsp, frames);
            for (int c = 0; c < channels; ++c)
                std::copy_n(sound.channels[c].begin() + from, frames, buffer[c]);
        }
        // A count of 0 tells libvorbis that the input has ended, which lets it release the last
        // blocks and mark the final packet.
        vorbis_analysis_wrote(&e.dsp, frames);
        ogg_packet packet;
        // One submission may complete no block or several, so each stage is drained until it has
        // nothing more to give.
        while (vorbis_analysis_blockout(&e.dsp, &e.block) == 1) {
            vorbis_analysis(&e.block, nullptr);
            vorbis_bitrate_addblock(&e.block);
            while (vorbis_bitrate_flushpacket(&e.dsp, &packet) == 1) {
                ogg_stream_packetin(&e.stream, &packet);
                while (ogg_stream_pageout(&e.stream, &page) != 0) writePage(out, page);
            }
        }
    };
    constexpr int BLOCK = 4096;
    // The last block takes what is left: 10000 frames go in as 4096, 4096 and 1808.
    for (std::int64_t at = 0; at < sound.frames(); at += BLOCK)
        feed(at, static_cast<int>(std::min<std::int64_t>(BLOCK, sound.frames() - at)));
    feed(0, 0);
    while (ogg_stream_flush(&e.stream, &page) != 0) writePage(out, page);
    // Buffered bytes may fail only now, on a full disk for example; left to the stream's
    // destructor, that failure would go unreported.
    if (!out.flush()) throw std::runtime_error("ogg: write error on " + path.string());
}

}  // namespace assets::sound
