// A modifier's reactions to what its owner collects, buys and spends, to door keys, and to its
// landings, clarity, adrenaline and sanity.
#include "ConsumableTestTypes.h"
#include "Engine/World.h"
#include "Game/Components/AdrenalineComponent.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Components/Inventory.h"
#include "Game/Components/MetaModifierComponent.h"
#include "Game/Components/MetaModifierOwnerComponent.h"
#include "Game/Components/PlayerSanityComponent.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Weapons/MeleeWeaponBase.h"
#include "Game/Weapons/PlayerWeapon.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "MetaModifierLifecycleTestTypes.h"
#include "PickupTestTypes.h"
#include "WeaponPickupTestTypes.h"
#include "PickupWorldTest.h"
#include "World/TestItemDefinitions.h"

namespace
{
	class FMetaModifierOwnerReactionTest : public FPickupWorldTest
	{
	protected:
		virtual void SetUp() override
		{
			FPickupWorldTest::SetUp();
			Player = HostCharacter();
			Health = Player->GetHealthComponent();
			Health->MaximumMaxHealth = 1000.f;
			Health->ResetMaxHealth(100.f);
			Inventory = Player->Inventory;
			Recorder = NewObject<UMetaModifierTestRecorder>();
			Recorder->AddToRoot();
		}

		virtual void TearDown() override
		{
			Recorder->RemoveFromRoot();
			FPickupWorldTest::TearDown();
		}

		UMetaModifierComponent* Give(const TCHAR* Name, TFunctionRef<void(UMetaModifierComponent&)> Configure)
		{
			UMetaModifierComponent* Mod = NewObject<UMetaModifierComponent>(Player);
			Mod->CodeName = Name;
			Configure(*Mod);
			Mod->RegisterComponent();
			Mod->OnCombinationEventTriggered.AddDynamic(Recorder, &UMetaModifierTestRecorder::Heard);
			return Mod;
		}

		static bool IsLive(const UMetaModifierComponent* Mod) { return IsValid(Mod) && !Mod->IsBeingDestroyed(); }

		APlayerCharacter* Player = nullptr;
		UHealthComponent* Health = nullptr;
		UInventory* Inventory = nullptr;
		UMetaModifierTestRecorder* Recorder = nullptr;
	};
}

// Collecting by hand hurts, and uses an activation, unless the item is a health pickup or the
// modifier's own artefact; collecting automatically never hurts. The own artefact is "CollectSelf".
TEST_F(FMetaModifierOwnerReactionTest, ManualCollectingHurtsExceptHealthAndTheModifiersOwnArtefact)
{
	UMetaModifierComponent* Mod = Give(TEXT("MM_Thorn"), [](UMetaModifierComponent& M) {
		M.DamageOnManualCollecting = 5.f;
		M.ActivationsUntilRemoved = 10;
		M.EventA.Type = EMetaModifierEventType::Collect;
		M.EventA.RequiredTags = {TEXT("CollectSelf")};
	});
	APickupTestToken* Medkit = SpawnToken();
	Medkit->CollectibleType = ECollectibleType::Health;
	APickupTestToken* Gem = SpawnToken(FVector(0.f, 200.f, 0.f));
	Gem->CollectibleType = ECollectibleType::Generic;
	APickupTestLeech* Own = World->SpawnActor<APickupTestLeech>(FVector(0.f, 400.f, 0.f), FRotator::ZeroRotator);
	Own->ArtefactName = TEXT("MM_Thorn");
	struct FCase
	{
		const TCHAR* Label;
		ACollectibleBase* Item;
		bool bManually;
		float Hurt;
	};
	const FCase Cases[] = {
		{TEXT("a health pickup by hand"), Medkit, true, 0.f},
		{TEXT("an item picked up automatically"), Gem, false, 0.f},
		{TEXT("the own artefact by hand"), Own, true, 0.f},
		{TEXT("an item by hand"), Gem, true, 5.f},
	};
	for (const FCase& Case : Cases)
	{
		const float Before = Health->GetHealth();
		const int32 Activations = Mod->ActivationsUntilRemoved;
		Player->OnItemCollected.Broadcast(Case.Item, Case.bManually);
		EXPECT_FLOAT_EQ(Before - Health->GetHealth(), Case.Hurt) << Case.Label;
		EXPECT_EQ(Activations - Mod->ActivationsUntilRemoved, Case.Hurt > 0.f ? 1 : 0) << Case.Label;
	}
	EXPECT_EQ(Recorder->Events, TArray<EMetaModifierEventType>({EMetaModifierEventType::Collect})) << "only the own artefact is CollectSelf";
}

