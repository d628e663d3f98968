// The host's inventory counters and bank: maxima, saturation, the change events in order, keys
// used, and the moves between carried counters and the bank.
#include "Game/Components/Inventory.h"
#include "Game/Player/PlayerCharacter.h"
#include "PickupTestTypes.h"
#include "PickupWorldTest.h"

namespace
{
	// Pairs the host character's inventory with a recorder that writes its change events as
	// strings, so a test can check a counter and the exact sequence of reports behind it. The base
	// SetUp has to run first, because HostCharacter() supplies the inventory.
	class FInventoryCounterTest : public FPickupWorldTest
	{
	protected:
		virtual void SetUp() override
		{
			FPickupWorldTest::SetUp();
			Inventory = HostCharacter()->Inventory;
			Recorder = NewObject<UInventoryEventRecorder>(GetTransientPackage());
			Recorder->Watch(Inventory);
		}

		// Puts the counter at Amount without a report, as a fresh record would.
		void SetCarried(EInventoryKeyType KeyType, int32 Amount)
		{
			// The array is written directly, so nothing is clamped and the enum value must be a
			// valid index. The log is emptied last, so whatever OnRep_SetKeys reports does not
			// count towards the case.
			Inventory->Keys[static_cast<int32>(KeyType)] = Amount;
			Inventory->OnRep_SetKeys();
			Recorder->Events.Reset();
		}

		void SetBanked(EInventoryKeyType KeyType, int32 Amount) { Inventory->SaveData.KeysBank[static_cast<int32>(KeyType)] = Amount; }

		UInventory* Inventory = nullptr;
		UInventoryEventRecorder* Recorder = nullptr;
	};
}

TEST_F(FInventoryCounterTest, ModifyKeysSaturatesIntoEachTypesRangeAndReportsOnlyRealChanges)
{
	struct FCase
	{
		EInventoryKeyType KeyType;
		int32 Before;
		int32 Amount;
		int32 After;
		// The expected log in order. A key line holds the type number, the new amount and the
		// signed change applied, not the one asked for. Currency reports a money line before its
		// key line.
		TArray<FString> Events;
	};
	// Taking 10 from 4 coins stops at 0, so both lines say -4. Adding MAX_int32 to MAX_int32 - 1
	// would overflow a plain int32 sum; the row expects the ceiling and a change of +1. Rows whose
	// counter stays put expect an empty log.
	const FCase Cases[] = {
		{EInventoryKeyType::DoorKey, 0, 150, 99, {TEXT("key 1 99 +99")}},
		{EInventoryKeyType::Currency, 4, -10, 0, {TEXT("money 0 -4"), TEXT("key 5 0 -4")}},
		{EInventoryKeyType::Currency, MAX_int32, 1, MAX_int32, {}},
		{EInventoryKeyType::Currency, MAX_int32 - 1, MAX_int32, MAX_int32, {TEXT("money 2147483647 +1"), TEXT("key 5 2147483647 +1")}},
		{EInventoryKeyType::Currency, 3, 2, 5, {TEXT("money 5 +2"), TEXT("key 5 5 +2")}},
		{EInventoryKeyType::Fragment, 3, 2, 5, {TEXT("key 3 5 +2")}},
		{EInventoryKeyType::SkillNodeCurrency, 10, MIN_int32, 0, {TEXT("key 6 0 -10")}},
		{EInventoryKeyType::UNKNOWN, 0, 5, 0, {}},
		{EInventoryKeyType::BossKey, 99, 1, 99, {}},
	};
	for (const FCase& Case : Cases)
	{
		SetCarried(Case.KeyType, Case.Before);
		Inventory->ModifyKeys(Case.KeyType, Case.Amount);
		const FString Label = FString::Printf(TEXT("type %d, %d %+d"), static_cast<int32>(Case.KeyType), Case.Before, Case.Amount);
		EXPECT_EQ(Inventory->GetKeyAmount(Case.KeyType), Case.After) << *Label;
		EXPECT_EQ(Recorder->Events, Case.Events) << *Label;
	}
	EXPECT_EQ(Inventory->GetKeyAmount(EInventoryKeyType::_COUNT_), 0);
}

TEST_F(FInventoryCounterTest, OnlyTheSkillCountersAreKeptInTheSavedRecord)
{
	Inventory->ModifyKeys(EInventoryKeyType::SkillNodeKey, 1);
	Inventory->ModifyKeys(EInventoryKeyType::Fragment, 1);
	// Both calls raise a carried counter, but a fragment must leave no trace in the record.
	EXPECT_EQ(Inventory->SaveData.Keys[static_cast<int32>(EInventoryKeyType::SkillNodeKey)], 1);
	EXPECT_EQ(Inventory->SaveData.Keys[static_cast<int32>(EInventoryKeyType::Fragment)], 0);
}

