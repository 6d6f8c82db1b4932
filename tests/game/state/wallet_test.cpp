// The coin and diamond wallets are twins; every case runs on both.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "game/state/coin_manager.h"
#include "game/state/diamond_manager.h"
#include "game/state/global_value.h"
#include "tests/support/game_world.h"

namespace {

// Gives the coin wallet the same static names as Diamonds, so one test body can drive either.
// Stored and Store go straight to GlobalValue, past the wallet, which lets a test make the two
// disagree.
struct Coins {
    using Wallet = game::CoinManager;
    static int Balance(const Wallet& w) { return w.Coin(); }
    static void Set(Wallet& w, int v) { w.SetCoin(v); }
    static void Announce(Wallet& w) { w.OnCoinChanged(); }
    // Returns a reference, because Listen has to subscribe to the wallet's own event and not to a
    // copy.
    static auto& Changed(Wallet& w) { return w.CoinChanged; }
    static int Stored() { return game::GlobalValue::TotalCoins(); }
    static void Store(int v) { game::GlobalValue::SetTotalCoins(v); }
};

struct Diamonds {
    using Wallet = game::DiamondManager;
    static int Balance(const Wallet& w) { return w.Diamond(); }
    static void Set(Wallet& w, int v) { w.SetDiamond(v); }
    static void Announce(Wallet& w) { w.OnDiamondChanged(); }
    static auto& Changed(Wallet& w) { return w.DiamondChanged; }
    static int Stored() { return game::GlobalValue::TotalDiamonds(); }
    static void Store(int v) { game::GlobalValue::SetTotalDiamonds(v); }
};

template <class T>
class WalletTest : public testing::Test {
protected:
    // Makes a new object with a new wallet on each call, so calling it again stands for a later
    // start that loads the stored balance.
    typename T::Wallet& MakeWallet() {
        return engine::GameObject::Create("GameManager").AddComponent<typename T::Wallet>();
    }
    // Records every announced balance, in order, from two subscribers; the first also records
    // what the store holds while the event runs.
    void Listen(typename T::Wallet& wallet) {
        // The addresses of first and second serve as two distinct subscriber keys; the ints
        // themselves are not read. The handlers capture this and write to the fixture's vectors.
        T::Changed(wallet).Add(&first, [this](int v) {
            seen.push_back(v);
            storedDuringEvent.push_back(T::Stored());
        });
        // The sign tells the subscribers apart: one announcement of 200 records 200 and then -200,
        // which also proves the order.
        T::Changed(wallet).Add(&second, [this](int v) { seen.push_back(-v); });
    }

    testing_support::GameWorld world;
    std::vector<int> seen;
    std::vector<int> storedDuringEvent;
    int first = 0;
    int second = 0;
};

using Wallets = testing::Types<Coins, Diamonds>;
TYPED_TEST_SUITE(WalletTest, Wallets);

TYPED_TEST(WalletTest, CreationLoadsTheStoredBalanceSilently) {
    EXPECT_EQ(TypeParam::Balance(this->MakeWallet()), 0) << "fresh device";
    TypeParam::Store(75);
    auto& wallet = this->MakeWallet();
    EXPECT_EQ(TypeParam::Balance(wallet), 75);
    TypeParam::Store(80);
    EXPECT_EQ(TypeParam::Balance(wallet), 75) << "the store is read at creation only";
}

TYPED_TEST(WalletTest, EveryWriteStoresThenAnnouncesInSubscriptionOrder) {
    auto& wallet = this->MakeWallet();
    TypeParam::Set(wallet, 5);  // no subscriber yet: stored, nothing raised
    EXPECT_EQ(TypeParam::Stored(), 5);
    this->Listen(wallet);

    TypeParam::Set(wallet, 200);
    TypeParam::Set(wallet, 200);  // unchanged: stored and raised again
    TypeParam::Set(wallet, -3);   // not checked
    // Three writes reach two subscribers, giving six entries. For -3 the second subscriber records
    // 3.
    EXPECT_EQ(this->seen, (std::vector<int>{200, -200, 200, -200, -3, 3}));
    EXPECT_EQ(this->storedDuringEvent, (std::vector<int>{200, 200, -3}))
        << "a handler reading the store sees the new balance";
    EXPECT_EQ(TypeParam::Balance(wallet), -3);
    EXPECT_EQ(TypeParam::Stored(), -3);
}

TYPED_TEST(WalletTest, ReannouncingRaisesTheBalanceAndStoresNothing) {
    auto& wallet = this->MakeWallet();
    TypeParam::Set(wallet, 30);
    // The wallet holds 30 while the store holds 99, so the recorded 30 proves that the
    // announcement uses the wallet's own balance, and the remaining 99 that nothing was written.
    TypeParam::Store(99);
    this->Listen(wallet);
    TypeParam::Announce(wallet);
    EXPECT_EQ(this->seen, (std::vector<int>{30, -30}));
    EXPECT_EQ(TypeParam::Stored(), 99);
}

}  // namespace
