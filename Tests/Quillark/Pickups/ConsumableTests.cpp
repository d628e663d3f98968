// A consumable used by the host's player in one world: the montage's notifies drive the consume
// moment and the end, the server's roll decides whether the item is used up, and every way a use
// ends lifts the interaction block.
#include "Animation/AnimMontage.h"
#include "Animation/MontageNotifies.h"
#include "Components/SkeletalMeshComponent.h"
#include "ConsumableTestTypes.h"
#include "CorvainGameplayStatics.h"
#include "CorvainSaveGame.h"
#include "Engine/World.h"
#include "Game/Animation/PlayerAnimInstance.h"
#include "Game/Characters/CorvainCharacter.h"
#include "Game/Components/ConsumableComponent.h"
#include "Game/Components/InteractionManagerComponent.h"
#include "Game/Components/Inventory.h"
#include "Game/Components/MetaModifierComponent.h"
#include "Game/Components/MetaModifierConnectionComponent.h"
#include "Game/Components/PocketItemComponent.h"
#include "Game/Components/PocketsComponent.h"
#include "Game/Player/PlayerCharacter.h"
#include "PickupTestTypes.h"
#include "PickupWorldTest.h"

namespace
{
	// A consume montage of one second: "ShowItem" over 0.1..0.5, "Consume" at 0.4, "ConsumeComplete" at 0.8.
	UAnimMontage* MakeConsumeMontage(UObject* Outer)
	{
		UAnimMontage* Montage = NewObject<UAnimMontage>(Outer);
		Montage->SequenceLength = 1.f;
		auto Add = [Montage](const TCHAR* Name, float Start, float Duration) { AddNamedMontageNotify(Montage, Name, Start, Duration); };
		// The last argument is a duration, not an end time: 0.1 + 0.4 closes the window at 0.5,
		// after Consume at 0.4.
		Add(TEXT("ShowItem"), 0.1f, 0.4f);
		Add(TEXT("Consume"), 0.4f, 0.f);
		Add(TEXT("ConsumeComplete"), 0.8f, 0.f);
		return Montage;
	}

	class FConsumableTest : public FPickupWorldTest
	{
	protected:
		virtual void SetUp() override
		{
			// The base set-up comes first, because the host character is read from it on the next
			// line.
			FPickupWorldTest::SetUp();
			Player = HostCharacter();
			Pockets = NewObject<UPocketsComponent>(Player, TEXT("Pockets"));
			Pockets->MaxPocketCount = 3;
			Pockets->RegisterComponent();
			Recorder = NewObject<UConsumableTestRecorder>();
			// The fixture is not a UObject, so its pointer does not keep the recorder from garbage
			// collection. The root set does, until TearDown takes it out again.
			Recorder->AddToRoot();
		}

		virtual void TearDown() override
		{
			// Pairs with AddToRoot in SetUp; without it the recorder would stay in memory after
			// the test.
			Recorder->RemoveFromRoot();
			FPickupWorldTest::TearDown();
		}

		// An item in the selected pocket, with the consume montage when asked.
		AConsumableTestItem* CarriedItem(bool bWithMontage)
		{
			FActorSpawnParameters Params;
			Params.Owner = Player;
			AConsumableTestItem* Item = World->SpawnActor<AConsumableTestItem>(Player->GetActorLocation(), FRotator::ZeroRotator, Params);
			if (bWithMontage)
			{
				// Each item gets a montage of its own, so a test can change its length, as the
				// zero-length case does, without touching another item.
				Item->Consumable->AnimationMontage = MakeConsumeMontage(Item);
			}
			Player->Inventory->AddItemByActor(Item);
			Recorder->Watch(Item->Consumable, Player->Inventory);
			return Item;
		}

		// A test whose montage has to play calls this before the use. The instance stays on the
		// player for the rest of the test.
		void GivePlayerAnimInstance() { Player->GetMesh()->SetAnimInstanceClass(UPlayerAnimInstance::StaticClass()); }

