#pragma once
// The one gateway to the preference store. Every stored setting has a key
// constant and a typed getter and setter; no other code reads or writes the
// store. Nothing is cached: getters read the store, setters write it at once.
//
// The key texts bind: devices that ran the game hold their data under exactly
// these keys, misspellings ("qualityseting", "totalkils_") included.
// Flags are integers that count as set only when equal to 1.

#include <array>
#include <string>
#include <string_view>

namespace game {

class GlobalValue {
public:
    GlobalValue() = delete;

    static constexpr std::string_view FirstRunString = "FirstRun";
    static constexpr std::string_view CurrentPlayerString = "CurrentPlayer";
    static constexpr std::string_view TotalCoinsString = "TotalCoins";
    static constexpr std::string_view TotalDiamondsString = "TotalDiamonds";
    static constexpr std::string_view SaveMapDataString = "SaveMapData";
    static constexpr std::string_view backgroundvolume = "BgVolume";
    static constexpr std::string_view buttonvolume = "BtnVolume";
    static constexpr std::string_view qualitysetting = "qualityseting";
    static constexpr std::string_view Privacy = "Privacy_";
    static constexpr std::string_view totalKill = "totalkils_";

    // All ten keys, in declaration order (the state dump lists them so).
    static constexpr std::array<std::string_view, 10> Keys = {
        FirstRunString,    CurrentPlayerString, TotalCoinsString, TotalDiamondsString,
        SaveMapDataString, backgroundvolume,    buttonvolume,     qualitysetting,
        Privacy,           totalKill,
    };

    static int FirstRun();  // 1 once the first-run set-up has run
    static void SetFirstRun(int value);
    static int CurrentPlayer();  // catalogue position of the chosen animal
    static void SetCurrentPlayer(int value);
    static int TotalCoins();
    static void SetTotalCoins(int value);
    static int TotalDiamonds();
    static void SetTotalDiamonds(int value);
    static std::string SaveMapData();  // the campaign progress record; "" until the first save
    static void SetSaveMapData(const std::string& value);
    static float BgVolume();  // music, 0..1
    static void SetBgVolume(float value);
    static float SoundVolume();  // effects, 0..1, under "BtnVolume"
    static void SetSoundVolume(float value);
    static int SelectQuality();      // graphics quality level
    static bool HasSelectQuality();  // false until a level is first stored
    static void SetSelectQuality(int value);
    static int Privacypoilcy();  // 1 once the privacy notice was accepted
    static void SetPrivacypoilcy(int value);
    static int TotalKills();  // hunted animals killed, over all missions
    static void SetTotalKills(int value);

    // The game's own journal beside the settings (see StoredStep): a purchase
    // or payout stored with the wallets but not yet written to the files.
    static constexpr std::string_view PendingStepString = "PendingStep";
    static std::string PendingStep();
    static void SetPendingStep(const std::string& value);

    // Stores what earlier writes left unsaved; true when nothing is left. In
    // an open Transaction it commits nothing and is true: the transaction's
    // writes are stored when it ends, after the files written inside it.
    static bool Flush();

    // The writes made while a Transaction lives are read back at once, as
    // always, but stored together when it ends: a kill leaves all or none.
    class Transaction {
    public:
        Transaction();
        ~Transaction();  // commits, unless Commit did
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;
        // Ends the transaction now; false when its commit failed (its writes
        // stay unsaved and are tried again with the next write).
        bool Commit();

    private:
        bool m_open = true;
    };
};

}  // namespace game
