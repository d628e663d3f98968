// The extra-life revive: a fatal hit on a player with an extra life brings it back at its safe
// location instead of killing it, spends the life once, and gives back everything it held.
#include "CorvainGameState.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/Components/DeathSystemComponent.h"
#include "Game/Components/ExtraLifeComponent.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Components/MetaModifierComponent.h"
#include "Game/Components/MetaModifierConnectionComponent.h"
#include "Game/Components/PlayerReviveComponent.h"
#include "Game/Components/SafeLocationComponent.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "Game/Social/ActivitiesManager.h"
#include "PlayerTestTypes.h"
#include "PlayerWorldTest.h"
#include "RespawnTestTypes.h"

namespace
{
	// The host player standing away from its safe location, with 3 points of health.
	class FPlayerReviveTest : public FPlayerWorldTest
	{
	protected:
		virtual void SetUp() override
		{
			FPlayerWorldTest::SetUp();
			Player = HostCharacter();
			Revive = Player->FindComponentByClass<UPlayerReviveComponent>();
			APlayerTestBlock::Spawn(World, FVector(0.f, 0.f, -50.f), FVector(4000.f, 4000.f, 50.f));
			Player->SafeLocationComponent->Deactivate();
			Player->SafeLocationComponent->SetSafeLocationAndRotation(Safe, FRotator::ZeroRotator);
			Player->SetActorLocation(Safe + FVector(1500.f, 0.f, 0.f));
			UHealthComponent* Health = Player->GetHealthComponent();
			Health->SetMaxHealth(3.f);
			Health->Heal(3.f, true, false, EHealType::OneTime);
			Step(2);
		}

		UMetaModifierComponent* AddExtraLife(int32 Lives, float Health)
		{
			UMetaModifierComponent* Modifier = NewObject<UMetaModifierComponent>(Player);
			Modifier->CodeName = TEXT("TestModifier");
			Modifier->ExtraLives = Lives;
			Modifier->ExtraLifeHealth = Health;
			Modifier->RegisterComponent();
			Player->GetMetaModifierConnection()->AddMetaModifier(Modifier);
			return Modifier;
		}

		bool IsBusy() const { return UDeathSystemComponent::Get(Player)->IsActorBusy(Player); }

		// Steps until the revive is over or Seconds passed; the seconds it took.
		float RunRevive(float Seconds = 20.f)
		{
			const double Start = World->GetTimeSeconds();
			while (Revive->IsReviving() && World->GetTimeSeconds() - Start < Seconds)
			{
				Step();
			}
			return static_cast<float>(World->GetTimeSeconds() - Start);
		}

		const FVector Safe = FVector(0.f, 0.f, 100.f);
		APlayerTestCharacter* Player = nullptr;
		UPlayerReviveComponent* Revive = nullptr;
	};
}

// A fatal hit spends one extra life: locked and invulnerable meanwhile, the player is back at
// its safe location with the life's health, a moment invulnerable, its controls and the death
// system's busy mark given back. A second fatal hit during the revive is not handled again.
TEST_F(FPlayerReviveTest, AnExtraLifeBringsThePlayerBackOnceAtItsSafeLocation)
{
	ASSERT_NE(Revive, nullptr) << "every player carries the revive";
	UMetaModifierComponent* Life = AddExtraLife(2, 2.f);
	UHealthComponent* Health = Player->GetHealthComponent();
	Health->Die();
	EXPECT_TRUE(Health->IsAlive()) << "the death does not happen";
	ASSERT_TRUE(Revive->IsReviving());
	EXPECT_TRUE(IsBusy());
	EXPECT_TRUE(Health->IsInvulnerable(-1));
	Step(3);
	EXPECT_TRUE(Health->IsAlive()) << "alive through the collapse";
	const FCorvainDamageEvent Again;
	EXPECT_FALSE(Revive->HandleRevive(UDeathSystemComponent::Get(Player), Player, Again)) << "a death during the revive starts no second one";
	EXPECT_TRUE(Revive->HandleDeath(UDeathSystemComponent::Get(Player), Player, Again)) << "and is held off while the revive runs";

	EXPECT_LT(RunRevive(), 2.f);
	EXPECT_FALSE(Revive->IsReviving());
	EXPECT_LT(FVector::Dist(Player->GetActorLocation(), Safe), 50.f);
	EXPECT_FLOAT_EQ(Health->GetHealth(), 2.f);
	EXPECT_EQ(Life->ExtraLives, 1) << "one life for one revive";
	EXPECT_FALSE(IsBusy());
	EXPECT_EQ(Player->GetControlFlags(), ECharacterControlFlags::AllowAll);
	EXPECT_TRUE(Health->IsInvulnerable(-1)) << "a second of invulnerability on arrival";
	Step(90);
	EXPECT_FALSE(Health->IsInvulnerable(-1)) << "the revive's own request was given back";
}

