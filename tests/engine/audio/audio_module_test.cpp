// The audio module as the game sees it: what the silent back end records for
// the sources' plays, stops, loops, volumes and distances; the SDL_mixer back
// end on SDL's file and dummy drivers, and the fallback when no device opens.

#include "engine/audio/audio_module.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <thread>

#include "engine/audio/attenuation.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "tests/support/temp_dir.h"

namespace engine::audio {
namespace {

// A tone of that many seconds at 22050 Hz.
std::unique_ptr<AudioClip> Tone(std::string name, double seconds) {
    // 0.1 s gives 2205 samples, in one channel. The wave peaks at 8000, far above the 1000 that
    // the mixer test counts as loud, even at half volume.
    std::vector<std::int16_t> samples(static_cast<std::size_t>(seconds * 22050));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        samples[i] = static_cast<std::int16_t>(8000 * std::sin(0.1 * static_cast<double>(i)));
    }
    return std::make_unique<AudioClip>(std::move(name), 22050, 1, std::move(samples));
}

// An engine with an audio module and three clips, without a sound device unless the settings ask
// for one. Tests call methods on sources, run frames, and then read what the module recorded.
class AudioTest : public ::testing::Test {
protected:
    explicit AudioTest(AudioSettings settings = {}) {
        // This switch is shared by the whole process, so the destructor turns it back on for later
        // tests. The warnings that tests provoke are read from logs instead.
        LogOutput::SetStandardError(false);
        auto module = std::make_unique<AudioModule>(settings);
        // The pointer is taken before the module is moved into the engine, which owns it from then
        // on; it stays good as long as the engine does.
        audio = module.get();
        engine.InstallModule(ModuleSlot::Audio, std::move(module));
        click = audio->clips().Add(Tone("click", 0.1));
        other = audio->clips().Add(Tone("other", 0.1));
        music = audio->clips().Add(Tone("music", 1.0));
    }
    ~AudioTest() override { LogOutput::SetStandardError(true); }

    AudioSource& Source(const std::string& name) {
        return GameObject::Create(name).AddComponent<AudioSource>();
    }
    // The parts of a PlayedSound that most tests compare. The loop flag is left out, so a test
    // that needs it calls TakePlays itself.
    struct Play {
        std::string clip, source;
        float volume;
        bool operator==(const Play&) const = default;
    };
    // Empties the module's record as it reads it, so each call gives the plays since the last one.
    // Tests also call it just to drop earlier plays.
    std::vector<Play> Taken() {
        std::vector<Play> plays;
        for (const PlayedSound& p : audio->TakePlays()) {
            plays.push_back({p.clip, p.source, p.volume});
        }
        return plays;
    }