// Gained coins count their number and heal by their share; spent coins count nothing.
TEST_F(FMetaModifierOwnerReactionTest, GainedCoinsCountAndHealAndSpentOnesDoNothing)
{
	Health->Drain(50.f, nullptr);
	UMetaModifierComponent* Mod = Give(TEXT("Purse"), [](UMetaModifierComponent& M) {
		M.KeysCollectedUntilRemovedKeyType = EInventoryKeyType::Currency;
		M.KeysCollectedUntilRemoved = 10;
		M.HealthRegainedByMoneyCollected = 0.5f;
	});
	Inventory->AddMoney(4);
	EXPECT_EQ(Mod->KeysCollectedUntilRemoved, 6);
	EXPECT_FLOAT_EQ(Health->GetHealth(), 52.f) << "0.5 for each of 4";
	Inventory->RemoveMoney(2);
	EXPECT_EQ(Mod->KeysCollectedUntilRemoved, 6);
	EXPECT_FLOAT_EQ(Health->GetHealth(), 52.f);
	Inventory->ModifyKeys(EInventoryKeyType::DoorKey, 1);
	EXPECT_EQ(Mod->KeysCollectedUntilRemoved, 6) << "another key type";
}

// Money crossing the minimum connects the modifier that waits for it; more money above it leaves
// it connected.
TEST_F(FMetaModifierOwnerReactionTest, MoneyCrossingTheMinimumConnects)
{
	Inventory->AddMoney(99 - Inventory->GetMoney());
	UMetaModifierComponent* Mod = Give(TEXT("Miser"), [](UMetaModifierComponent& M) { M.MinAcceptableMoney = 100; });
	EXPECT_FALSE(Mod->bPrerequisitesOk);
	Inventory->AddMoney(1);
	EXPECT_TRUE(Mod->bPrerequisitesOk);
	Inventory->AddMoney(50);
	EXPECT_TRUE(Mod->bPrerequisitesOk);
	EXPECT_TRUE(Player->GetMetaModifierConnection()->ContainsMetaModifier(Mod));
}

// A boss key used does nothing; a door key uses up a modifier that lasts one door key. A paid
// purchase uses a price modifier's activation, a free one only counts.
TEST_F(FMetaModifierOwnerReactionTest, OnlyDoorKeysCountAndOnlyPaidPurchasesSpendAPriceModifier)
{
	UMetaModifierComponent* Key = Give(TEXT("Key"), [](UMetaModifierComponent& M) { M.KeysUsedUntilRemoved = 1; });
	Inventory->OnKeyUsed.Broadcast(EInventoryKeyType::BossKey, 1);
	EXPECT_EQ(Key->KeysUsedUntilRemoved, 1);
	Inventory->OnKeyUsed.Broadcast(EInventoryKeyType::DoorKey, 1);
	Step(2);
	EXPECT_FALSE(IsLive(Key));
	UMetaModifierComponent* Price = Give(TEXT("Price"), [](UMetaModifierComponent& M) {
		M.ShopPriceModifierPercent = -20;
		M.BoughtItemsUntilRemoved = 5;
		M.ActivationsUntilRemoved = 3;
	});
	Player->OnItemBought.Broadcast(nullptr, nullptr, 0);
	EXPECT_EQ(Price->BoughtItemsUntilRemoved, 4);
	EXPECT_EQ(Price->ActivationsUntilRemoved, 3);
	Player->OnItemBought.Broadcast(nullptr, nullptr, 10);
	EXPECT_EQ(Price->ActivationsUntilRemoved, 2);
}