// Without an extra life (none, or one spent) the death goes ahead.
TEST_F(FPlayerReviveTest, WithoutAnExtraLifeThePlayerDies)
{
	AddExtraLife(0, 2.f);
	Player->GetHealthComponent()->Die();
	EXPECT_FALSE(Revive->IsReviving());
	EXPECT_FALSE(Player->GetHealthComponent()->IsAlive());
}

// A revive whose extra-life object never appears waits MaxStreamingWait seconds, then revives
// anyway instead of leaving the player frozen and invulnerable.
TEST_F(FPlayerReviveTest, AStreamingWaitThatNeverEndsGoesOnAfterTenSeconds)
{
	UMetaModifierComponent* Life = AddExtraLife(1, 2.f);
	Life->bExtraLifeObjectComponentRequired = true;
	Life->ExtraLifeGuid = FGuid(1, 2, 3, 4);
	Player->GetHealthComponent()->Die();
	ASSERT_TRUE(Revive->IsReviving());
	const float Took = RunRevive(30.f);
	EXPECT_FALSE(Revive->IsReviving());
	EXPECT_GE(Took, 10.f);
	EXPECT_LT(Took, 11.5f);
	EXPECT_LT(FVector::Dist(Player->GetActorLocation(), Safe), 50.f);
	EXPECT_TRUE(Player->GetHealthComponent()->IsAlive());
}

// A revive cut short by its component going gives back the lock, the busy mark and the
// invulnerability request.
TEST_F(FPlayerReviveTest, ARevivesEndMidwayGivesEverythingBack)
{
	AddExtraLife(1, 2.f);
	Player->GetHealthComponent()->Die();
	ASSERT_TRUE(Revive->IsReviving());
	Step(10);
	Revive->DestroyComponent();
	Step();
	EXPECT_FALSE(IsBusy());
	EXPECT_EQ(Player->GetControlFlags(), ECharacterControlFlags::AllowAll);
	Step(90);
	EXPECT_FALSE(Player->GetHealthComponent()->IsInvulnerable(-1));
}

