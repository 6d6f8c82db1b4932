#pragma once
// The playable-animal catalogue. The animals are project data; which of them
// are owned and which one is selected is stored in
// "<data folder>/SaveSystemData/CharactersData/CharactersData+Characters[].data":
// one text value in an MS-NRBF container, the text being single-line JSON
//   {"Character":[ {"Name":"Lion", "ID":"0", "isLock":"true", "isSelected":"true",
//                   "Items":[  ]}, ... ]}
// where "isLock" "true" means owned, despite its name.

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/ref.h"

namespace game {

class MapsData;

// "<data folder>/SaveSystemData/CharactersData/" and the catalogue file in it.
std::string CatalogueFolder();
std::filesystem::path CatalogueFile();

struct Characters {
    std::string name;
    int Id = 0;                                 // position in the catalogue
    std::string characterObject;                // model asset, in the menu and in play
    engine::Ref<MapsData> playerLevelsDetails;  // configured per animal; nothing reads it
    std::string playerDescription;
    std::string characterShownSprite;  // portrait asset
    bool unlock = false;               // owned
    bool selected = false;
    int priceDiamonds = 0;
    int priceCoins = 0;
};

class CharactersData : public engine::Asset {
public:
    std::vector<Characters> characters;  // in display order; CurrentPlayer indexes it

    // Only the first animal owned and selected, then SaveCharacterData; the file
    // it replaces is kept as "<file>.before-reset-<UTC time>".
    void ResetData();
    // Writes the flags to the catalogue file (and its text to the log); true
    // once they are there. Like the profile, the file never runs ahead of the
    // settings store: not written while the store holds writes it cannot commit.
    bool SaveCharacterData();
    // Takes names, identifiers and flags from the catalogue file. A missing
    // file is written from the current records ("File Does not Exist"); so is
    // one that cannot be read, after it has been moved aside. A file read with
    // repairs is kept aside as "<file>.before-repair-<UTC time>" before it is
    // first written over.
    void LoadGameData();
    // The catalogue folder exists (the file itself is not looked at).
    bool IsSaveCharacterDataFile() const;
    void LoadData(int index);  // LoadGameData; the index is not used
    bool SaveData();           // SaveCharacterData

private:
    std::string keepAsideAs;  // "before-repair", "before-reset" or none
};

}  // namespace game