// Landing at 800 down prepares a bounce that 0.1 s later sends the owner up at 800; the landing
// that ends it prepares none; one at 500 bounces again; one slower than the minimum stays put.
TEST_F(FMetaModifierOwnerReactionTest, AFastLandingBouncesAndTheLandingAfterTheBounceDoesNot)
{
	UMetaModifierComponent* Mod = Give(TEXT("Spring"), [](UMetaModifierComponent& M) {
		M.LandingBounceFactor = 2.f;
		M.LandingBounceMinimumVelocity = 300.f;
	});
	UCharacterMovementComponent* Movement = Player->GetCharacterMovement();
	const auto Land = [&](float Speed) {
		Player->RealizedVelocity = FVector(0.f, 0.f, -Speed);
		Player->OnPlayerLanded.Broadcast(FHitResult(), FVector(0.f, 0.f, -Speed), false);
	};
	Land(800.f);
	EXPECT_FLOAT_EQ(Mod->JumpStartVelocity, 800.f);
	Step(1, 0.1f);
	EXPECT_EQ(Movement->MovementMode, MOVE_Falling);
	EXPECT_GT(Movement->Velocity.Z, 700.f) << "launched up";
	Land(800.f);
	EXPECT_FLOAT_EQ(Mod->JumpStartVelocity, 0.f) << "the landing that ends a bounce";
	EXPECT_FLOAT_EQ(Mod->LandingBounceTimer, 0.f);
	Land(500.f);
	EXPECT_FLOAT_EQ(Mod->JumpStartVelocity, 500.f);
	Step(1, 0.1f);
	Land(500.f);
	Land(200.f);
	EXPECT_FLOAT_EQ(Mod->JumpStartVelocity, 0.f) << "below the minimum";
	EXPECT_FLOAT_EQ(Mod->LandingBounceTimer, 0.f);
}

// A hard landing hurts and spends nothing, but not while an activation is already marked; it
// raises PlayerLand tagged hard.
TEST_F(FMetaModifierOwnerReactionTest, AHardLandingHurtsUnlessAnActivationIsMarked)
{
	UMetaModifierComponent* Mod = Give(TEXT("Brittle"), [](UMetaModifierComponent& M) {
		M.DamageOnHardLanding = 10.f;
		M.ActivationsUntilRemoved = 3;
		M.EventA.Type = EMetaModifierEventType::PlayerLand;
		M.EventA.RequiredTags = {TEXT("PlayerLandHard")};
	});
	Player->OnPlayerLanded.Broadcast(FHitResult(), FVector::ZeroVector, false);
	EXPECT_FLOAT_EQ(Health->GetHealth(), 100.f) << "a soft landing";
	Player->OnPlayerLanded.Broadcast(FHitResult(), FVector::ZeroVector, true);
	EXPECT_FLOAT_EQ(Health->GetHealth(), 90.f);
	EXPECT_EQ(Mod->ActivationsUntilRemoved, 3);
	EXPECT_EQ(Recorder->Events, TArray<EMetaModifierEventType>({EMetaModifierEventType::PlayerLand}));
	Mod->bConsumeActivationPending = true;
	Player->OnPlayerLanded.Broadcast(FHitResult(), FVector::ZeroVector, true);
	EXPECT_FLOAT_EQ(Health->GetHealth(), 90.f) << "marked";
}

// In gain mode clarity +3 takes 5 to 2 and a loss changes nothing; out of it a loss of 5 removes
// the modifier. Sanity losses never count sanity gained.
TEST_F(FMetaModifierOwnerReactionTest, ClarityAndSanityCountOnlyTheirDirection)
{
	UMetaModifierComponent* Gain = Give(TEXT("Clear"), [](UMetaModifierComponent& M) { M.ClarityUntilRemoved = 5.f; });
	Gain->HandleClarityChanged(3.f, 3.f);
	EXPECT_FLOAT_EQ(Gain->ClarityUntilRemoved, 2.f);
	Gain->HandleClarityChanged(-1.f, 2.f);
	EXPECT_FLOAT_EQ(Gain->ClarityUntilRemoved, 2.f);
	UMetaModifierComponent* Loss = Give(TEXT("Dim"), [](UMetaModifierComponent& M) {
		M.ClarityUntilRemoved = 5.f;
		M.bClarityUntilRemovedGainMode = false;
	});
	Loss->HandleClarityChanged(-5.f, 0.f);
	Step(2);
	EXPECT_FALSE(IsLive(Loss));
	UMetaModifierComponent* Calm = Give(TEXT("Calm"), [](UMetaModifierComponent& M) { M.SanityGainedUntilRemoved = 10.f; });
	UPlayerSanityComponent* Sanity = Player->PlayerSanity;
	EXPECT_TRUE(Sanity->OnSanityChanged.Contains(Calm, TEXT("OnOwnerSanityChanged")));
	Sanity->OnSanityChanged.Broadcast(-4.f, 0.5f, false, nullptr);
	EXPECT_FLOAT_EQ(Calm->SanityGainedUntilRemoved, 10.f);
	Sanity->OnSanityChanged.Broadcast(3.f, 0.5f, false, nullptr);
	EXPECT_FLOAT_EQ(Calm->SanityGainedUntilRemoved, 7.f);
}