// What a spent extra life leaves and tells, by its kind: a counted life goes down by one and its
// modifier goes with the last; a chance-granted one keeps its lives; each other use counts an
// activation. Every life is announced, a teleporting one twice; only an artefact's unlocks the
// first-resurrection trophy, and only a "Checkpoint" code name (in any case) resets the biome.
TEST_F(FPlayerReviveTest, ASpentExtraLifeIsCountedAndAnnouncedByItsKind)
{
	struct FCase
	{
		const TCHAR* Name;
		int32 Lives;
		float Probability;
		EMetaModifierType Type;
		const TCHAR* ObjectName;
		FName CodeName;
		bool bTransform;
		bool bGone;
		int32 LivesAfter;
		int32 ActivationsAfter;
		int32 Teleports;
		int32 Trophies;
		int32 Resets;
	};
	const FCase Cases[] = {
		{TEXT("two counted lives"), 2, 0.f, EMetaModifierType::Artefact, TEXT("TwoLives"), NAME_None, false, false, 1, 2, 0, 1, 0},
		{TEXT("the last counted life"), 1, 0.f, EMetaModifierType::Artefact, TEXT("LastLife"), NAME_None, false, true, 0, 3, 0, 1, 0},
		{TEXT("a chance-granted life"), 0, 1.f, EMetaModifierType::Parasite, TEXT("Chance"), NAME_None, false, false, 0, 2, 0, 0, 0},
		{TEXT("a checkpoint"), 1, 1.f, EMetaModifierType::Parasite, TEXT("Place"), TEXT("checkpoint"), true, false, 1, 2, 1, 0, 1},
		{TEXT("a checkpoint by object name only"), 1, 1.f, EMetaModifierType::Parasite, TEXT("Checkpoint"), TEXT("Elsewhere"), true, false, 1, 2, 1, 0, 0},
	};
	UActivitiesManager* Activities = CastChecked<UPlayerTestGameInstance>(GameInstance)->CreateActivitiesManager();
	int32 Trophies = 0;
	int32 Resets = 0;
	Player->GetClass()->SetScriptOverride(TEXT("UnlockTrophy"), [&Trophies](UObject*, void*) { ++Trophies; });
	ACorvainGameState* GameState = ACorvainGameState::Get(World);
	ASSERT_NE(GameState, nullptr);
	GameState->GetClass()->SetScriptOverride(TEXT("ResetBiome"), [&Resets](UObject*, void* Parms) { Resets += *static_cast<bool*>(Parms) ? 100 : 1; });
	URespawnTestListener* Listener = NewObject<URespawnTestListener>();
	Player->OnExtraLife.AddDynamic(Listener, &URespawnTestListener::HandleExtraLife);
	Player->OnExtraLifeTeleport.AddDynamic(Listener, &URespawnTestListener::HandleExtraLifeTeleport);
	for (const FCase& Case : Cases)
	{
		Trophies = Resets = 0;
		Listener->ExtraLives.Reset();
		Listener->ExtraLifeTeleports.Reset();
		const int32 TrophiesBefore = Activities->GetUnlockedAchievements().Num();
		UMetaModifierComponent* Life = NewObject<UMetaModifierComponent>(Player, Case.ObjectName);
		Life->CodeName = TEXT("TestModifier");
		Life->ExtraLives = Case.Lives;
		Life->ExtraLifeProbability = Case.Probability;
		Life->ExtraLifeHealth = 2.f;
		Life->ActivationsUntilRemoved = 3;
		Life->Type = Case.Type;
		Life->CodeName = Case.CodeName;
		Life->bExtraLifeTransform = Case.bTransform;
		Life->ExtraLifeTransform = FTransform(Safe);
		Life->RegisterComponent();
		Player->GetMetaModifierConnection()->AddMetaModifier(Life);

		Player->GetHealthComponent()->Die();
		ASSERT_TRUE(Revive->IsReviving()) << Case.Name;
		RunRevive();
		Step(2);
		EXPECT_FALSE(Revive->IsReviving()) << Case.Name;
		EXPECT_EQ(!IsValid(Life) || Life->IsBeingDestroyed(), Case.bGone) << Case.Name;
		if (!Case.bGone)
		{
			EXPECT_EQ(Life->ExtraLives, Case.LivesAfter) << Case.Name;
			EXPECT_EQ(Life->ActivationsUntilRemoved, Case.ActivationsAfter) << Case.Name;
			Life->DestroyComponent();
			Step();
		}
		EXPECT_EQ(Listener->ExtraLives.Num(), 1) << Case.Name;
		EXPECT_EQ(Listener->ExtraLifeTeleports.Num(), Case.Teleports) << Case.Name;
		EXPECT_EQ(Trophies, Case.Trophies) << Case.Name;
		EXPECT_EQ(Activities->GetUnlockedAchievements().Num() - TrophiesBefore, Case.Trophies) << Case.Name;
		EXPECT_EQ(Resets, Case.Resets) << Case.Name << ": a partial reset only";
	}
	EXPECT_TRUE(Activities->GetUnlockedAchievements().Contains(FName(TEXT("FirstResurrect"))));
	Player->GetClass()->ClearScriptOverride(TEXT("UnlockTrophy"));
	GameState->GetClass()->ClearScriptOverride(TEXT("ResetBiome"));
}

// An extra life bound to a biome ends when another biome starts running; one bound to the
// running biome, or to none, stays.
TEST_F(FPlayerReviveTest, AnExtraLifeBoundToABiomeEndsWhenAnotherRuns)
{
	UBiomeManager* Biomes = UBiomeManager::Get(World);
	ASSERT_NE(Biomes, nullptr);
	UMetaModifierComponent* Forest = AddExtraLife(1, 2.f);
	Forest->ExtraLifeBiome = EBiome::AlienForest;
	UMetaModifierComponent* Swamp = AddExtraLife(1, 2.f);
	Swamp->ExtraLifeBiome = EBiome::Swamp;
	UMetaModifierComponent* Anywhere = AddExtraLife(1, 2.f);
	Biomes->SetCurrentBiome(EBiome::Swamp);
	Biomes->SetCurrentBiomeState(EBiomeState::Booting);
	Step();
	EXPECT_TRUE(IsValid(Forest) && !Forest->IsBeingDestroyed()) << "only a running biome ends the others' lives";
	Biomes->SetCurrentBiomeState(EBiomeState::Running);
	Step();
	EXPECT_TRUE(!IsValid(Forest) || Forest->IsBeingDestroyed());
	EXPECT_TRUE(IsValid(Swamp) && !Swamp->IsBeingDestroyed());
	EXPECT_TRUE(IsValid(Anywhere) && !Anywhere->IsBeingDestroyed());
}