		void GiveNoConsumeChance()
		{
			UMetaModifierComponent* Mod = NewObject<UMetaModifierComponent>(Player);
			Mod->CodeName = TEXT("TestModifier");
			// A probability of 0 fixes the result of the roll, so the test does not depend on
			// chance. The modifier has to be on the player before the use starts, because the roll
			// is made within that call.
			Mod->ConsumeConsumableProbability = 0.f;
			Mod->RegisterComponent();
			Player->GetMetaModifierConnection()->AddMetaModifier(Mod);
		}

		// The interactions work: a press beside a token collects it.
		bool CanInteract()
		{
			APickupTestToken* Token = SpawnToken();
			Step(3);
			Press();
			// Taken right after the press, so the 30 frames that follow cannot turn a refused
			// press into a pass.
			const bool bCollected = Token->IsCollected();
			Step(30);
			return bCollected;
		}

		// Whole frames of play time.
		void AdvanceTime(float Seconds) { Step(FMath::RoundToInt(Seconds / DeltaSeconds)); }

		// SetUp fills these anew for each test. They are plain pointers and keep nothing alive.
		APlayerCharacter* Player = nullptr;
		UPocketsComponent* Pockets = nullptr;
		UConsumableTestRecorder* Recorder = nullptr;
	};
}

TEST_F(FConsumableTest, WithoutAMontageTheUseTriggersAndFinishesInOneCallAndTheItemIsRemoved)
{
	AConsumableTestItem* Item = CarriedItem(false);
	Item->Consumable->SendConsumableUsedAnalytics();
	EXPECT_EQ(Recorder->Begins, 1);
	EXPECT_EQ(Recorder->Consumes, 1) << "the inventory hears the consumption";
	EXPECT_EQ(Recorder->Finishes, 1);
	EXPECT_TRUE(Item->Consumable->bTriggered);
	EXPECT_FALSE(Player->Inventory->GetItems().Contains(Item));
	// Leaving the inventory does not destroy the actor at once: it gets a life span of half a
	// second. No frame has run since the use, so nearly all of it is left.
	EXPECT_NEAR(Item->GetLifeSpan(), 0.5f, 0.01f);
	EXPECT_FALSE(Item->Consumable->bBusy);
}

TEST_F(FConsumableTest, TheMontagesNotifiesTriggerShowTheItemAndFinishWhileInteractionsAreBlocked)
{
	GivePlayerAnimInstance();
	AConsumableTestItem* Item = CarriedItem(true);
	// Set before the use, so that the ShowItem window has an actor class to spawn.
	Item->Consumable->ConsumableItemActor = APickupTestItem::StaticClass();
	Item->Consumable->SendConsumableUsedAnalytics();
	// bConsumed holds the result of the roll as soon as the use starts, while the inventory hears
	// of it at the Consume notify. That is why Consumes is still 0 further down, at 0.2 s.
	EXPECT_TRUE(Item->Consumable->bConsumed);
	EXPECT_TRUE(Item->Consumable->bBusy) << "the montage plays";
	EXPECT_FALSE(Item->Consumable->CanBeConsumed()) << "no second use while one runs";
	// 0.2 s lies inside the window of 0.1 to 0.5 and before Consume at 0.4.
	AdvanceTime(0.2f);
	ASSERT_TRUE(IsValid(Item->Consumable->SpawnedConsumableItemActor)) << "inside the ShowItem window";
	EXPECT_EQ(Item->Consumable->SpawnedConsumableItemActor->GetRootComponent()->GetAttachSocketName(), FName(TEXT("Consumable")));
	EXPECT_EQ(Recorder->Consumes, 0);
	// 0.2 + 0.3 = 0.5 s: Consume at 0.4 has passed and the window closes, but ConsumeComplete at
	// 0.8 is still ahead.
	AdvanceTime(0.3f);
	EXPECT_EQ(Recorder->Consumes, 1) << "the Consume notify";
	EXPECT_EQ(Item->Consumable->SpawnedConsumableItemActor, nullptr) << "the window ended: back to the pool";
	EXPECT_EQ(Recorder->Finishes, 0);
	// 0.9 s in all, past ConsumeComplete at 0.8 but short of the montage's end at 1.0, so it is
	// the notify that finishes the use.
	AdvanceTime(0.4f);
	EXPECT_EQ(Recorder->Finishes, 1) << "ConsumeComplete";
	EXPECT_FALSE(Item->Consumable->bBusy);
	EXPECT_FALSE(Player->Inventory->GetItems().Contains(Item));
}