    // Declared before the engine, so it captures what the engine logs from its creation to its
    // destruction.
    LogCapture logs;
    Engine engine;
    AudioModule* audio = nullptr;
    Ref<AudioClip> click, other, music;
};

TEST_F(AudioTest, AClickCutsThePreviousOneAndIsRecordedWithItsClipSourceAndVolume) {
    AudioSource& buttons = Source("SoundManager");
    buttons.SetClip(click);
    buttons.SetVolume(0.8f);
    buttons.Play();
    // isPlaying is true as soon as Play is called, although the sound is recorded only when a
    // frame runs.
    EXPECT_TRUE(buttons.isPlaying());
    EXPECT_TRUE(Taken().empty()) << "a sound starts in the frame's audio update";
    engine.RunFrame();
    EXPECT_EQ(Taken(), (std::vector<Play>{{"click", "SoundManager", 0.8f}}));

    buttons.SetClip(other);
    buttons.Play();  // while the click still sounds
    // The click lasts 0.1 s and only one frame has passed, so this play replaces a sound that has
    // not ended.
    engine.RunFrame();
    EXPECT_EQ(Taken(), (std::vector<Play>{{"other", "SoundManager", 0.8f}}));
    EXPECT_EQ(audio->PlayingVolume(buttons), 0.8f);

    // Two plays in one frame: the first is cut before it is heard.
    buttons.SetClip(click);
    // A source has one sound at a time, so the second Play takes the place of the first, and one
    // record is left instead of two.
    buttons.Play();
    buttons.SetClip(other);
    buttons.Play();
    engine.RunFrame();
    EXPECT_EQ(Taken(), (std::vector<Play>{{"other", "SoundManager", 0.8f}}));
    EXPECT_TRUE(Taken().empty()) << "taken plays are forgotten";
}

TEST_F(AudioTest, VolumeFollowsTheSource) {
    AudioSource& source = Source("Music");
    source.SetClip(music);
    // Set right after Play, as the menu's click does: that play is at the new volume.
    source.Play();
    source.SetVolume(0.3f);
    engine.RunFrame();
    EXPECT_EQ(Taken(), (std::vector<Play>{{"music", "Music", 0.3f}}));

    source.SetVolume(0.6f);  // while it plays
    // The sound keeps its old volume until the next frame hands it the new one.
    EXPECT_EQ(audio->PlayingVolume(source), 0.3f);
    engine.RunFrame();
    EXPECT_EQ(audio->PlayingVolume(source), 0.6f);
    EXPECT_TRUE(Taken().empty()) << "a volume change is no new play";

    struct Case {
        float set, reads;
    };
    // Volumes are held to 0 to 1: 1.7 reads back as 1 and -0.2 as 0. NaN, which compares false
    // with any bound, has to end up as 0.
    for (const Case c : {Case{1.7f, 1.0f}, Case{-0.2f, 0.0f}, Case{0.25f, 0.25f},
                         Case{std::numeric_limits<float>::quiet_NaN(), 0.0f}}) {
        source.SetVolume(c.set);
        EXPECT_EQ(source.volume(), c.reads) << c.set;
    }
}

TEST_F(AudioTest, MutingSilencesPlayingAndNewSoundsUntilUnmuted) {
    AudioSource& music = Source("Music");
    // The local source named music hides the fixture's clip of the same name, hence this->.
    music.SetClip(this->music);
    music.SetLoop(true);
    music.SetVolume(0.7f);
    music.Play();
    engine.RunFrame();
    // Drops the record of the music's start, so that the check below sees the click alone.
    Taken();

    audio->SetMuted(true);
    AudioSource& buttons = Source("SoundManager");
    buttons.SetClip(click);
    buttons.Play();
    engine.RunFrame();
    // Muting reaches a sound that was already playing as well as one started afterwards. The muted
    // click is still recorded, with volume 0.
    EXPECT_EQ(audio->PlayingVolume(music), 0.0f);
    EXPECT_EQ(Taken(), (std::vector<Play>{{"click", "SoundManager", 0.0f}}));
    EXPECT_EQ(music.volume(), 0.7f) << "the source keeps its own volume";

    audio->SetMuted(false);
    engine.RunFrame();
    // The loop went on in silence, so it is heard again at 0.7 without a new Play.
    EXPECT_EQ(audio->PlayingVolume(music), 0.7f);
}

TEST_F(AudioTest, ASoundEndsWithItsClipUnlessItLoopsAndStopEndsEither) {
    AudioSource& once = Source("once");
    once.SetClip(click);
    AudioSource& looped = Source("looped");
    looped.SetClip(click);
    looped.SetLoop(true);
    once.Play();
    looped.Play();
    engine.RunFrame();
    // Frames are 1/60 s long. Four of them make about 0.067 s, inside the clip; three more make
    // about 0.117 s, past its end.
    engine.RunFrames(4);  // 1/15 s of the 0.1 s clip
    EXPECT_TRUE(once.isPlaying());
    engine.RunFrames(3);
    EXPECT_FALSE(once.isPlaying());
    // No value means that nothing sounds, which differs from 0, the volume of a muted or distant
    // sound that still plays.
    EXPECT_EQ(audio->PlayingVolume(once), std::nullopt);
    // Two seconds, twenty times the length of the clip.
    engine.RunFrames(120);
    EXPECT_TRUE(looped.isPlaying());
    std::vector<PlayedSound> plays = audio->TakePlays();
    ASSERT_EQ(plays.size(), 2u) << "a loop is one play";
    // Records come in the order in which the sounds started: once, then looped.
    EXPECT_FALSE(plays[0].loop);
    EXPECT_TRUE(plays[1].loop);

    looped.Stop();
    // Stop takes effect at once, without a frame in between.
    EXPECT_FALSE(looped.isPlaying());
    // A play stopped in its own frame never starts.
    once.Play();
    once.Stop();
    engine.RunFrame();
    EXPECT_FALSE(once.isPlaying());
    EXPECT_TRUE(Taken().empty());
}

TEST_F(AudioTest, DisablingOrDestroyingASourceStopsItAndADisabledSourcePlaysNothing) {
    AudioSource& music1 = Source("a");
    music1.SetClip(music);
    music1.SetLoop(true);
    AudioSource& music2 = Source("b");
    music2.SetClip(music);
    music2.SetLoop(true);
    music1.Play();
    music2.Play();
    engine.RunFrame();
    // Deactivating the object stops its sound at once. Destroy is checked only after a frame has
    // run, and by then neither source is listed any more.
    music1.gameObject().SetActive(false);
    EXPECT_FALSE(music1.isPlaying());
    Destroy(music2.gameObject());
    engine.RunFrame();
    EXPECT_EQ(audio->sources().size(), 0u);
    // Clears the two starts from above, so that the empty record below speaks for the refused Play
    // alone.
    Taken();

    music1.Play();
    engine.RunFrame();
    EXPECT_TRUE(Taken().empty());
    EXPECT_TRUE(logs.Contains("Cannot play the disabled audio source \"a\""));

    AudioSource& silent = Source("silent");
    silent.Play();
    engine.RunFrame();
    EXPECT_FALSE(silent.isPlaying());
    EXPECT_TRUE(logs.Contains("The audio source \"silent\" has no clip to play"));

    // A source that plays on awake plays whenever it is enabled.
    GameObject& ambience = GameObject::Create("ambience");
    // Made inactive before the source is added, so that the clip and the flag are in place when
    // the object is first enabled. On an active object the source would be enabled before either
    // was set.
    ambience.SetActive(false);
    AudioSource& onAwake = ambience.AddComponent<AudioSource>();
    onAwake.SetClip(music);
    onAwake.SetPlayOnAwake(true);
    ambience.SetActive(true);
    engine.RunFrame();
    EXPECT_EQ(Taken(), (std::vector<Play>{{"music", "ambience", 1.0f}}));
}

TEST_F(AudioTest, ACopyOfASourceHasItsSettingsAndPlaysNothing) {
    AudioSource& original = Source("roar");
    original.SetClip(music);
    original.SetVolume(0.4f);
    original.SetLoop(true);
    original.Play();
    engine.RunFrame();
    // Copied while the original sounds: clip, volume and loop carry over, but the copy must not
    // take the running sound as its own.
    GameObject& copy = Instantiate(original.gameObject());
    AudioSource& copied = *copy.GetComponent<AudioSource>();
    EXPECT_FALSE(copied.isPlaying());
    EXPECT_EQ(copied.volume(), 0.4f);
    EXPECT_TRUE(copied.loop());
    copied.Stop();  // must not stop the original's sound
    engine.RunFrame();
    EXPECT_TRUE(original.isPlaying());
}

TEST(Attenuation, FullUpToTheMinimumThenInverseToTheMaximumThenSilent) {
    struct Case {
        float distance, minDistance, maxDistance, gain;
    };
    // Between the two distances the gain is minimum / distance: 2 / 8 = 0.25 and 1 / 500 = 0.002.
    // The maximum itself is still heard, and only beyond it is there silence. When both limits are
    // 5, a distance of 5 gives full gain. A NaN distance also counts as full.
    const Case cases[] = {
        {0.0f, 1.0f, 500.0f, 1.0f},     {1.0f, 1.0f, 500.0f, 1.0f},
        {2.0f, 1.0f, 500.0f, 0.5f},     {8.0f, 2.0f, 500.0f, 0.25f},
        {500.0f, 1.0f, 500.0f, 0.002f}, {500.5f, 1.0f, 500.0f, 0.0f},
        {5.0f, 5.0f, 5.0f, 1.0f},       {std::numeric_limits<float>::quiet_NaN(), 1.0f, 9.0f, 1.0f},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(Attenuation(c.distance, c.minDistance, c.maxDistance), c.gain)
            << c.distance << " from " << c.minDistance << " to " << c.maxDistance;
    }
}

TEST_F(AudioTest, AWorldSoundIsAttenuatedByItsDistanceToTheListener) {
    AudioSource& zebra = Source("Zebra");
    zebra.SetClip(music);
    zebra.SetLoop(true);
    zebra.SetSpatial(true);
    zebra.SetVolume(0.8f);
    zebra.SetDistances(2.0f, 50.0f);
    zebra.transform().SetPosition({0, 0, 8});
    AudioSource& menu = Source("menu");  // not a world sound: distance does not matter
    menu.SetClip(music);
    menu.transform().SetPosition({0, 0, 40});

    zebra.Play();  // no listener yet: as loud as the source
    engine.RunFrame();
    EXPECT_EQ(audio->PlayingVolume(zebra), 0.8f);

    GameObject& camera = GameObject::Create("camera");
    camera.AddComponent<AudioListener>();
    engine.RunFrame();
    EXPECT_FLOAT_EQ(*audio->PlayingVolume(zebra), 0.8f * 2.0f / 8.0f);

    camera.transform().SetPosition({0, 0, 4});  // the listener moves
    engine.RunFrame();
    EXPECT_FLOAT_EQ(*audio->PlayingVolume(zebra), 0.8f * 2.0f / 4.0f);

    zebra.transform().SetPosition({0, 0, 5.5f});  // inside the minimum: full volume
    engine.RunFrame();
    EXPECT_EQ(audio->PlayingVolume(zebra), 0.8f);

    zebra.transform().SetPosition({0, 0, 54});  // at the maximum: still heard
    engine.RunFrame();
    EXPECT_FLOAT_EQ(*audio->PlayingVolume(zebra), 0.8f * 2.0f / 50.0f);

    zebra.transform().SetPosition({0, 0, 60});  // beyond the maximum
    menu.Play();
    engine.RunFrame();
    EXPECT_EQ(audio->PlayingVolume(zebra), 0.0f);
    EXPECT_TRUE(zebra.isPlaying()) << "a silent world sound still plays";
    EXPECT_EQ(audio->PlayingVolume(menu), 1.0f);
}

TEST_F(AudioTest, ClipsAreFoundByNameAndAnUnknownNameIsAWarning) {
    EXPECT_EQ(FindClip("click"), click);
    // Names come in alphabetical order, not in the order of adding, which was click, other, music.
    EXPECT_EQ(audio->clips().Names(), (std::vector<std::string>{"click", "music", "other"}));
    EXPECT_FALSE(FindClip("clack"));
    EXPECT_TRUE(logs.Contains("No audio clip named \"clack\""));
}

// Memory running low: a generated clip no voice plays loses its samples but keeps its length,
// and is made again, the same, when it next plays; one that plays, and one the game added
// whole, keep theirs.
TEST_F(AudioTest, LowMemoryDropsTheGeneratedClipsNoVoicePlaysAndPlayingRemakesThem) {
    int made = 0;
    const auto maker = [&made](std::string name) {
        return [&made, name] {
            ++made;
            return Tone(name, 0.5);
        };
    };
    audio->clips().AddGenerated("ambience", maker("ambience"));
    audio->clips().AddGenerated("call", maker("call"));
    const Ref<AudioClip> ambience = audio->clips().Find("ambience");
    const Ref<AudioClip> call = audio->clips().Find("call");
    const std::vector<std::int16_t> callSamples = call->samples();
    AudioSource& loop = Source("Ambience");
    loop.SetClip(ambience);
    loop.SetLoop(true);
    loop.Play();
    engine.RunFrame();
    ASSERT_EQ(made, 2);

    Application::WarnLowMemory();
    EXPECT_TRUE(ambience->resident()) << "a clip a voice plays is kept";
    EXPECT_FALSE(call->resident());
    EXPECT_TRUE(call->samples().empty());
    EXPECT_DOUBLE_EQ(call->length(), 0.5);
    EXPECT_TRUE(click->resident()) << "a clip added whole cannot be made again";
    EXPECT_TRUE(logs.Contains("Audio: dropped 1 generated sounds, made again when played"));

    Taken();
    AudioSource& creature = Source("Zebra");
    creature.SetClip(call);
    creature.Play();
    engine.RunFrame();
    EXPECT_EQ(Taken(), (std::vector<Play>{{"call", "Zebra", 1.0f}}));
    EXPECT_TRUE(call->resident());
    EXPECT_EQ(call->samples(), callSamples);
    EXPECT_EQ(made, 3);
}

class KeptPlays : public AudioTest {
protected:
    // Keeps two plays, one fewer than the test makes.
    KeptPlays() : AudioTest(AudioSettings{.playsKept = 2}) {}
};

TEST_F(KeptPlays, ARecordNobodyTakesKeepsTheNewestPlays) {
    AudioSource& source = Source("s");
    // Each play gets its own frame; within one frame the later play of the same source would
    // replace the earlier one, and the limit would not be reached. The click, being the oldest, is
    // dropped.
    for (auto* clip : {&click, &other, &music}) {
        source.SetClip(*clip);
        source.Play();
        engine.RunFrame();
    }
    EXPECT_EQ(Taken(), (std::vector<Play>{{"other", "s", 1.0f}, {"music", "s", 1.0f}}));
}

// SDL reads its driver from the environment when the audio subsystem starts.
class SdlDriver {
public:
    // Create this before the audio module is installed, since the variables are read when the
    // device opens. The file matters only to the disk driver, which writes there what it would
    // have played.
    SdlDriver(const char* driver, const std::filesystem::path& file = {}) {
        setenv("SDL_AUDIODRIVER", driver, 1);
        if (!file.empty()) {
            setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
        }
    }
    // Removed again so that later tests do not inherit the driver.
    ~SdlDriver() {
        unsetenv("SDL_AUDIODRIVER");
        unsetenv("SDL_DISKAUDIOFILE");
    }
};

TEST(MixerBackEnd, MixesTheClipsIntoTheDeviceAndReportsTheirEnd) {
    testing_support::TempDir dir;
    const auto output = dir.path() / "device.raw";
    SdlDriver driver("disk", output);
    LogOutput::SetStandardError(false);
    LogCapture logs;
    {
        Engine engine;
        engine.InstallModule(ModuleSlot::Audio,
                             // One mixer voice to begin with: the second sound needs another.
                             std::make_unique<AudioModule>(AudioSettings{
                                 .backEnd = std::string(kMixerBackEnd), .voices = 1}));
        AudioModule& audio = *engine.GetModule<AudioModule>();
        ASSERT_EQ(audio.backEnd(), kMixerBackEnd) << testing::PrintToString(logs.Texts());
        AudioSource& source = GameObject::Create("s").AddComponent<AudioSource>();
        source.SetClip(audio.clips().Add(Tone("tone", 0.05)));
        AudioSource& looped = GameObject::Create("looped").AddComponent<AudioSource>();
        looped.SetClip(audio.clips().Add(Tone("hum", 0.05)));
        looped.SetLoop(true);
        looped.SetVolume(0.5f);
        source.Play();
        looped.Play();
        engine.RunFrame();
        EXPECT_TRUE(source.isPlaying());
        EXPECT_TRUE(looped.isPlaying());
        // The device plays in real time; these are deadlines, not expectations.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (source.isPlaying() && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            engine.RunFrame();
        }
        EXPECT_FALSE(source.isPlaying());
        EXPECT_TRUE(looped.isPlaying());
        looped.Stop();
        EXPECT_FALSE(looped.isPlaying());
        EXPECT_EQ(audio.TakePlays().size(), 2u);
        EXPECT_TRUE(logs.Lines().empty()) << testing::PrintToString(logs.Texts());
    }
    LogOutput::SetStandardError(true);
    std::ifstream file(output, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(file), {}};
    std::size_t loud = 0;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        std::int16_t sample = 0;
        std::memcpy(&sample, bytes.data() + i, 2);
        loud += std::abs(sample) > 1000 ? 1 : 0;
    }
    EXPECT_GT(loud, 100u) << "the tone did not reach the device (" << bytes.size() << " bytes)";
}

