#pragma once
// The hunt's music: a calm layer and a tense one, the same length and started
// together, so a cross-fade between them keeps the beat. The tense layer
// rises while a creature chases or attacks the player, or while the player
// runs at a living creature within chaseReach; both follow the stored music
// volume. Nothing plays until the hunt begins (Begin).

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

class HuntMusic : public engine::ComponentOf<HuntMusic> {
public:
    engine::Ref<engine::audio::AudioSource> calm;
    engine::Ref<engine::audio::AudioSource> tense;
    float fadeSeconds = 1.5f;  // a whole cross-fade
    float chaseReach = 30.0f;  // metres

    void Begin();
    float tension() const { return m_tension; }  // 0 calm .. 1 tense

protected:
    void Update() override;

private:
    bool Tense() const;

    bool m_playing = false;
    float m_tension = 0.0f;
    float m_sense = 0.0f;  // seconds to the next look at the creatures
    bool m_tense = false;
};

}  // namespace game