TEST_F(FConsumableTest, AFailedRollPlaysTheWholeUseButResetsTheItemForReuse)
{
	GivePlayerAnimInstance();
	GiveNoConsumeChance();
	AConsumableTestItem* Item = CarriedItem(true);
	Item->Consumable->SendConsumableUsedAnalytics();
	EXPECT_FALSE(Item->Consumable->bConsumed);
	EXPECT_FALSE(Item->Consumable->IsConsumeMode());
	EXPECT_TRUE(Item->Consumable->bBusy) << "the animation plays all the same";
	// One second covers the whole montage, so both Consume and ConsumeComplete have had their
	// turn.
	AdvanceTime(1.f);
	EXPECT_EQ(Recorder->Consumes, 0);
	EXPECT_EQ(Recorder->NoConsumes, 1);
	EXPECT_FALSE(Item->Consumable->bTriggered) << "reset for reuse";
	EXPECT_TRUE(Player->Inventory->GetItems().Contains(Item));
	EXPECT_TRUE(Item->Consumable->CanBeConsumed());
}

TEST_F(FConsumableTest, AUseInterruptedBeforeItsConsumeMomentLeavesTheItemUsable)
{
	GivePlayerAnimInstance();
	AConsumableTestItem* Item = CarriedItem(true);
	Item->Consumable->SendConsumableUsedAnalytics();
	AdvanceTime(0.2f);
	// Stopped at 0.2 s, before Consume at 0.4. A blend-out time of 0 ends the montage without a
	// fade, and the checks below expect the use to be over with no further frame.
	Player->GetMesh()->GetAnimInstance()->Montage_Stop(0.f);
	EXPECT_EQ(Recorder->Finishes, 1);
	EXPECT_FALSE(Item->Consumable->bConsumed) << "the server clears it: the use ended before Consume";
	EXPECT_FALSE(Item->Consumable->bBusy);
	EXPECT_EQ(Item->Consumable->SpawnedConsumableItemActor, nullptr);
	EXPECT_TRUE(Player->Inventory->GetItems().Contains(Item));
	// 0 means no life span was set, unlike the half second a consumed item gets.
	EXPECT_EQ(Item->GetLifeSpan(), 0.f);
	EXPECT_TRUE(Item->Consumable->CanBeConsumed());
}

// Every way a use can end early, then an interaction: none leaves the player blocked.
TEST_F(FConsumableTest, NoEarlyEndOfAUseLeavesTheInteractionsBlocked)
{
	struct FCase
	{
		const TCHAR* Name;
		// Runs one whole use up to its early end. The interaction check comes after it, the same
		// for every case.
		TFunction<void(AConsumableTestItem&)> Use;
	};
	// The order matters: all cases share one player, and an anim instance once given stays. The
	// case without one therefore has to come first.
	const FCase Cases[] = {
		{TEXT("no player anim instance"), [](AConsumableTestItem& Item) { Item.Consumable->SendConsumableUsedAnalytics(); }},
		{TEXT("a montage of length 0"),
			[this](AConsumableTestItem& Item) {
				GivePlayerAnimInstance();
				Item.Consumable->AnimationMontage->SequenceLength = 0.f;
				Item.Consumable->SendConsumableUsedAnalytics();
			}},
		{TEXT("a veto of the consume moment"),
			[this](AConsumableTestItem& Item) {
				GivePlayerAnimInstance();
				Item.Consumable->SendConsumableUsedAnalytics();
				// Set after the use has begun, but in time: the flag is read at the consume
				// moment, 0.4 s into the second that follows.
				Recorder->bVeto = true;
				AdvanceTime(1.f);
			}},
		{TEXT("the item destroyed mid-use"),
			[this](AConsumableTestItem& Item) {
				GivePlayerAnimInstance();
				Item.Consumable->SendConsumableUsedAnalytics();
				AdvanceTime(0.2f);
				// Destroyed at 0.2 s, with the shown item out and Consume still ahead. The second
				// after it runs past the times of all remaining notifies.
				Item.Destroy();
				AdvanceTime(1.f);
			}},
	};
	for (const FCase& Case : Cases)
	{
		// The veto case leaves the flag set, and it would reject the next case's use as well.
		Recorder->bVeto = false;
		AConsumableTestItem* Item = CarriedItem(true);
		Case.Use(*Item);
		EXPECT_TRUE(CanInteract()) << Case.Name;
		// The case that destroys its item has no item state to check; for it the interaction alone
		// counts.
		if (IsValid(Item) && !Item->IsActorBeingDestroyed())
		{
			EXPECT_FALSE(Item->Consumable->bBusy) << Case.Name;
			// Reads as "consumed implies triggered": an item may keep bConsumed only if its
			// consume moment was reached. One with bConsumed set but never triggered would be
			// stuck.
			EXPECT_TRUE(Item->Consumable->bTriggered || !Item->Consumable->bConsumed) << Case.Name << ": an unconsumed item is usable again";
		}
	}
}