// Adrenaline from level 1 to 3 spawns two gain children; a fall to 0 spawns the reset child once
// and no gain child.
TEST_F(FMetaModifierOwnerReactionTest, AdrenalineLevelsSpawnGainChildrenAndAResetChildOnce)
{
	ASSERT_TRUE(LoadTestItemDefinitions(TEXT("AdrenalineChildren"), TEXT(R"({"MetaMods": {
		"Surge": {"Type": "TemporaryBuff", "bStackableTemporaryBuff": true}, "Crash": {"Type": "TemporaryBuff"}}})")));
	Give(TEXT("Pump"), [](UMetaModifierComponent& M) {
		M.AdrenalineChildModToSpawnOnEachAdrenalineLevelGain = TEXT("Surge");
		M.AdrenalineChildModToSpawnOnAdrenalineLevelReset = TEXT("Crash");
	});
	UMetaModifierOwnerComponent* Owner = Player->GetMetaModifierOwner();
	const auto Count = [&](const TCHAR* Name) {
		int32 Found = 0;
		for (const UMetaModifierBaseComponent* Held : Owner->GetMetaModifiers())
		{
			Found += Held->CodeName == FName(Name) ? 1 : 0;
		}
		return Found;
	};
	const int32 Surges = Count(TEXT("Surge"));
	Player->AdrenalineComponent->OnAdrenalineLevelChanged.Broadcast(1, 3);
	EXPECT_EQ(Count(TEXT("Surge")) - Surges, 2);
	Player->AdrenalineComponent->OnAdrenalineLevelChanged.Broadcast(3, 0);
	EXPECT_EQ(Count(TEXT("Surge")) - Surges, 2);
	EXPECT_EQ(Count(TEXT("Crash")), 1);
	ResetTestItemDefinitions();
}

// A melee weapon's upgrade counts the upgrade but changes no sanity; the main gun's does both.
TEST_F(FMetaModifierOwnerReactionTest, OnlyAMainGunUpgradeChangesSanityButEveryUpgradeCounts)
{
	UPlayerSanityComponent* Sanity = Player->PlayerSanity;
	Sanity->ModifyMaxSanity(1000.f);
	Sanity->ModifySanity(500.f - Sanity->GetSanity());
	UMetaModifierComponent* Mod = Give(TEXT("Smith"), [](UMetaModifierComponent& M) {
		M.GunUpgradesUntilRemoved = 5;
		M.MainWeaponUpgradeModifySanity = 2.f;
	});
	FActorSpawnParameters Params;
	Params.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
	AMeleeWeaponBase* Sword = World->SpawnActor<AMetaModifierTestSword>(FVector(0.f, 300.f, 0.f), FRotator::ZeroRotator, Params);
	APlayerWeapon* Gun = World->SpawnActor<APickupTestRifleGun>(FVector(0.f, 600.f, 0.f), FRotator::ZeroRotator, Params);
	ASSERT_TRUE(Sword != nullptr && Gun != nullptr);
	const float Before = Sanity->GetSanity();
	Player->OnWeaponUpgraded.Broadcast(Sword);
	EXPECT_EQ(Mod->GunUpgradesUntilRemoved, 4);
	EXPECT_FLOAT_EQ(Sanity->GetSanity(), Before);
	Player->OnWeaponUpgraded.Broadcast(Gun);
	EXPECT_EQ(Mod->GunUpgradesUntilRemoved, 3);
	EXPECT_FLOAT_EQ(Sanity->GetSanity(), Before + 2.f);
}
