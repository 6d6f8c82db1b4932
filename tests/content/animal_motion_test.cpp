// The game's animals in motion: feet that stay where they are put down, on
// flat ground and on a slope, strides that quicken with speed, a bite whose
// jaws close as it lands, and a fall that comes to rest on the ground.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <glm/gtc/matrix_transform.hpp>

#include "content/animal_models.h"
#include "engine/render/quadruped_motion.h"

namespace content {
namespace {

using engine::render::GaitName;
using engine::render::QuadrupedMotion;
using engine::render::SkinnedModel;
using Ground = std::function<float(float, float)>;

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kSettle = 1.0f;  // seconds for a gait to blend in and the feet to settle
constexpr const char* kModels[] = {"models/player_lion",    "models/player_white_lion",
                                   "models/player_cheetah", "models/player_leopard",
                                   "models/player_panther", "models/player_tiger",
                                   "models/player_hyena",   "models/zebra",
                                   "models/gazelle",        "models/buffalo",
                                   "models/rhino",          "models/hippo",
                                   "models/elephant",       "models/giraffe"};

std::shared_ptr<const SkinnedModel> Model(const char* name) {
    auto model = BuildSkinnedModel(name, false);
    EXPECT_TRUE(model) << name;
    return model;
}

glm::mat4 Placement(glm::vec3 at, float yaw) {
    return glm::rotate(glm::translate(glm::mat4(1.0f), at), yaw, glm::vec3(0, 1, 0));
}

struct Stride {
    float slip = 0.0f;       // the most a foot moved over the ground during one stance
    float offGround = 0.0f;  // the most a foot in its stance was off the ground, up or down
    int stances = 0;         // stances seen from start to end
    float frequency = 0.0f;
    float phaseTravel = 0.0f;  // cycles the reported phase went through after settling
};

// The animal goes straight on at `speed` along `yaw` for `seconds` after settling.
Stride Go(const std::shared_ptr<const SkinnedModel>& model, float speed, float yaw,
          const Ground& ground, float seconds) {
    QuadrupedMotion motion(model, 3);
    engine::render::MotionInput input;
    input.dt = kFrame;
    input.ground = ground;
    const glm::vec3 heading{std::sin(yaw), 0.0f, std::cos(yaw)};
    glm::vec3 at{0.0f, ground(0.0f, 0.0f), 0.0f};
    Stride out;
    std::array<bool, 4> standing{};
    std::array<glm::vec3, 4> down{};
    float lastPhase = 0.0f;
    const int frames = static_cast<int>((kSettle + seconds) / kFrame);
    for (int f = 0; f < frames; ++f) {
        at += heading * (speed * kFrame);
        at.y = ground(at.x, at.z);
        input.placement = Placement(at, yaw);
        motion.Step(input);
        if (static_cast<float>(f) * kFrame < kSettle) {
            lastPhase = motion.animationPhase();
            continue;
        }
        float travel = motion.animationPhase() - lastPhase;
        out.phaseTravel += travel < 0.0f ? travel + 1.0f : travel;
        lastPhase = motion.animationPhase();
        for (int leg = 0; leg < 4; ++leg) {
            const glm::vec3 foot = motion.FootPosition(leg);
            const auto l = static_cast<std::size_t>(leg);
            if (!motion.InStance(leg)) {
                standing[l] = false;
                continue;
            }
            if (!standing[l]) {
                standing[l] = true;
                down[l] = foot;
                ++out.stances;
            }
            out.slip =
                std::max(out.slip, glm::length(glm::vec2(foot.x - down[l].x, foot.z - down[l].z)));
            out.offGround = std::max(out.offGround, std::fabs(foot.y - ground(foot.x, foot.z)));
        }
    }
    out.frequency = motion.strideFrequency();
    return out;
}

float Flat(float, float) {
    return 0.0f;
}

// The run: a cat's bound, a hoofed animal's gallop, the fastest gait of the heavy ones.
GaitName FastestGait(const SkinnedModel& model) {
    switch (model.rig.gaits) {
        case engine::render::GaitFamily::Cat:
            return GaitName::Bound;
        case engine::render::GaitFamily::Hoofed:
            return GaitName::Gallop;
        case engine::render::GaitFamily::Heavy:
            return GaitName::Trot;
    }
    return GaitName::Trot;
}

TEST(AnimalMotion, AFootInItsStanceSlipsLessThanTwoCentimetres) {
    for (const char* name : kModels) {
        const auto model = Model(name);
        for (GaitName gait : {GaitName::Walk, GaitName::Trot, FastestGait(*model)}) {
            const float speed = engine::render::GaitSpeed(model->rig, gait);
            // Heading off the axes too: the feet are put down in the world, not the model.
            const Stride s = Go(model, speed, 0.6f, Flat, 3.0f);
            EXPECT_GE(s.stances, 4) << name << " " << engine::render::GaitLabel(gait);
            EXPECT_LT(s.slip, 0.02f) << name << " " << engine::render::GaitLabel(gait);
            EXPECT_LT(s.offGround, 0.01f) << name << " " << engine::render::GaitLabel(gait);
        }
    }
}

TEST(AnimalMotion, OnAFifteenDegreeSlopeTheFeetStayOnTheGround) {
    const float rise = std::tan(glm::radians(15.0f));
    const struct {
        const char* what;
        float yaw;
    } ways[] = {{"uphill", 0.0f}, {"downhill", 3.14159f}, {"across", 1.5708f}};
    const Ground slope = [rise](float, float z) { return z * rise; };
    for (const char* name : kModels) {
        const auto model = Model(name);
        for (const auto& way : ways) {
            for (GaitName gait : {GaitName::Idle, GaitName::Walk, FastestGait(*model)}) {
                const Stride s =
                    Go(model, engine::render::GaitSpeed(model->rig, gait), way.yaw, slope, 2.5f);
                EXPECT_LT(s.offGround, 0.03f)
                    << name << " " << way.what << " " << engine::render::GaitLabel(gait);
                if (gait != GaitName::Idle) {
                    EXPECT_LT(s.slip, 0.02f) << name << " " << way.what;
                }
            }
        }
    }
}

TEST(AnimalMotion, TheStrideQuickensAndLengthensWithSpeed) {
    for (const char* name : kModels) {
        const auto model = Model(name);
        const float walk = engine::render::GaitSpeed(model->rig, GaitName::Walk);
        const float run = engine::render::GaitSpeed(model->rig, FastestGait(*model));
        const Stride slow = Go(model, walk, 0.0f, Flat, 2.0f);
        const Stride fast = Go(model, run, 0.0f, Flat, 2.0f);
        EXPECT_GT(fast.frequency, slow.frequency) << name;
        EXPECT_GT(run / fast.frequency, walk / slow.frequency) << name << ": longer strides";
        // The reported phase goes round as often as the stride does.
        EXPECT_NEAR(slow.phaseTravel, slow.frequency * 2.0f, 0.1f) << name;
        EXPECT_NEAR(fast.phaseTravel, fast.frequency * 2.0f, 0.1f) << name;
        EXPECT_GT(fast.phaseTravel, slow.phaseTravel) << name;
    }
}

// How far the jaw is turned from the head, in radians.
float JawOpening(const QuadrupedMotion& motion) {
    const auto& rig = motion.model().rig;
    const auto palette = motion.palette();
    const glm::mat3 head(palette[static_cast<std::size_t>(rig.head)]);
    const glm::mat3 jaw(palette[static_cast<std::size_t>(rig.jaw)]);
    const glm::vec3 a = glm::normalize(head * glm::vec3(0, 0, 1));
    const glm::vec3 b = glm::normalize(jaw * glm::vec3(0, 0, 1));
    return std::acos(std::clamp(glm::dot(a, b), -1.0f, 1.0f));
}

TEST(AnimalMotion, APredatorsJawsCloseAsItsBiteLands) {
    for (const char* name : {"models/player_lion", "models/player_cheetah", "models/player_hyena",
                             "models/player_tiger"}) {
        QuadrupedMotion motion(Model(name), 5);
        engine::render::MotionInput input;
        input.dt = kFrame;
        for (int f = 0; f < 30; ++f) {
            motion.Step(input);
        }
        const float bite = 0.3f;  // seconds, as a wind-up
        motion.Attack(bite);
        float widest = 0.0f;
        float widestAt = 0.0f;
        float atBite = 1.0f;
        for (int f = 1; f <= 40; ++f) {
            motion.Step(input);
            const float t = static_cast<float>(f) * kFrame;
            const float open = JawOpening(motion);
            if (open > widest) {
                widest = open;
                widestAt = t;
            }
            if (std::fabs(t - bite) < kFrame / 2) {
                atBite = open;
                EXPECT_EQ(motion.animationName(), "attack") << name;
            }
        }
        EXPECT_GT(widest, 0.3f) << name << ": the mouth opens wide";
        EXPECT_LT(widestAt, bite) << name;
        EXPECT_LT(atBite, 0.15f * widest) << name << ": shut as the bite lands";
    }
}

TEST(AnimalMotion, ADeadAnimalFallsAndLiesStillOnTheSlope) {
    const float rise = std::tan(glm::radians(15.0f));
    const Ground slope = [rise](float x, float z) { return 0.5f * x * rise + z * rise; };
    for (const char* name : kModels) {
        const auto model = Model(name);
        QuadrupedMotion motion(model, 9);
        engine::render::MotionInput input;
        input.dt = kFrame;
        input.ground = slope;
        const glm::vec3 at{1.0f, slope(1.0f, 2.0f), 2.0f};
        input.placement = Placement(at, 0.4f);
        for (int f = 0; f < 30; ++f) {
            motion.Step(input);
        }
        motion.Die();
        const auto run = [&](float seconds) {
            for (int f = 0; f < static_cast<int>(seconds / kFrame); ++f) {
                motion.Step(input);
            }
            return std::vector<glm::mat4>(motion.palette().begin(), motion.palette().end());
        };
        const auto lying = run(1.5f);
        const auto later = run(2.0f);
        EXPECT_EQ(motion.animationName(), "death") << name;
        for (std::size_t i = 0; i < lying.size(); ++i) {
            EXPECT_EQ(lying[i], later[i]) << name << ": bone " << i << " still moves";
        }
        // On the ground: no part under it by more than a few centimetres, the flank on it.
        float lowest = 1e9f;
        float highest = -1e9f;
        for (const auto& v : model->vertices) {
            const glm::vec3 p =
                glm::vec3(input.placement * glm::vec4(engine::render::SkinPoint(v, later), 1.0f));
            const float above = p.y - slope(p.x, p.z);
            lowest = std::min(lowest, above);
            highest = std::max(highest, above);
        }
        EXPECT_GT(lowest, -0.08f * model->rig.shoulderHeight) << name;
        EXPECT_LT(lowest, 0.06f * model->rig.shoulderHeight) << name;
        // Lying down: lower than it stood, its hips at most two thirds as high (a hippo on its
        // side is nearly as high as it is wide).
        float standing = 0.0f;
        for (const auto& v : model->vertices) {
            standing = std::max(standing, v.position.y);
        }
        EXPECT_LT(highest, 0.95f * standing) << name;
        const auto& pelvis = model->skeleton.bones()[static_cast<std::size_t>(model->rig.pelvis)];
        const glm::vec3 hips =
            glm::vec3(input.placement * later[static_cast<std::size_t>(model->rig.pelvis)] *
                      glm::vec4(pelvis.joint, 1.0f));
        EXPECT_LT(hips.y - slope(hips.x, hips.z), 0.67f * pelvis.joint.y) << name;
    }
}

}  // namespace
}  // namespace content