TEST_F(FInventoryCounterTest, KeysAreUsedWhollyOrNotAtAllAndMoneyOnlyWhenItIsThere)
{
	EXPECT_FALSE(Inventory->ConsumeKeys(EInventoryKeyType::BossKey, 1));
	EXPECT_TRUE(Recorder->Events.IsEmpty());
	SetCarried(EInventoryKeyType::BossKey, 1);
	EXPECT_FALSE(Inventory->ConsumeKeys(EInventoryKeyType::BossKey, 2)) << "no partial use";
	EXPECT_TRUE(Inventory->ConsumeKeys(EInventoryKeyType::BossKey, 1));
	// The counter change comes before the use event, and the refused request for two keys has
	// added nothing to the log.
	EXPECT_EQ(Recorder->Events, (TArray<FString>{TEXT("key 2 0 -1"), TEXT("used 2 1")}));
	EXPECT_EQ(Inventory->GetKeyAmount(EInventoryKeyType::BossKey), 0);

	SetCarried(EInventoryKeyType::Currency, 4);
	// Zero and negative prices succeed without touching the balance, so -5 must not pay out five
	// coins; the 4 checked below proves it.
	EXPECT_TRUE(Inventory->TryRemoveMoney(0));
	EXPECT_TRUE(Inventory->TryRemoveMoney(-5));
	EXPECT_FALSE(Inventory->TryRemoveMoney(5));
	EXPECT_EQ(Inventory->GetMoney(), 4);
	EXPECT_TRUE(Inventory->TryRemoveMoney(4));
	EXPECT_EQ(Inventory->GetMoney(), 0);
}

TEST_F(FInventoryCounterTest, TheBankMovesOnlyWhatBothSidesCanHoldAndLosesNothing)
{
	struct FCase
	{
		const TCHAR* Name;
		EInventoryKeyType KeyType;
		int32 Carried;
		int32 Banked;
		bool bDeposit;
		int32 Amount;
		int32 CarriedAfter;
		int32 BankedAfter;
	};
	constexpr EInventoryKeyType Money = EInventoryKeyType::Currency;
	constexpr EInventoryKeyType Door = EInventoryKeyType::DoorKey;
	// A move is limited by the amount asked, what the source holds and the room at the
	// destination, so carried plus banked is the same before and after in each row. Withdrawing
	// 200 door keys from 150 moves 99 and leaves 51; a bank with room for 3 takes 3 of 10 coins
	// and leaves 7.
	const FCase Cases[] = {
		{TEXT("deposit more than carried"), Money, 30, 0, true, 50, 0, 30},
		{TEXT("withdraw past the carried maximum"), Door, 0, 150, false, 200, 99, 51},
		{TEXT("withdraw into a nearly full counter"), Door, 98, 5, false, 5, 99, 4},
		{TEXT("withdraw into a full counter"), Door, 99, 5, false, 5, 99, 5},
		{TEXT("deposit into a nearly full bank"), Money, 10, MAX_int32 - 3, true, 10, 7, MAX_int32},
		{TEXT("withdraw all money"), Money, 0, 70, false, MAX_int32, 70, 0},
		{TEXT("deposit nothing"), Money, 10, 0, true, -5, 10, 0},
	};
	for (const FCase& Case : Cases)
	{
		SetCarried(Case.KeyType, Case.Carried);
		SetBanked(Case.KeyType, Case.Banked);
		Case.bDeposit ? Inventory->BankDepositKeys(Case.KeyType, Case.Amount) : Inventory->BankWithdrawKeys(Case.KeyType, Case.Amount);
		EXPECT_EQ(Inventory->GetKeyAmount(Case.KeyType), Case.CarriedAfter) << Case.Name;
		EXPECT_EQ(Inventory->GetBankKeyAmount(Case.KeyType), Case.BankedAfter) << Case.Name;
	}
	SetBanked(Money, MAX_int32);
	// One more on a full bank must not wrap round; the removal below then counts down from exactly
	// MAX_int32.
	Inventory->BankModifyKeys(Money, 1);
	EXPECT_EQ(Inventory->BankGetMoneyAmount().Value, MAX_int32) << "the bank saturates";
	Inventory->BankRemoveKeys(Money, 5);
	EXPECT_EQ(Inventory->GetBankKeyAmount(Money), MAX_int32 - 5);
	EXPECT_EQ(Inventory->GetBankKeyAmount(EInventoryKeyType::_COUNT_), 0);
}
