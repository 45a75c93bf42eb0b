/*
 * Feeds samples through libvorbisenc and libogg in one call: blocks of samples become packets,
 * packets become pages, and pages go to the output stream. The three header packets must come
 * before the audio, and the loop runs until the page marked as the end of the stream has been
 * written. The output file is committed only after that.
 */
#include "OggWriter.h"

#include <cstdio>
#include <stdexcept>
#include <vorbis/vorbisenc.h>

#include "outputs/OutputFile.h"

namespace sound {

namespace {

void putPage(std::FILE* out, const ogg_page& page) {
    std::fwrite(page.header, 1, size_t(page.header_len), out);
    std::fwrite(page.body, 1, size_t(page.body_len), out);
}

} // namespace

void OggWriter::write(const std::string& path, const std::vector<float>& stereo, int sampleRate, float quality) {
    outputs::OutputFile file(path);
    std::FILE* out = file.stream();

    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, 2, sampleRate, quality) != 0) {
        throw std::runtime_error("vorbis encoder refused the format");
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_comment_add_tag(&vc, "ENCODER", "quorveld_sound");
    vorbis_dsp_state vd;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block vb;
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, 0x51564C44);

    ogg_packet header, comments, codebooks;
    vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comments);
    ogg_stream_packetin(&os, &codebooks);
    // Flushing forces the headers out even though they do not fill a page, so that the audio
    // begins on a fresh one, as the Vorbis format requires.
    ogg_page page;
    while (ogg_stream_flush(&os, &page)) putPage(out, page);

    // A frame is one left and one right sample; an unpaired last value is ignored.
    const size_t frames = stereo.size() / 2;
    size_t done = 0;
    bool end = false;
    while (!end) {
        // At most 4096 frames at a time: 10000 frames go in as 4096, 4096 and 1808, and the next
        // round has n at 0.
        size_t n = std::min<size_t>(4096, frames - done);
        if (n > 0) {
            float** buf = vorbis_analysis_buffer(&vd, int(n));
            for (size_t i = 0; i < n; ++i) {
                buf[0][i] = stereo[2 * (done + i)];
                buf[1][i] = stereo[2 * (done + i) + 1];
            }
            vorbis_analysis_wrote(&vd, int(n));
            done += n;
        } else {
            // Writing zero samples tells the encoder that the input is over, so it can mark its
            // last packet. Without it no page would carry the end flag and the outer loop would
            // not finish.
            vorbis_analysis_wrote(&vd, 0);
        }
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&vd, &packet)) {
                ogg_stream_packetin(&os, &packet);
                while (ogg_stream_pageout(&os, &page)) {
                    putPage(out, page);
                    if (ogg_page_eos(&page)) end = true;
                }
            }
        }
    }
    // Cleared in reverse order of set-up, with vi last because vd refers to it.
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    file.commit();
}

} // namespace sound
