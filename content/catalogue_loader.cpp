#include <vector>

#include "content/content_loader.h"
#include "content/content_reader.h"
#include "game/state/characters_data.h"
#include "packages/animal_controller/animal_stats.h"

namespace content {
namespace {

using reading::Child;
using reading::Json;
using reading::ObjectReader;
using reading::Quoted;
using reading::ReadContent;

game::Characters ReadCharacter(ObjectReader& in, std::size_t position) {
    game::Characters character;
    character.name = in.Name("name");
    character.Id = in.Id(position);
    character.characterObject = in.Name("characterObject");
    character.playerDescription = in.Text("playerDescription");
    character.characterShownSprite = in.Name("characterShownSprite");
    character.unlock = in.Flag("unlock");
    character.selected = in.Flag("selected");
    character.priceDiamonds = in.Int("priceDiamonds");
    character.priceCoins = in.Int("priceCoins");
    return character;
}

animal_controller::AnimalStats ReadAnimalStats(ObjectReader& in) {
    animal_controller::AnimalStats s;
    const animal_controller::AnimalStats d;
    s.walkSpeed = in.Number("walkSpeed", 0.1, 50);
    s.runSpeed = in.Number("runSpeed", 0.1, 50);
    s.turnSpeed = in.Number("turnSpeed", 1, 3600);
    s.attackWindUp = in.Number("attackWindUp", 0, 10);
    s.attackHitWindow = in.Number("attackHitWindow", 0.02, 10);
    s.attackCoolDown = in.Number("attackCoolDown", 0, 60);
    s.attackDamageMin = in.IntIn("attackDamageMin", 0, 1000000);
    s.attackDamageMax = in.IntIn("attackDamageMax", 0, 1000000);
    if (s.attackDamageMin > s.attackDamageMax) {
        in.Fail(in.path(), "attackDamageMin is above attackDamageMax");
    }
    s.hurtTime = in.Number("hurtTime", 0, 10, d.hurtTime);
    s.stickRunThreshold = in.Number("stickRunThreshold", 0.1, 1, d.stickRunThreshold);
    s.staminaSeconds = in.Number("staminaSeconds", 0.5, 600, d.staminaSeconds);
    s.staminaRecoverySeconds =
        in.Number("staminaRecoverySeconds", 0.5, 600, d.staminaRecoverySeconds);
    s.staminaToRunAgain = in.Number("staminaToRunAgain", 0, 1, d.staminaToRunAgain);
    s.trotSpeed = in.Number("trotSpeed", 0.1, 50, d.trotSpeed);
    return s;
}

}  // namespace

std::optional<std::string> LoadCatalogue(std::string_view text, std::string_view file,
                                         game::CharactersData& catalogue) {
    std::vector<game::Characters> characters;
    auto error = ReadContent(text, file, [&](ObjectReader& root, const Json&) {
        const std::size_t count =
            root.Objects("characters", [&](ObjectReader& character, std::size_t i) {
                characters.push_back(ReadCharacter(character, i));
            });
        if (count == 0) {
            root.Fail("characters", "the catalogue needs at least one animal");
        }
    });
    if (!error) {
        catalogue.characters = std::move(characters);
    }
    return error;
}

std::optional<std::string> LoadAnimalStats(std::string_view text, std::string_view file,
                                           const game::CharactersData& catalogue,
                                           std::vector<animal_controller::AnimalStats>& animals) {
    std::vector<animal_controller::AnimalStats> read;
    auto error = ReadContent(text, file, [&](ObjectReader& root, const Json&) {
        const std::size_t count = root.Objects("animals", [&](ObjectReader& animal, std::size_t i) {
            animal.Id(i);
            const std::string name = animal.Name("name");
            if (i < catalogue.characters.size() && name != catalogue.characters[i].name) {
                animal.Fail(Child(animal.path(), "name"),
                            "is " + Quoted(name) + ", the catalogue's animal " + std::to_string(i) +
                                " is " + Quoted(catalogue.characters[i].name));
            }
            read.push_back(ReadAnimalStats(animal));
        });
        if (count != catalogue.characters.size()) {
            root.Fail("animals", "names " + std::to_string(count) + " animals, the catalogue has " +
                                     std::to_string(catalogue.characters.size()));
        }
    });
    if (!error) {
        animals = std::move(read);
    }
    return error;
}

}  // namespace content