TEST(MixerBackEnd, NoDeviceOrAnUnknownNameFallsBackToTheSilentBackEndWithOneWarning) {
    SdlDriver driver("no-such-driver");
    const struct {
        std::string backEnd;
        std::string warning;  // how the one warning begins
    } cases[] = {
        {std::string(kMixerBackEnd), "No sound: the audio device did not open ("},
        {"speakers",
         "No sound: there is no audio back end \"speakers\" (one of silent, mixer); the game "
         "runs silent"},
    };
    for (const auto& c : cases) {
        LogOutput::SetStandardError(false);
        LogCapture logs;
        {
            Engine engine;
            engine.InstallModule(ModuleSlot::Audio, std::make_unique<AudioModule>(
                                                        AudioSettings{.backEnd = c.backEnd}));
            AudioModule& audio = *engine.GetModule<AudioModule>();
            EXPECT_EQ(audio.backEnd(), kSilentBackEnd);
            AudioSource& source = GameObject::Create("s").AddComponent<AudioSource>();
            source.SetClip(audio.clips().Add(Tone("tone", 0.05)));
            source.Play();
            engine.RunFrame();
            EXPECT_EQ(audio.TakePlays().size(), 1u) << "the silent back end still records";
        }
        LogOutput::SetStandardError(true);
        const std::vector<LogLine> lines = logs.Lines();
        ASSERT_EQ(lines.size(), 1u) << c.backEnd;
        EXPECT_EQ(lines[0].level, LogLevel::Warning);
        EXPECT_EQ(lines[0].text.rfind(c.warning, 0), 0u) << lines[0].text;
    }
}

}  // namespace
}  // namespace engine::audio
