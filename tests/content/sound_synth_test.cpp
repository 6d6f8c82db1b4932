// The synthesiser: the same recipe gives the same samples, layers sit where
// they are placed, pitch is what was asked for, and the finished clip peaks
// where it should.

#include "content/sound_synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace content {
namespace {

// Counts sign changes between neighbours from first up to, but not including, last. Zero counts as
// positive, so -1, 0, 1 is one crossing. A steady tone crosses twice in each cycle, which turns
// the count into a pitch.
int ZeroCrossings(const std::vector<float>& samples, std::size_t first, std::size_t last) {
    int crossings = 0;
    for (std::size_t i = first + 1; i < last; ++i) {
        crossings += (samples[i - 1] < 0) != (samples[i] < 0) ? 1 : 0;
    }
    return crossings;
}

// A one-second sound with a tone layer and a noise layer. The seed is the only thing that varies,
// so any difference between two results comes from it.
Synth Recipe(std::uint32_t seed) {
    Synth synth(1.0f, seed);
    synth.Add(Tone{.wave = Wave::Saw,
                   .startHz = 200,
                   .endHz = 300,
                   .duration = 0.8f,
                   .vibratoHz = 5,
                   .vibratoDepth = 0.05f});
    synth.Add(Noise{.start = 0.2f,
                    .duration = 0.5f,
                    .lowHz = 300,
                    .highHz = 3000,
                    .tremoloHz = 3,
                    .tremoloDepth = 0.5f});
    return synth;
}

TEST(Synth, TheSameRecipeAndSeedGiveTheSameSamplesAndTheSeedDrivesTheNoise) {
    // Each call builds a new synthesiser, so equal samples show that nothing carries over from one
    // to the next.
    EXPECT_EQ(Recipe(7).samples(), Recipe(7).samples());
    EXPECT_NE(Recipe(7).samples(), Recipe(8).samples());
    EXPECT_EQ(Recipe(7).Finish("a")->samples(), Recipe(7).Finish("a")->samples());
}

TEST(Synth, ALayerSoundsOnlyWhereItIsPlacedAndIsClippedToTheBuffer) {
    Synth synth(1.0f, 1);
    synth.Add(Tone{.start = 0.25f, .duration = 0.5f});
    // Would last until 2.9 seconds in a buffer of one second, so only its first tenth of a second
    // can be heard.
    synth.Add(Tone{.start = 0.9f, .duration = 2.0f});    // runs past the end
    // Covers -1.0 to -0.5 seconds, wholly before the buffer, so it has to add nothing, not even at
    // the start.
    synth.Add(Noise{.start = -1.0f, .duration = 0.5f});  // ends before
    const auto& s = synth.samples();
    ASSERT_EQ(s.size(), static_cast<std::size_t>(kSoundFrequency));
    const auto at = [](float seconds) {
        return static_cast<std::size_t>(seconds * kSoundFrequency);
    };
    const auto silent = [&s](std::size_t first, std::size_t last) {
        return std::all_of(s.begin() + static_cast<std::ptrdiff_t>(first),
                           s.begin() + static_cast<std::ptrdiff_t>(last),
                           [](float v) { return v == 0.0f; });
    };
    EXPECT_TRUE(silent(0, at(0.25f)));
    EXPECT_FALSE(silent(at(0.3f), at(0.7f)));
    // The first tone ends at 0.25 + 0.5 = 0.75 seconds; one sample is skipped there to allow for
    // rounding of its end.
    EXPECT_TRUE(silent(at(0.75f) + 1, at(0.9f)));
    EXPECT_FALSE(silent(at(0.95f), s.size()));
}

TEST(Synth, AToneHasItsPitchAndGlides) {
    Synth steady(1.0f, 1);
    steady.Add(Tone{.startHz = 440, .endHz = 440, .duration = 1.0f});
    // 440 cycles with two crossings each make 880; the margin of 4 covers the two ends of the
    // range.
    EXPECT_NEAR(ZeroCrossings(steady.samples(), 0, steady.samples().size()), 880, 4);

    Synth glide(1.0f, 1);
    glide.Add(Tone{.wave = Wave::Triangle, .startHz = 200, .endHz = 800, .duration = 1.0f});
    const std::size_t half = glide.samples().size() / 2;
    // An exponential glide is at 400 Hz half way: about 283 Hz on average before, 566 after.
    EXPECT_NEAR(ZeroCrossings(glide.samples(), 0, half), 2 * 288 / 2, 8);
    EXPECT_NEAR(ZeroCrossings(glide.samples(), half, glide.samples().size()), 2 * 577 / 2, 8);
    EXPECT_NEAR(NoteHz(69), 440.0f, 1e-3f);
    // Twelve notes up is one octave, which doubles the frequency.
    EXPECT_NEAR(NoteHz(81), 880.0f, 1e-3f);
}

TEST(Synth, TheClipPeaksAtTheAskedShareOfFullScaleAndSilenceStaysSilent) {
    auto clip = Recipe(3).Finish("recipe", 0.5f);
    EXPECT_EQ(clip->name(), "recipe");
    EXPECT_EQ(clip->frequency(), kSoundFrequency);
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_DOUBLE_EQ(clip->length(), 1.0);
    int peak = 0;
    for (std::int16_t s : clip->samples()) {
        peak = std::max(peak, std::abs(static_cast<int>(s)));
    }
    // Half of 32767 is 16383.5, so the margin of 1 accepts a peak of 16383 or 16384.
    EXPECT_NEAR(peak, 0.5 * 32767, 1);

    // Silence has a peak of 0, so there is nothing to scale it by; the result has to be plain
    // zeros and not the outcome of a division by 0.
    auto silent = Synth(0.5f, 1).Finish("silent");
    EXPECT_TRUE(std::all_of(silent->samples().begin(), silent->samples().end(),
                            [](std::int16_t s) { return s == 0; }));
}

TEST(Synth, ALoopJoinsItsStartWithoutAJump) {
    // A slow wave a quarter cycle off at one second: cut there plainly, it jumps.
    Synth bed(1.25f, 11);
    bed.Add(Tone{.startHz = 10.25f, .endHz = 10.25f, .duration = 1.25f});
    const auto plain = bed.Finish("plain");
    const auto loop = bed.FinishLoop("loop", 1.0f);
    // Checked before the samples are indexed: the loop has to be exactly one second long.
    ASSERT_EQ(loop->frames(), static_cast<std::size_t>(kSoundFrequency));
    const auto& s = loop->samples();
    // The largest step between neighbours inside the loop is the yardstick. The step from the last
    // sample back to the first may be no larger, so the seam sounds like any other place.
    int largestStep = 0;
    for (std::size_t i = 1; i < s.size(); ++i) {
        largestStep = std::max(largestStep, std::abs(s[i] - s[i - 1]));
    }
    EXPECT_LE(std::abs(s.back() - s.front()), largestStep);
    // Cut plainly at the same length, the same sound jumps.
    const auto& p = plain->samples();
    // The plain clip is longer, so it is read at the loop's last index to cut it at the same
    // length. The wave is then 10.25 cycles in, near a crest, while it began near zero.
    EXPECT_GT(std::abs(p[s.size() - 1] - p[0]), 4 * largestStep);
}

}  // namespace
}  // namespace content
