#pragma once

#include <filesystem>

namespace bench {

// Sound files of about `seconds` in temporary storage, one a kind, made
// from the test tones; each is removed with RemoveLongSounds.
std::filesystem::path LongMp3(double seconds);
enum class WaveKind { Pcm, ALaw, Gsm };
std::filesystem::path LongWave(double seconds, WaveKind kind = WaveKind::Pcm);
// A single Vorbis stream encoded here: copies of an Ogg file one after the
// other would make a chain of many streams, which no game has.
std::filesystem::path LongVorbis(double seconds);
void RemoveLongSounds();

}  // namespace bench