TEST_F(FConsumableTest, AButtonReleaseUseWaitsWhileHeldAndAPauseEndsItUnconsumed)
{
	AConsumableTestItem* Held = CarriedItem(false);
	Held->Consumable->bTriggerOnButtonRelease = true;
	Held->Consumable->SendConsumableUsedAnalytics();
	// The enabled tick is the wait: the use has been asked for but is not triggered until a tick
	// finds the button released.
	EXPECT_TRUE(Held->Consumable->IsComponentTickEnabled());
	Step(3);
	// The player has no consume ability, so nothing holds the button: the release tick uses it.
	EXPECT_TRUE(Held->Consumable->bTriggered);
	EXPECT_FALSE(Held->Consumable->IsComponentTickEnabled());

	AConsumableTestItem* Paused = CarriedItem(false);
	Paused->Consumable->bTriggerOnButtonRelease = true;
	Paused->Consumable->BeginPlay();
	Paused->Consumable->SendConsumableUsedAnalytics();
	// Ticked by hand with the pause type, straight after the use. A normal world frame in between
	// would find no button held and use the item, as it did with the first one.
	Paused->Consumable->TickComponent(0.016f, LEVELTICK_PauseTick, nullptr);
	EXPECT_FALSE(Paused->Consumable->bTriggered) << "a pause ends the wait without consuming";
	EXPECT_FALSE(Paused->Consumable->bConsumed);
	EXPECT_FALSE(Paused->Consumable->IsComponentTickEnabled());
	EXPECT_TRUE(Player->Inventory->GetItems().Contains(Paused));
}

TEST_F(FConsumableTest, ALocalUseSetsItsClassFlagOnceAndCountsEveryUse)
{
	UCorvainSaveGame* SaveGame = UCorvainGameplayStatics::GetSaveGame(World);
	ASSERT_NE(SaveGame, nullptr);
	// The engine's class name has no leading A, so the flag is
	// "consumable_used__ConsumableTestItem".
	const FName Flag(FString(TEXT("consumable_used__")) + AConsumableTestItem::StaticClass()->GetName());
	// -1 while the statistic does not exist.
	const int32 Before = FMath::Max(UCorvainGameplayStatics::GetThingStatsCountByName(World, TEXT("ConsumablesUsed")), 0);
	// Compared as a difference, so flags that are already in the save game do not disturb the
	// test.
	const int32 FlagsBefore = SaveGame->GameState.GameplayFlags.Num();
	// Without a montage each use is over when its call returns, so the second one starts with
	// nothing running.
	CarriedItem(false)->Consumable->SendConsumableUsedAnalytics();
	CarriedItem(false)->Consumable->SendConsumableUsedAnalytics();
	EXPECT_TRUE(SaveGame->GetFlag(Flag));
	EXPECT_EQ(SaveGame->GameState.GameplayFlags.Num(), FlagsBefore + 1) << "a second use of the class sets no second flag";
	// A missing statistic was raised from -1 to 0 above, so two uses are expected to give 2.
	// Counting from the raw -1 would expect 1.
	EXPECT_EQ(UCorvainGameplayStatics::GetThingStatsCountByName(World, TEXT("ConsumablesUsed")), Before + 2);
}
