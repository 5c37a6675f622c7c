/*
 * Makes long sound files in the temporary directory, either by repeating the contents of a short
 * test file or by encoding a sine wave. The MP3 and WAV makers read their source whole and write
 * it out again and again, the WAV one after correcting its header. The Vorbis maker feeds samples
 * to the encoder, and its helpers carry the result on from blocks to packets, to Ogg pages, to the
 * file. Each maker gets its path from PathOf, which also records it in a shared list that
 * RemoveLongSounds later empties. Nothing locks that list, so calls must not overlap between
 * threads.
 */
#include "long_sounds.h"

#include <vorbis/vorbisenc.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <numbers>
#include <string>
#include <vector>

namespace bench {
namespace {

const std::filesystem::path kData = KADRY_TEST_DATA;

std::vector<std::filesystem::path> made;

// Drops the fraction of the seconds: "wav" with 60.9 gives kadry-long-wav-60.mp3, the same file as
// 60.0, and the later call overwrites it. The name ends in .mp3 whatever the format inside.
std::filesystem::path PathOf(const char* kind, double seconds) {
  made.push_back(std::filesystem::temp_directory_path() /
                 ("kadry-long-" + std::string(kind) + "-" + std::to_string(static_cast<int>(seconds)) + ".mp3"));
  return made.back();
}

// Binary mode keeps the bytes as they are; a file that cannot be opened gives an empty string.
std::string Read(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Stores the low byte first, so 0x12345678 becomes 78 56 34 12. The four bytes must already exist,
// for the string is not grown.
void PutLe32(std::string& bytes, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + static_cast<size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

uint32_t Le32(const std::string& bytes, size_t at) {
  uint32_t value = 0;
  // The step through uint8_t keeps a byte of 0x80 or more from being sign-extended over the higher
  // bits.
  for (size_t i = 0; i < 4; ++i) value |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + i])) << (8 * i);
  return value;
}

// Takes the Ogg pages the stream has ready out to the file.
void WritePages(ogg_stream_state& stream, std::ofstream& out, bool flush) {
  ogg_page page;
  // Pageout yields a page once enough data has gathered, while flush also forces out a partly
  // filled one. The page points into the stream's own memory, so it is written before the next one
  // is asked for.
  while (flush ? ogg_stream_flush(&stream, &page) : ogg_stream_pageout(&stream, &page)) {
    out.write(reinterpret_cast<const char*>(page.header), page.header_len);
    out.write(reinterpret_cast<const char*>(page.body), page.body_len);
  }
}

void WritePackets(vorbis_dsp_state& dsp, vorbis_block& block, ogg_stream_state& stream, std::ofstream& out) {
  ogg_packet packet;
  // Takes every block the encoder can form from the samples so far; the rest wait inside it for
  // more samples or for the end mark.
  while (vorbis_analysis_blockout(&dsp, &block) == 1) {
    vorbis_analysis(&block, nullptr);
    vorbis_bitrate_addblock(&block);
    while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
      ogg_stream_packetin(&stream, &packet);
      WritePages(stream, out, false);
    }
  }
}

}  // namespace

// MPEG audio is a plain sequence of frames, so copies of the test tone one
// after the other play one after the other.
std::filesystem::path LongMp3(double seconds) {
  const std::string tone = Read(kData / "tone-440-stereo.mp3");
  auto path = PathOf("mp3", seconds);
  std::ofstream out(path, std::ios::binary);
  // Counts the tone as half a second: 60 seconds make 120 copies, and 1.4 seconds make 2, as the
  // fraction is cut.
  for (int i = 0; i < static_cast<int>(seconds / 0.5); ++i) out << tone;
  return path;
}

// The samples of a half-second WAV tone again and again, under one header,
// its sizes and its frame count (for an encoding of blocks) made to fit.
std::filesystem::path LongWave(double seconds, WaveKind kind) {
  // Both tables are indexed by WaveKind, so their order must follow the enum and a new kind needs
  // an entry in each.
  static const char* const kFiles[] = {"kind-wav-s16.mp3", "kind-wav-a-law-1.mp3", "kind-wav-gsm.mp3"};
  static const char* const kNames[] = {"wav", "alaw.wav", "gsm.wav"};
  const std::string wave = Read(kData / kFiles[static_cast<int>(kind)]);
  // Skips the four-letter tag and the four-byte size after it: a tag at 36 puts the samples at 44
  // and their size at 40.
  const size_t dataAt = wave.find("data") + 8;
  const size_t dataBytes = Le32(wave, dataAt - 4);
  const std::string samples = wave.substr(dataAt, dataBytes);
  const auto copies = static_cast<size_t>(seconds / 0.5);
  std::string header = wave.substr(0, dataAt);
  // The RIFF size leaves out the first 8 bytes. With a 44-byte header and 120 copies of 1,000
  // bytes it is 120,036, and the data size below is 120,000.
  PutLe32(header, 4, static_cast<uint32_t>(header.size() - 8 + copies * samples.size()));
  PutLe32(header, dataAt - 4, static_cast<uint32_t>(copies * samples.size()));
  if (const size_t fact = header.find("fact"); fact != std::string::npos) {
    PutLe32(header, fact + 8, static_cast<uint32_t>(copies * Le32(header, fact + 8)));
  }
  auto path = PathOf(kNames[static_cast<int>(kind)], seconds);
  std::ofstream out(path, std::ios::binary);
  out << header;
  for (size_t i = 0; i < copies; ++i) out << samples;
  return path;
}

std::filesystem::path LongVorbis(double seconds) {
  constexpr int kRate = 22050;
  constexpr int kPiece = 4096;
  vorbis_info info;
  vorbis_info_init(&info);
  vorbis_encode_init_vbr(&info, 1, kRate, 0.0f);
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_dsp_state dsp;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block block;
  vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  ogg_stream_init(&stream, 1);
  ogg_packet headers[3];
  vorbis_analysis_headerout(&dsp, &comment, &headers[0], &headers[1], &headers[2]);
  for (ogg_packet& header : headers) ogg_stream_packetin(&stream, &header);
  auto path = PathOf("ogg", seconds);
  std::ofstream out(path, std::ios::binary);
  // Vorbis audio has to begin on a fresh page, so the headers are flushed before any sound goes
  // in.
  WritePages(stream, out, true);
  const auto frames = static_cast<long>(seconds * kRate);
  // Writes whole pieces, so the length rounds up: one second is 22,050 samples but takes 6 pieces,
  // 24,576 samples.
  for (long done = 0; done < frames; done += kPiece) {
    float** buffer = vorbis_analysis_buffer(&dsp, kPiece);
    for (long i = 0; i < kPiece; ++i) {
      buffer[0][i] =
          0.5f * static_cast<float>(std::sin(2 * std::numbers::pi * 440.0 * static_cast<double>(done + i) / kRate));
    }
    vorbis_analysis_wrote(&dsp, kPiece);
    WritePackets(dsp, block, stream, out);
  }
  // A count of zero tells the encoder that the sound has ended, which releases its last blocks;
  // the flush after them writes the final, partly filled page.
  vorbis_analysis_wrote(&dsp, 0);
  WritePackets(dsp, block, stream, out);
  WritePages(stream, out, true);
  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  return path;
}

void RemoveLongSounds() {
  // A path recorded twice does no harm, since removing a file that is already gone is not an
  // error.
  for (const auto& path : made) std::filesystem::remove(path);
  made.clear();
}

}  // namespace bench
