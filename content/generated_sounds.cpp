#include "content/generated_sounds.h"

#include <algorithm>
#include <array>
#include <random>

#include "content/sound_synth.h"
#include "engine/audio/clip_registry.h"
#include "game/common/sound_names.h"

namespace content {
namespace {

using engine::audio::AudioClip;
using engine::audio::ClipRegistry;

// A falling octave, 1320 to 880 Hz being a fifth down, would sound plain alone, so a brief high
// triangle and a burst of noise sharpen its onset. The 0.1 s main tone leaves 0.02 s of the 0.12 s
// clip after it.
std::unique_ptr<AudioClip> ClickPlay() {
    Synth play(0.12f, 1);
    play.Add(Tone{.startHz = 1320,
                  .endHz = 880,
                  .duration = 0.1f,
                  .level = 0.7f,
                  .envelope = {.attack = 0.002f, .decay = 0.03f, .release = 0.02f}});
    play.Add(Tone{.wave = Wave::Triangle,
                  .startHz = 2640,
                  .endHz = 2640,
                  .duration = 0.03f,
                  .level = 0.2f,
                  .envelope = {.attack = 0.001f, .decay = 0.01f}});
    play.Add(Noise{.duration = 0.012f, .level = 0.25f, .lowHz = 3000, .highHz = 9000});
    return play.Finish(std::string(kClickPlaySound), 0.7f);
}

// Lower, shorter and less bright than ClickPlay, so the two clicks can be told apart: the glide is
// only 900 to 780 Hz and there is no second tone. It also finishes at 0.6 where ClickPlay uses
// 0.7.
std::unique_ptr<AudioClip> ClickOther() {
    Synth other(0.08f, 2);
    other.Add(Tone{.startHz = 900,
                   .endHz = 780,
                   .duration = 0.07f,
                   .level = 0.7f,
                   .envelope = {.attack = 0.002f, .decay = 0.02f, .release = 0.015f}});
    other.Add(Noise{.duration = 0.008f, .level = 0.2f, .lowHz = 2500, .highHz = 8000});
    return other.Finish(std::string(kClickOtherSound), 0.6f);
}

// Four bars of A minor, F, C, G at 120 beats a minute; every note ends inside
// the eight seconds, so the loop joins without a seam.
std::unique_ptr<AudioClip> MenuMusic() {
    constexpr float kBeat = 0.5f;
    // One row per bar. The third is C with its G at the bottom (55, 60, 64), which keeps the upper
    // notes close to those of the bars around it; kRoots supplies the real root below.
    constexpr std::array<std::array<int, 3>, 4> kChords{
        {{57, 60, 64}, {53, 57, 60}, {55, 60, 64}, {55, 59, 62}}};
    constexpr std::array<int, 4> kRoots{45, 41, 48, 43};
    // Positions in the bar's chord, not notes, so the same pattern fits all four bars. Each value
    // must stay within 0 to 2.
    constexpr std::array<int, 8> kArpeggio{0, 1, 2, 1, 0, 2, 1, 2};
    // 16 beats of 0.5 s give the 8 s loop. Changing kBeat moves the starts and this length, but
    // the bass, drum and arpeggio durations are fixed seconds and would have to be checked again.
    Synth music(16 * kBeat, 3);
    for (int bar = 0; bar < 4; ++bar) {
        const float barStart = static_cast<float>(bar) * 4 * kBeat;
        const auto& chord = kChords[static_cast<std::size_t>(bar)];
        for (int note : chord) {
            // The held chord lasts the whole bar. In the last bar it starts at 6 s and ends
            // exactly at 8 s, its release bringing it down before the loop point.
            music.Add(Tone{.startHz = NoteHz(note),
                           .endHz = NoteHz(note),
                           .start = barStart,
                           .duration = 4 * kBeat,
                           .level = 0.1f,
                           .envelope = {.attack = 0.3f, .release = 0.6f},
                           .vibratoHz = 4.0f,
                           .vibratoDepth = 0.003f});
        }
        for (int beat = 0; beat < 4; ++beat) {
            const float at = barStart + static_cast<float>(beat) * kBeat;
            const float root = NoteHz(kRoots[static_cast<std::size_t>(bar)]);
            // The bass note is 0.45 s long in a 0.5 s beat, which leaves a short gap before the
            // next one. The last starts at 7.5 s and ends at 7.95 s.
            music.Add(Tone{.wave = Wave::Triangle,
                           .startHz = root,
                           .endHz = root,
                           .start = at,
                           .duration = 0.45f,
                           .level = 0.35f,
                           .envelope = {.decay = 0.25f, .release = 0.05f}});
            // A drum thump on the first and third beats, made by a sine-like tone dropping quickly
            // from 120 to 45 Hz.
            if (beat % 2 == 0) {
                music.Add(Tone{.startHz = 120,
                               .endHz = 45,
                               .start = at,
                               .duration = 0.25f,
                               .level = 0.5f,
                               .envelope = {.attack = 0.002f, .decay = 0.08f}});
            }
            // A hiss halfway between beats, 0.25 s after each, which sets the off-beat against the
            // thump and the bass.
            music.Add(Noise{.start = at + kBeat / 2,
                            .duration = 0.05f,
                            .level = 0.12f,
                            .lowHz = 5000,
                            .highHz = 10000,
                            .envelope = {.attack = 0.001f, .decay = 0.015f}});
        }
        for (int step = 0; step < 8; ++step) {
            // Adding 12 lifts the chord note one octave, clear of the held chord. Bar 0 plays 69,
            // 72, 76, 72, 69, 76, 72, 76.
            const int note =
                chord[static_cast<std::size_t>(kArpeggio[static_cast<std::size_t>(step)])] + 12;
            // Eight steps of 0.25 s fill the bar. The final one starts at 6 + 7 * 0.25 = 7.75 s
            // and ends at 7.99 s, the closest of the plucked notes to the loop point.
            music.Add(Tone{.wave = Wave::Triangle,
                           .startHz = NoteHz(note),
                           .endHz = NoteHz(note),
                           .start = barStart + static_cast<float>(step) * kBeat / 2,
                           .duration = 0.24f,
                           .level = 0.15f,
                           .envelope = {.decay = 0.12f, .release = 0.04f}});
        }
    }
    return music.Finish(std::string(kMenuMusic), 0.6f);
}

// Six seconds of place, looped: wind or water under the calls of small life.
// The flavour follows the map's id; every call ends inside the loop.
std::unique_ptr<AudioClip> Ambience(int mapId) {
    constexpr float kLength = 6.0f;
    constexpr float kBed = kLength + 0.5f;  // the beds run on, to be cross-faded over the start
    // One seed per map id feeds both the Synth and the event times below, so maps of the same
    // flavour, such as ids 1 and 4, still differ in when their calls sound.
    const auto seed = static_cast<std::uint32_t>(100 + mapId);
    Synth ambience(kBed, seed);
    std::mt19937 events(seed);
    // Draws one start time and advances the generator, so reordering the loops below, or adding a
    // draw, shifts the times of the calls drawn afterwards.
    auto at = [&events](float from, float to) {
        return std::uniform_real_distribution<float>(from, to)(events);
    };
    // Without attack or release the beds keep their level to both ends, which the cross-fade
    // needs. Their tremolo rates also fit whole cycles into six seconds: 1/3 Hz gives 2, 2/3 gives
    // 4, 1 gives 6, 1/6 gives 1 and 0.5 gives 3. A rate that does not fit would make the swell
    // jump at the join.
    const Envelope steady{.attack = 0.0f, .release = 0.0f};
    // The remainder of a negative id is negative or zero in C++, so 3 is added and the remainder
    // taken again. Id -2 gives -2, then 1, and lands on the wetland.
    switch (((mapId % 3) + 3) % 3) {
        case 0:  // dry grassland: a soft wind, cicadas, a far bird
            ambience.Add(Noise{.duration = kBed,
                               .level = 0.5f,
                               .lowHz = 80,
                               .highHz = 500,
                               .envelope = steady,
                               .tremoloHz = 1.0f / 3,
                               .tremoloDepth = 0.5f});
            for (int i = 0; i < 4; ++i) {
                // Starts are drawn independently, so cicadas may overlap. The latest ends at 5.0 +
                // 0.7 = 5.7 s. The fast 35 Hz tremolo at full depth turns a plain tone into a
                // buzz.
                ambience.Add(Tone{.startHz = 4200,
                                  .endHz = 4100,
                                  .start = at(0.5f, 5.0f),
                                  .duration = 0.7f,
                                  .level = 0.06f,
                                  .envelope = {.attack = 0.1f, .release = 0.2f},
                                  .tremoloHz = 35,
                                  .tremoloDepth = 1.0f});
            }
            for (int i = 0; i < 2; ++i) {
                // Drawn once for both notes of the bird, to keep them together: up, a pause of
                // 0.05 s, then down. The second ends at 5.5 + 0.2 + 0.15 = 5.85 s at the latest.
                const float start = at(0.5f, 5.5f);
                ambience.Add(Tone{.startHz = 2500,
                                  .endHz = 3200,
                                  .start = start,
                                  .duration = 0.15f,
                                  .level = 0.08f,
                                  .envelope = {.attack = 0.02f, .release = 0.05f}});
                ambience.Add(Tone{.startHz = 2900,
                                  .endHz = 2300,
                                  .start = start + 0.2f,
                                  .duration = 0.15f,
                                  .level = 0.06f,
                                  .envelope = {.attack = 0.02f, .release = 0.05f}});
            }
            break;
        case 1:  // wetland: lapping water and frogs
            ambience.Add(Noise{.duration = kBed,
                               .level = 0.3f,
                               .lowHz = 300,
                               .highHz = 1600,
                               .envelope = steady,
                               .tremoloHz = 2.0f / 3,
                               .tremoloDepth = 0.4f});
            // A second, lower band swelling at 1 Hz against the first one's 2/3 Hz, so the water's
            // rhythm repeats only every 3 s.
            ambience.Add(Noise{.duration = kBed,
                               .level = 0.3f,
                               .lowHz = 120,
                               .highHz = 600,
                               .envelope = steady,
                               .tremoloHz = 1.0f,
                               .tremoloDepth = 0.8f});
            for (int group = 0; group < 3; ++group) {
                // One draw places a group of three croaks 0.2 s apart. The upper limit of 4.8
                // allows for the whole group: 4.8 + 2 * 0.2 + 0.12 = 5.32 s.
                const float start = at(0.5f, 4.8f);
                for (int croak = 0; croak < 3; ++croak) {
                    ambience.Add(Tone{.wave = Wave::Square,
                                      .startHz = 170,
                                      .endHz = 150,
                                      .start = start + static_cast<float>(croak) * 0.2f,
                                      .duration = 0.12f,
                                      .level = 0.08f,
                                      .envelope = {.attack = 0.01f, .release = 0.05f}});
                }
            }
            break;
        default:  // highland: strong wind with gusts, whistling birds
            ambience.Add(Noise{.duration = kBed,
                               .level = 0.6f,
                               .lowHz = 60,
                               .highHz = 350,
                               .envelope = steady,
                               .tremoloHz = 1.0f / 6,
                               .tremoloDepth = 0.7f});
            // The gusts: a higher, quieter band that rises and falls three times in the loop while
            // the main wind does so once.
            ambience.Add(Noise{.duration = kBed,
                               .level = 0.15f,
                               .lowHz = 400,
                               .highHz = 1200,
                               .envelope = steady,
                               .tremoloHz = 0.5f,
                               .tremoloDepth = 0.9f});
            for (int i = 0; i < 3; ++i) {
                // The latest whistle ends at 5.5 + 0.35 = 5.85 s. Starting no earlier than 0.5 s
                // also keeps it out of the cross-faded opening.
                ambience.Add(Tone{.startHz = 1800,
                                  .endHz = 2600,
                                  .start = at(0.5f, 5.5f),
                                  .duration = 0.35f,
                                  .level = 0.07f,
                                  .envelope = {.attack = 0.03f, .release = 0.1f},
                                  .vibratoHz = 6,
                                  .vibratoDepth = 0.02f});
            }
            break;
    }
    // The loop length and the fade must add up to kBed, here 6 + 0.5 = 6.5 s. The menu music can
    // use plain Finish because its notes stop by the end, while these beds are still sounding
    // there.
    return ambience.FinishLoop(AmbienceSound(mapId), kLength, 0.5f);
}

// A rough growl, a saw wave wavering 12 times a second, with a swish of noise entering 0.05 s
// later, so the voice is heard first. The growl ends at 0.55 s of the 0.6 s clip.
std::unique_ptr<AudioClip> Attack() {
    Synth attack(0.6f, 4);
    attack.Add(Tone{.wave = Wave::Saw,
                    .startHz = 160,
                    .endHz = 100,
                    .duration = 0.55f,
                    .level = 0.5f,
                    .envelope = {.attack = 0.02f, .release = 0.2f},
                    .vibratoHz = 12,
                    .vibratoDepth = 0.08f});
    attack.Add(Noise{.start = 0.05f,
                     .duration = 0.25f,
                     .level = 0.6f,
                     .lowHz = 800,
                     .highHz = 5000,
                     .envelope = {.attack = 0.01f, .decay = 0.08f}});
    return attack.Finish(std::string(kAttackSound));
}

// Three layers with different decays: a low thud falling from 150 to 45 Hz carries the weight, a
// duller noise the body, and a very short bright noise the moment of contact.
std::unique_ptr<AudioClip> Hit() {
    Synth hit(0.4f, 5);
    hit.Add(Tone{.startHz = 150,
                 .endHz = 45,
                 .duration = 0.35f,
                 .level = 0.8f,
                 .envelope = {.attack = 0.002f, .decay = 0.09f}});
    hit.Add(Noise{.duration = 0.12f,
                  .level = 0.6f,
                  .highHz = 2500,
                  .envelope = {.attack = 0.001f, .decay = 0.03f}});
    hit.Add(Noise{.duration = 0.04f,
                  .level = 0.3f,
                  .lowHz = 2000,
                  .highHz = 8000,
                  .envelope = {.attack = 0.001f, .decay = 0.01f}});
    return hit.Finish(std::string(kHitSound));
}

// A call: a voiced glide (with its octave for a brighter voice) and breath
// noise, repeated with gaps.
struct Call {
    Wave wave;
    float startHz, endHz;
    float duration;
    int repeats;
    // Silence after each repeat, so starts lie duration + gap apart. Rows with a single repeat
    // leave it at 0.
    float gap;
    // Relative to the main tone's 0.6, unlike breath, which is used as it stands: 0.2 gives a
    // layer at 0.12. Zero leaves the layer out.
    float octave;  // level of the layer an octave up
    float breath;  // level of the noise
    float breathLowHz, breathHighHz;
    float vibratoHz, vibratoDepth;
};

// By Animaltype value.
constexpr std::array<Call, game::kAnimaltypeCount> kCalls{{
    {Wave::Saw, 110, 85, 1.1f, 1, 0, 0.2f, 0.25f, 100, 800, 5, 0.02f},         // Buffalo: low
    {Wave::Sine, 1800, 1300, 0.12f, 3, 0.18f, 0.1f, 0.05f, 2000, 6000, 0, 0},  // cheeta: chirps
    {Wave::Saw, 420, 620, 1.2f, 1, 0, 0.6f, 0.1f, 800, 3000, 7, 0.04f},        // Elephant
    {Wave::Square, 95, 70, 0.35f, 3, 0.45f, 0.1f, 0.3f, 80, 500, 0, 0},        // HippoPot
    {Wave::Saw, 180, 90, 1.6f, 1, 0, 0.3f, 0.6f, 150, 1500, 9, 0.06f},         // Loin: roar
    {Wave::Saw, 90, 70, 0.4f, 2, 0.5f, 0.0f, 0.9f, 200, 1500, 0, 0},           // Rhinoce: snorts
    {Wave::Square, 600, 400, 0.18f, 4, 0.22f, 0.2f, 0.15f, 500, 3000, 25, 0.05f},  // Zebra: barks
    {Wave::Saw, 220, 110, 1.4f, 1, 0, 0.3f, 0.5f, 200, 1800, 8, 0.05f},            // whiteLoin
    {Wave::Sine, 350, 900, 0.5f, 3, 0.65f, 0.4f, 0.05f, 500, 2000, 0, 0},          // Hyena: whoops
    {Wave::Sine, 75, 70, 1.2f, 1, 0, 0.3f, 0.2f, 100, 600, 4, 0.01f},              // Griffel: hum
    {Wave::Triangle, 900, 700, 0.15f, 2, 0.25f, 0.2f, 0.1f, 1000, 4000, 30, 0.08f},  // Gazele
}};

// Plays the kind's row of kCalls, which must therefore keep the order of the enum's values. A kind
// outside the table makes at() throw std::out_of_range. A kind counted in kAnimaltypeCount but
// given no row would get a zero-filled one, whose 0 repeats add no sound.
std::unique_ptr<AudioClip> AnimalCall(game::Animaltype kind) {
    constexpr float kLead = 0.05f;
    const auto index = static_cast<std::size_t>(kind);
    const Call& call = kCalls.at(index);
    // Counts the gap after the last repeat too, plus 0.1 s. The cheeta's row gives 0.05 + 3 *
    // (0.12 + 0.18) + 0.1 = 1.05 s, with calls at 0.05, 0.35 and 0.65 s, the last ending at 0.77
    // s.
    const float length =
        kLead + static_cast<float>(call.repeats) * (call.duration + call.gap) + 0.1f;
    Synth synth(length, static_cast<std::uint32_t>(200 + index));
    for (int r = 0; r < call.repeats; ++r) {
        const float start = kLead + static_cast<float>(r) * (call.duration + call.gap);
        // The release scales with the call so that short ones keep a body: a 0.12 s chirp releases
        // over 0.048 s, a 1.6 s roar over 0.64 s.
        const Envelope shape{.attack = 0.02f, .release = call.duration * 0.4f};
        synth.Add(Tone{.wave = call.wave,
                       .startHz = call.startHz,
                       .endHz = call.endHz,
                       .start = start,
                       .duration = call.duration,
                       .level = 0.6f,
                       .envelope = shape,
                       .vibratoHz = call.vibratoHz,
                       .vibratoDepth = call.vibratoDepth});
        if (call.octave > 0) {
            // Shares the main tone's start, envelope and vibrato, so the two are heard as one
            // brighter voice and not as two animals.
            synth.Add(Tone{.wave = call.wave,
                           .startHz = 2 * call.startHz,
                           .endHz = 2 * call.endHz,
                           .start = start,
                           .duration = call.duration,
                           .level = 0.6f * call.octave,
                           .envelope = shape,
                           .vibratoHz = call.vibratoHz,
                           .vibratoDepth = call.vibratoDepth});
        }
        synth.Add(Noise{.start = start,
                        .duration = call.duration,
                        .level = call.breath,
                        .lowHz = call.breathLowHz,
                        .highHz = call.breathHighHz,
                        .envelope = shape});
    }
    return synth.Finish(CallSound(kind));
}

// A rising C major arpeggio whose last note rings on over a soft chord an octave and more below.
// Notes start 0.12 s apart but last 0.3 s, so they overlap.
std::unique_ptr<AudioClip> WinStinger() {
    Synth win(2.2f, 6);
    constexpr std::array<int, 4> kRise{72, 76, 79, 84};
    for (std::size_t i = 0; i < kRise.size(); ++i) {
        const float start = static_cast<float>(i) * 0.12f;
        // Only the top note is held: it starts at 0.36 s and ends at 2.06 s, inside the 2.2 s
        // clip.
        const float duration = i + 1 == kRise.size() ? 1.7f : 0.3f;
        const float hz = NoteHz(kRise[i]);
        win.Add(Tone{.wave = Wave::Triangle,
                     .startHz = hz,
                     .endHz = hz,
                     .start = start,
                     .duration = duration,
                     .level = 0.4f,
                     .envelope = {.decay = duration * 0.6f, .release = 0.1f}});
        // An overtone one octave up that decays sooner than its note, 0.4 of the duration against
        // 0.6, giving a bell-like start and a softer tail.
        win.Add(Tone{.startHz = 2 * hz,
                     .endHz = 2 * hz,
                     .start = start,
                     .duration = duration,
                     .level = 0.15f,
                     .envelope = {.decay = duration * 0.4f, .release = 0.1f}});
    }
    for (int note : {60, 64, 67}) {
        win.Add(Tone{.startHz = NoteHz(note),
                     .endHz = NoteHz(note),
                     .start = 0.36f,
                     .duration = 1.8f,
                     .level = 0.15f,
                     .envelope = {.attack = 0.1f, .release = 0.8f}});
    }
    return win.Finish(std::string(kWinStinger));
}

// A falling C minor figure, each note doubled an octave lower. Notes start 0.4 s apart and the
// first two last 0.38 s, so they stay separate; the third starts at 0.8 s and ends at 2.3 s of
// 2.4.
std::unique_ptr<AudioClip> LoseStinger() {
    Synth lose(2.4f, 7);
    constexpr std::array<int, 3> kFall{67, 63, 60};
    for (std::size_t i = 0; i < kFall.size(); ++i) {
        const float start = static_cast<float>(i) * 0.4f;
        const bool last = i + 1 == kFall.size();
        const float hz = NoteHz(kFall[i]);
        const float duration = last ? 1.5f : 0.38f;
        // The last note alone sags to 0.94 of its pitch, about a semitone, with vibrato and a long
        // release. The lower layer bends by the same ratio, so the octave between them holds.
        lose.Add(Tone{.wave = Wave::Triangle,
                      .startHz = hz,
                      .endHz = last ? hz * 0.94f : hz,
                      .start = start,
                      .duration = duration,
                      .level = 0.45f,
                      .envelope = {.attack = 0.01f, .release = last ? 0.9f : 0.1f},
                      .vibratoHz = last ? 5.0f : 0.0f,
                      .vibratoDepth = 0.01f});
        lose.Add(Tone{.startHz = hz / 2,
                      .endHz = (last ? hz * 0.94f : hz) / 2,
                      .start = start,
                      .duration = duration,
                      .level = 0.25f,
                      .envelope = {.attack = 0.01f, .release = last ? 0.9f : 0.1f}});
    }
    return lose.Finish(std::string(kLoseStinger));
}

// Rain: a hiss of fine drops with heavier ones pattering through it.
std::unique_ptr<AudioClip> Rain() {
    constexpr float kLength = 4.0f;
    Synth rain(kLength + 0.5f, 71);
    std::mt19937 events(71);
    std::uniform_real_distribution<float> when(0.0f, kLength);
    const Envelope steady{.attack = 0.0f, .release = 0.0f};
    rain.Add(Noise{.duration = kLength + 0.5f,
                   .level = 0.5f,
                   .lowHz = 1500,
                   .highHz = 7000,
                   .envelope = steady,
                   .tremoloHz = 0.4f,
                   .tremoloDepth = 0.2f});
    rain.Add(Noise{.duration = kLength + 0.5f,
                   .level = 0.25f,
                   .lowHz = 200,
                   .highHz = 900,
                   .envelope = steady});
    for (int i = 0; i < 60; ++i) {
        rain.Add(Noise{.start = when(events),
                       .duration = 0.03f,
                       .level = 0.2f,
                       .lowHz = 900,
                       .highHz = 3500,
                       .envelope = {.attack = 0.002f, .decay = 0.02f}});
    }
    return rain.FinishLoop(std::string(kRainSound), kLength, 0.6f);
}

// Wind: a low roar that swells and falls with the gusts, a thin whistle over it.
std::unique_ptr<AudioClip> Wind() {
    constexpr float kLength = 8.0f;
    Synth wind(kLength + 0.5f, 83);
    const Envelope steady{.attack = 0.0f, .release = 0.0f};
    wind.Add(Noise{.duration = kLength + 0.5f,
                   .level = 0.7f,
                   .lowHz = 40,
                   .highHz = 260,
                   .envelope = steady,
                   .tremoloHz = 1.0f / 4,
                   .tremoloDepth = 0.8f});
    wind.Add(Noise{.duration = kLength + 0.5f,
                   .level = 0.12f,
                   .lowHz = 600,
                   .highHz = 1400,
                   .envelope = steady,
                   .tremoloHz = 1.0f / 8,
                   .tremoloDepth = 0.9f});
    return wind.FinishLoop(std::string(kWindSound), kLength, 0.6f);
}

// The playable animals' voices: the call of the kind each is made from, at a
// pitch of its own, and whether it strikes with a paw before it bites.
struct PlayerVoice {
    std::string_view model;
    game::Animaltype kind;
    float pitch;
    bool swipes;
};

constexpr std::array<PlayerVoice, 7> kPlayerVoices{{
    {"models/player_lion", game::Animaltype::Loin, 1.0f, true},
    {"models/player_cheetah", game::Animaltype::cheeta, 1.0f, true},
    {"models/player_leopard", game::Animaltype::Loin, 1.45f, true},
    {"models/player_hyena", game::Animaltype::Hyena, 1.0f, false},
    {"models/player_panther", game::Animaltype::Loin, 1.25f, true},
    {"models/player_tiger", game::Animaltype::Loin, 0.85f, true},
    {"models/player_white_lion", game::Animaltype::whiteLoin, 1.0f, true},
}};

// A growl's pitch for a call: a low voice stays low, a chirping cat growls in
// its chest all the same.
float GrowlHz(const Call& call, float pitch) {
    return std::clamp(std::min(call.startHz, call.endHz) * pitch, 60.0f, 260.0f);
}

std::uint32_t SeedOf(std::string_view name) {
    std::uint32_t seed = 2166136261u;
    for (char c : name) {
        seed = (seed ^ static_cast<unsigned char>(c)) * 16777619u;
    }
    return seed;
}

// The player's strike: a paw's swish (cats), the jaws' snap and a short growl.
std::unique_ptr<AudioClip> PlayerAttack(const PlayerVoice& voice, std::string name) {
    const Call& call = kCalls.at(static_cast<std::size_t>(voice.kind));
    const float growl = GrowlHz(call, voice.pitch);
    Synth attack(0.55f, SeedOf(name));
    float snapAt = 0.04f;
    if (voice.swipes) {
        attack.Add(Noise{.duration = 0.18f,
                         .level = 0.5f,
                         .lowHz = 1200,
                         .highHz = 6000,
                         .envelope = {.attack = 0.06f, .release = 0.08f}});
        snapAt = 0.17f;
    }
    attack.Add(Tone{.wave = Wave::Square,
                    .startHz = 700 * voice.pitch,
                    .endHz = 160,
                    .start = snapAt,
                    .duration = 0.06f,
                    .level = 0.5f,
                    .envelope = {.attack = 0.001f, .decay = 0.02f}});
    attack.Add(Noise{.start = snapAt,
                     .duration = 0.05f,
                     .level = 0.6f,
                     .lowHz = 1500,
                     .highHz = 7000,
                     .envelope = {.attack = 0.001f, .decay = 0.015f}});
    attack.Add(Tone{.wave = Wave::Saw,
                    .startHz = growl * 1.2f,
                    .endHz = growl,
                    .start = snapAt - 0.02f,
                    .duration = 0.32f,
                    .level = 0.45f,
                    .envelope = {.attack = 0.02f, .release = 0.12f},
                    .vibratoHz = 18,
                    .vibratoDepth = 0.06f});
    return attack.Finish(std::move(name));
}

// The kind's call at the voice's pitch.
std::unique_ptr<AudioClip> PlayerCall(const PlayerVoice& voice, std::string name) {
    Call call = kCalls.at(static_cast<std::size_t>(voice.kind));
    call.startHz *= voice.pitch;
    call.endHz *= voice.pitch;
    const float length =
        0.05f + static_cast<float>(call.repeats) * (call.duration + call.gap) + 0.1f;
    Synth synth(length, SeedOf(name));
    for (int r = 0; r < call.repeats; ++r) {
        const float start = 0.05f + static_cast<float>(r) * (call.duration + call.gap);
        const Envelope shape{.attack = 0.03f, .release = call.duration * 0.5f};
        synth.Add(Tone{.wave = call.wave,
                       .startHz = call.startHz,
                       .endHz = call.endHz,
                       .start = start,
                       .duration = call.duration,
                       .level = 0.6f,
                       .envelope = shape,
                       .vibratoHz = call.vibratoHz * 1.3f,
                       .vibratoDepth = call.vibratoDepth});
        synth.Add(Noise{.start = start,
                        .duration = call.duration,
                        .level = call.breath + 0.1f,
                        .lowHz = call.breathLowHz,
                        .highHz = call.breathHighHz,
                        .envelope = shape});
    }
    return synth.Finish(std::move(name));
}

// A cry of pain, or with `dying` a long falling one and the body's thud.
std::unique_ptr<AudioClip> Cry(const Call& call, float pitch, bool dying, std::string name) {
    const float high = std::clamp(std::max(call.startHz, call.endHz) * pitch, 120.0f, 2400.0f);
    const float length = dying ? 1.3f : 0.45f;
    const float cry = dying ? 0.9f : 0.3f;
    Synth synth(length, SeedOf(name));
    synth.Add(Tone{.wave = call.wave,
                   .startHz = high * 1.3f,
                   .endHz = high * (dying ? 0.45f : 0.75f),
                   .start = 0.01f,
                   .duration = cry,
                   .level = 0.55f,
                   .envelope = {.attack = 0.01f, .release = cry * 0.5f},
                   .vibratoHz = dying ? 6.0f : 14.0f,
                   .vibratoDepth = dying ? 0.05f : 0.03f});
    synth.Add(Noise{.start = 0.01f,
                    .duration = cry,
                    .level = 0.35f,
                    .lowHz = call.breathLowHz,
                    .highHz = call.breathHighHz,
                    .envelope = {.attack = 0.01f, .release = cry * 0.6f}});
    if (dying) {
        synth.Add(Tone{.startHz = 110,
                       .endHz = 40,
                       .start = 0.95f,
                       .duration = 0.3f,
                       .level = 0.8f,
                       .envelope = {.attack = 0.002f, .decay = 0.1f}});
        synth.Add(Noise{.start = 0.95f,
                        .duration = 0.2f,
                        .level = 0.5f,
                        .highHz = 900,
                        .envelope = {.attack = 0.002f, .decay = 0.06f}});
    } else {
        synth.Add(Noise{.duration = 0.08f,
                        .level = 0.5f,
                        .highHz = 2000,
                        .envelope = {.attack = 0.001f, .decay = 0.025f}});
    }
    return synth.Finish(std::move(name));
}

// A herd's alarm: quick, high, repeated, so the whole herd is told at once.
std::unique_ptr<AudioClip> Alarm(game::Animaltype kind, std::string name) {
    const Call& call = kCalls.at(static_cast<std::size_t>(kind));
    const float hz = std::clamp(std::max(call.startHz, call.endHz) * 1.6f, 250.0f, 3000.0f);
    Synth synth(0.75f, SeedOf(name));
    for (int i = 0; i < 3; ++i) {
        const float start = 0.02f + static_cast<float>(i) * 0.22f;
        synth.Add(Tone{.wave = call.wave == Wave::Sine ? Wave::Triangle : call.wave,
                       .startHz = hz,
                       .endHz = hz * 1.25f,
                       .start = start,
                       .duration = 0.14f,
                       .level = 0.55f,
                       .envelope = {.attack = 0.01f, .release = 0.06f}});
        synth.Add(Noise{.start = start,
                        .duration = 0.12f,
                        .level = 0.25f,
                        .lowHz = 800,
                        .highHz = 5000,
                        .envelope = {.attack = 0.005f, .release = 0.05f}});
    }
    return synth.Finish(std::move(name));
}

std::unique_ptr<AudioClip> Step(game::sounds::Ground ground) {
    using game::sounds::Ground;
    std::string name = game::sounds::StepSound(ground);
    Synth synth(ground == Ground::Water ? 0.4f : 0.16f, SeedOf(name));
    switch (ground) {
        case Ground::Sand:  // a soft, dull crunch
            synth.Add(Noise{.duration = 0.14f,
                            .level = 0.6f,
                            .lowHz = 150,
                            .highHz = 1400,
                            .envelope = {.attack = 0.01f, .release = 0.08f}});
            break;
        case Ground::Grass:  // a swish of stems
            synth.Add(Noise{.duration = 0.15f,
                            .level = 0.6f,
                            .lowHz = 2000,
                            .highHz = 8000,
                            .envelope = {.attack = 0.03f, .release = 0.08f}});
            synth.Add(Noise{.duration = 0.08f,
                            .level = 0.3f,
                            .highHz = 500,
                            .envelope = {.attack = 0.005f, .release = 0.05f}});
            break;
        case Ground::Rock:  // a hard knock with a click
            synth.Add(Tone{.wave = Wave::Triangle,
                           .startHz = 900,
                           .endHz = 350,
                           .duration = 0.1f,
                           .level = 0.6f,
                           .envelope = {.attack = 0.001f, .release = 0.07f}});
            synth.Add(Noise{.duration = 0.05f,
                            .level = 0.4f,
                            .lowHz = 3000,
                            .highHz = 9000,
                            .envelope = {.attack = 0.001f, .release = 0.03f}});
            break;
        case Ground::Water:  // a splash and its bubbles
            synth.Add(Noise{.duration = 0.32f,
                            .level = 0.6f,
                            .lowHz = 400,
                            .highHz = 5000,
                            .envelope = {.attack = 0.01f, .release = 0.2f}});
            for (int i = 0; i < 3; ++i) {
                const float start = 0.05f + 0.07f * static_cast<float>(i);
                synth.Add(Tone{.startHz = 600 + 250 * static_cast<float>(i),
                               .endHz = 1400 + 300 * static_cast<float>(i),
                               .start = start,
                               .duration = 0.07f,
                               .level = 0.25f,
                               .envelope = {.attack = 0.005f, .release = 0.04f}});
            }
            break;
    }
    return synth.Finish(std::move(name));
}

// A few bell-like notes: each a sine with its octave, ringing out.
std::unique_ptr<AudioClip> Chime(std::string_view name, std::initializer_list<int> notes,
                                 float spacing, float ring, float sparkle) {
    const float length = spacing * static_cast<float>(notes.size()) + ring;
    Synth synth(length, SeedOf(name));
    float at = 0.0f;
    for (int note : notes) {
        const float hz = NoteHz(note);
        synth.Add(Tone{.startHz = hz,
                       .endHz = hz,
                       .start = at,
                       .duration = ring,
                       .level = 0.45f,
                       .envelope = {.attack = 0.003f, .decay = ring * 0.35f, .release = 0.05f}});
        synth.Add(Tone{.wave = Wave::Triangle,
                       .startHz = 2 * hz,
                       .endHz = 2 * hz,
                       .start = at,
                       .duration = ring * 0.6f,
                       .level = 0.15f,
                       .envelope = {.attack = 0.003f, .decay = ring * 0.2f, .release = 0.05f}});
        at += spacing;
    }
    if (sparkle > 0.0f) {
        synth.Add(Noise{.duration = length * 0.6f,
                        .level = sparkle,
                        .lowHz = 6000,
                        .highHz = 10000,
                        .envelope = {.attack = 0.01f, .decay = 0.1f}});
    }
    return synth.Finish(std::string(name));
}

std::unique_ptr<AudioClip> LevelUpFanfare() {
    Synth synth(1.8f, SeedOf(game::sounds::kLevelUp));
    constexpr std::array<int, 5> kRise{67, 72, 76, 79, 84};
    for (std::size_t i = 0; i < kRise.size(); ++i) {
        const float hz = NoteHz(kRise[i]);
        const bool last = i + 1 == kRise.size();
        synth.Add(Tone{.wave = Wave::Saw,
                       .startHz = hz,
                       .endHz = hz,
                       .start = static_cast<float>(i) * 0.09f,
                       .duration = last ? 1.3f : 0.12f,
                       .level = 0.25f,
                       .envelope = {.attack = 0.01f, .release = last ? 0.7f : 0.04f},
                       .vibratoHz = last ? 5.5f : 0.0f,
                       .vibratoDepth = 0.006f});
    }
    for (int note : {60, 64, 67, 72}) {
        synth.Add(Tone{.wave = Wave::Triangle,
                       .startHz = NoteHz(note),
                       .endHz = NoteHz(note),
                       .start = 0.36f,
                       .duration = 1.4f,
                       .level = 0.18f,
                       .envelope = {.attack = 0.05f, .release = 0.8f}});
    }
    synth.Add(Noise{.start = 0.36f,
                    .duration = 0.6f,
                    .level = 0.2f,
                    .lowHz = 5000,
                    .highHz = 10000,
                    .envelope = {.attack = 0.005f, .decay = 0.15f}});
    return synth.Finish(std::string(game::sounds::kLevelUp));
}

// A skill's surge: a rising sweep with a shimmer over it.
std::unique_ptr<AudioClip> SkillSurge() {
    Synth synth(0.7f, SeedOf(game::sounds::kSkill));
    synth.Add(Tone{.wave = Wave::Saw,
                   .startHz = 220,
                   .endHz = 880,
                   .duration = 0.5f,
                   .level = 0.4f,
                   .envelope = {.attack = 0.05f, .release = 0.2f}});
    synth.Add(Tone{.startHz = 1760,
                   .endHz = 1760,
                   .start = 0.3f,
                   .duration = 0.4f,
                   .level = 0.2f,
                   .envelope = {.attack = 0.01f, .release = 0.3f},
                   .tremoloHz = 20,
                   .tremoloDepth = 0.8f});
    synth.Add(Noise{.duration = 0.55f,
                    .level = 0.3f,
                    .lowHz = 2000,
                    .highHz = 8000,
                    .envelope = {.attack = 0.3f, .release = 0.2f}});
    return synth.Finish(std::string(game::sounds::kSkill));
}

// The hunt's music: two layers of eight seconds (four bars at 120 beats a
// minute) on the same chords, started together and cross-faded by tension.
constexpr float kHuntBeat = 0.5f;
constexpr std::array<std::array<int, 3>, 4> kHuntChords{
    {{50, 57, 60}, {48, 55, 59}, {46, 53, 57}, {45, 52, 57}}};

std::unique_ptr<AudioClip> CalmMusic() {
    Synth music(16 * kHuntBeat + 0.6f, SeedOf(game::sounds::kCalmMusic));
    for (int bar = 0; bar < 4; ++bar) {
        const float barStart = static_cast<float>(bar) * 4 * kHuntBeat;
        for (int note : kHuntChords[static_cast<std::size_t>(bar)]) {
            music.Add(Tone{.wave = Wave::Triangle,
                           .startHz = NoteHz(note),
                           .endHz = NoteHz(note),
                           .start = barStart,
                           .duration = 4 * kHuntBeat + 0.5f,
                           .level = 0.14f,
                           .envelope = {.attack = 0.6f, .release = 0.9f},
                           .tremoloHz = 0.5f,
                           .tremoloDepth = 0.2f});
        }
        // A slow hand drum on the first and third beats.
        for (int beat : {0, 2}) {
            music.Add(Tone{.startHz = 140,
                           .endHz = 70,
                           .start = barStart + static_cast<float>(beat) * kHuntBeat,
                           .duration = 0.3f,
                           .level = 0.35f,
                           .envelope = {.attack = 0.003f, .decay = 0.1f}});
        }
    }
    return music.FinishLoop(std::string(game::sounds::kCalmMusic), 16 * kHuntBeat, 0.6f);
}

std::unique_ptr<AudioClip> TenseMusic() {
    Synth music(16 * kHuntBeat + 0.6f, SeedOf(game::sounds::kTenseMusic));
    for (int bar = 0; bar < 4; ++bar) {
        const float barStart = static_cast<float>(bar) * 4 * kHuntBeat;
        const auto& chord = kHuntChords[static_cast<std::size_t>(bar)];
        // A driving ostinato in eighths on the root, and the fifth on the off-beats.
        for (int step = 0; step < 8; ++step) {
            const int note = (step % 2 == 0 ? chord[0] : chord[1]) - 12;
            music.Add(Tone{.wave = Wave::Saw,
                           .startHz = NoteHz(note),
                           .endHz = NoteHz(note),
                           .start = barStart + static_cast<float>(step) * kHuntBeat / 2,
                           .duration = 0.22f,
                           .level = 0.3f,
                           .envelope = {.attack = 0.005f, .decay = 0.1f, .release = 0.03f}});
        }
        for (int beat = 0; beat < 4; ++beat) {
            const float at = barStart + static_cast<float>(beat) * kHuntBeat;
            music.Add(Tone{.startHz = 110,
                           .endHz = 40,
                           .start = at,
                           .duration = 0.25f,
                           .level = 0.6f,
                           .envelope = {.attack = 0.002f, .decay = 0.07f}});
            music.Add(Noise{.start = at + kHuntBeat / 2,
                            .duration = 0.08f,
                            .level = 0.2f,
                            .lowHz = 4000,
                            .highHz = 9000,
                            .envelope = {.attack = 0.001f, .decay = 0.02f}});
        }
        // Strings high above, a semitone's rub on the last bar.
        music.Add(Tone{.wave = Wave::Saw,
                       .startHz = NoteHz(chord[2] + 12),
                       .endHz = NoteHz(chord[2] + (bar == 3 ? 13 : 12)),
                       .start = barStart,
                       .duration = 4 * kHuntBeat + 0.4f,
                       .level = 0.08f,
                       .envelope = {.attack = 0.3f, .release = 0.5f},
                       .vibratoHz = 6,
                       .vibratoDepth = 0.008f});
    }
    return music.FinishLoop(std::string(game::sounds::kTenseMusic), 16 * kHuntBeat, 0.6f);
}

}  // namespace

// Gives "ambience/3" for map id 3. The name depends on the id alone, so maps with equal ids get
// one sound.
std::string AmbienceSound(int mapId) {
    return "ambience/" + std::to_string(mapId);
}

// Builds the key from the kind's name, so the names must differ between kinds for each to have its
// own call.
std::string CallSound(game::Animaltype kind) {
    return "call/" + std::string(game::AnimaltypeName(kind));
}

void AddGeneratedSounds(ClipRegistry& clips, const game::MapsData& campaign) {
    clips.AddGenerated(std::string(kClickPlaySound), ClickPlay);
    clips.AddGenerated(std::string(kClickOtherSound), ClickOther);
    clips.AddGenerated(std::string(kMenuMusic), MenuMusic);
    for (const game::Maps& map : campaign.maps) {
        // Maps that share an id share their ambience.
        if (!clips.Contains(AmbienceSound(map.Id))) {
            clips.AddGenerated(AmbienceSound(map.Id), [id = map.Id] { return Ambience(id); });
        }
    }
    clips.AddGenerated(std::string(kAttackSound), Attack);
    clips.AddGenerated(std::string(kHitSound), Hit);
    for (int kind = 0; kind < game::kAnimaltypeCount; ++kind) {
        const auto type = static_cast<game::Animaltype>(kind);
        clips.AddGenerated(CallSound(type), [type] { return AnimalCall(type); });
    }
    clips.AddGenerated(std::string(kWinStinger), WinStinger);
    clips.AddGenerated(std::string(kLoseStinger), LoseStinger);
    clips.AddGenerated(std::string(kRainSound), Rain);
    clips.AddGenerated(std::string(kWindSound), Wind);

    using namespace game::sounds;
    for (const PlayerVoice& voice : kPlayerVoices) {
        const Call& call = kCalls.at(static_cast<std::size_t>(voice.kind));
        clips.AddGenerated(PlayerSound("attack", voice.model), [&voice] {
            return PlayerAttack(voice, PlayerSound("attack", voice.model));
        });
        clips.AddGenerated(PlayerSound("call", voice.model), [&voice] {
            return PlayerCall(voice, PlayerSound("call", voice.model));
        });
        clips.AddGenerated(PlayerSound("hurt", voice.model), [&voice, &call] {
            return Cry(call, voice.pitch, false, PlayerSound("hurt", voice.model));
        });
        clips.AddGenerated(PlayerSound("death", voice.model), [&voice, &call] {
            return Cry(call, voice.pitch, true, PlayerSound("death", voice.model));
        });
    }
    for (int index = 0; index < game::kAnimaltypeCount; ++index) {
        const auto kind = static_cast<game::Animaltype>(index);
        const std::string_view name = game::AnimaltypeName(kind);
        const Call& call = kCalls.at(static_cast<std::size_t>(index));
        clips.AddGenerated(CreatureSound("hurt", name), [&call, name] {
            return Cry(call, 1.0f, false, CreatureSound("hurt", name));
        });
        clips.AddGenerated(CreatureSound("death", name), [&call, name] {
            return Cry(call, 1.0f, true, CreatureSound("death", name));
        });
        clips.AddGenerated(CreatureSound("alarm", name),
                           [kind, name] { return Alarm(kind, CreatureSound("alarm", name)); });
    }
    for (int ground = 0; ground < kGroundCount; ++ground) {
        clips.AddGenerated(StepSound(static_cast<Ground>(ground)),
                           [ground] { return Step(static_cast<Ground>(ground)); });
    }
    clips.AddGenerated(std::string(kPurchase), [] {
        return Chime(kPurchase, {88, 93}, 0.08f, 0.5f, 0.15f);
    });
    clips.AddGenerated(std::string(kAdvertReward), [] {
        return Chime(kAdvertReward, {76, 79, 84, 88}, 0.1f, 0.7f, 0.2f);
    });
    clips.AddGenerated(std::string(kPause), [] { return Chime(kPause, {74, 67}, 0.12f, 0.3f, 0); });
    clips.AddGenerated(std::string(kResume), [] {
        return Chime(kResume, {67, 74}, 0.12f, 0.3f, 0);
    });
    clips.AddGenerated(std::string(kLevelUp), LevelUpFanfare);
    clips.AddGenerated(std::string(kSkill), SkillSurge);
    clips.AddGenerated(std::string(kCalmMusic), CalmMusic);
    clips.AddGenerated(std::string(kTenseMusic), TenseMusic);
}

}  // namespace content
