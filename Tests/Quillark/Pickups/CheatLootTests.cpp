// The cheats on loot, typed into the console of a pickup world whose loot table has the gem as
// the enemy's drop and the token as the alternative.
#include "Engine/Engine.h"
#include "EngineUtils.h"
#include "Game/Components/Inventory.h"
#include "Game/Debug/CorvainCheatManager.h"
#include "Game/Player/PlayerCharacter.h"
#include "GameFramework/PlayerController.h"
#include "Misc/OutputDevice.h"
#include "PickupTestTypes.h"
#include "PickupWorldTest.h"

namespace
{
	// Exec needs an output device to write to; this one discards the text.
	class FQuietOutput : public FOutputDevice
	{
	public:
		virtual void Serialize(const TCHAR*, ELogVerbosity::Type, const FName&) override {}
	};

	// Registers two pickups and gives each a different loot group with a count of exactly one, so
	// the class of a drop tells which group was used.
	class FCheatLootTest : public FPickupWorldTest
	{
	protected:
		virtual void SetUp() override
		{
			FPickupWorldTest::SetUp();
			UClass* const Registered[] = {APickupTestToken::StaticClass(), APickupTestGem::StaticClass()};
			StartPickupManagers(World, Registered, TEXT(R"({"entries": {
				"PickupTestGem": {"biomes": {"Default": {"groups": {"Enemy": {"min_count": 1, "max_count": 1, "weight": 1}}}}},
				"PickupTestToken": {"biomes": {"Default": {"groups": {"Enemy_Alternative": {"min_count": 1, "max_count": 1, "weight": 1}}}}}}})"));
			Host->EnableCheats();
			// A fatal failure in SetUp keeps the test body from running, so no command is typed
			// without the cheat manager.
			ASSERT_NE(Cast<UCorvainCheatManager>(Host->CheatManager), nullptr);
		}

		void Type(const TCHAR* Command)
		{
			FQuietOutput Output;
			GEngine->Exec(World, Command, Output);
		}

		template <class T>
		TArray<T*> Spawned() const
		{
			TArray<T*> Found;
			for (TActorIterator<T> It(World); It; ++It)
			{
				// The iterator also returns subclasses and actors about to go; only live actors of
				// exactly this class are counted.
				if (IsValid(*It) && It->GetClass() == T::StaticClass())
				{
					Found.Add(*It);
				}
			}
			return Found;
		}
	};
}

TEST_F(FCheatLootTest, SpawnLootDropsTheGroupsPickInFrontOfThePlayer)
{
	// The expected spot, 500 units ahead, is worked out before the command runs.
	const FVector Front = HostCharacter()->GetActorLocation() + HostCharacter()->GetActorForwardVector() * 500.f;
	Type(TEXT("SpawnLoot 1 0"));
	Step(5);
	const TArray<APickupTestGem*> Gems = Spawned<APickupTestGem>();
	ASSERT_EQ(Gems.Num(), 1) << "the enemy group's one item";
	// Drops scatter a little about their spot, as every drop does.
	EXPECT_LT(FVector::Dist2D(Gems[0]->GetActorLocation(), Front), 100.f) << *Gems[0]->GetActorLocation().ToString();
	Type(TEXT("SpawnLoot 0 0"));
	Step(5);
	// The one pickup still counted is the gem of the first command. Tokens are counted too, so a
	// drop from the other group would show.
	EXPECT_EQ(Spawned<APickupTestGem>().Num() + Spawned<APickupTestToken>().Num(), 1) << "a group of no items drops nothing";
}

TEST_F(FCheatLootTest, UnlockAllItemsUnlocksEveryCollectibleOfTheTable)
{
	UInventory* Inventory = HostCharacter()->Inventory;
	// Without this check the unlocks below could have been there from the start.
	ASSERT_FALSE(Inventory->HasUnlockedItem(APickupTestGem::StaticClass()));
	Type(TEXT("UnlockAllItems"));
	Step();
	EXPECT_TRUE(Inventory->HasUnlockedItem(APickupTestGem::StaticClass()));
	EXPECT_TRUE(Inventory->HasUnlockedItem(APickupTestToken::StaticClass()));
	// The first name matches no class, and the second belongs to a class that is no collectible.
	// The count stays at 2, the gem and the token.
	Type(TEXT("UnlockItem NoSuchItem_C"));
	Type(TEXT("UnlockItem PlayerCharacter"));
	EXPECT_EQ(Inventory->SaveData.UnlockedItems.Num(), 2) << "a name of no collectible unlocks nothing";
}
