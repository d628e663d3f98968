// A modifier's reactions to its owner's fighting: the simultaneous-kill windows and their two count
// rules, splitting a killed enemy, bosses and elites, the kill spawn, hits on enemies and dodges.
#include "ConsumableTestTypes.h"
#include "EngineUtils.h"
#include "Engine/World.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Components/MetaModifierComponent.h"
#include "Game/Components/PlayerSanityComponent.h"
#include "Game/Damage/CorvainDamageEvent.h"
#include "Game/Damage/DamageTypes/CorvainDamageTypePhysical.h"
#include "Game/Enemies/EnemyBase.h"
#include "Game/Enemies/EnemyTypes.h"
#include "Game/Player/PlayerCharacter.h"
#include "MetaModifierLifecycleTestTypes.h"
#include "PickupTestTypes.h"
#include "PickupWorldTest.h"

namespace
{
	class FMetaModifierKillReactionTest : public FPickupWorldTest
	{
	protected:
		virtual void SetUp() override
		{
			FPickupWorldTest::SetUp();
			Player = HostCharacter();
			Recorder = NewObject<UMetaModifierTestRecorder>();
			Recorder->AddToRoot();
			Sanity = Player->PlayerSanity;
			Sanity->ModifyMaxSanity(1000.f);
			Sanity->ModifySanity(500.f - Sanity->GetSanity());
		}

		virtual void TearDown() override
		{
			Recorder->RemoveFromRoot();
			FPickupWorldTest::TearDown();
		}

		UMetaModifierComponent* Give(TFunctionRef<void(UMetaModifierComponent&)> Configure)
		{
			UMetaModifierComponent* Mod = NewObject<UMetaModifierComponent>(Player);
			Mod->CodeName = TEXT("Fighter");
			Configure(*Mod);
			Mod->RegisterComponent();
			Mod->OnCombinationEventTriggered.AddDynamic(Recorder, &UMetaModifierTestRecorder::Heard);
			return Mod;
		}

		template <typename T = AEnemyBase>
		T* Enemy(const FVector& Location = FVector(500.f, 0.f, 0.f))
		{
			FActorSpawnParameters Params;
			Params.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
			return World->SpawnActor<T>(Location, FRotator::ZeroRotator, Params);
		}

		void Kill(AActor* Victim)
		{
			FCorvainDamageEvent Event;
			Event.Descriptor.DamageTypeClass = UCorvainDamageTypePhysical::StaticClass();
			Player->OnActorKilled.Broadcast(Victim, Event, false);
		}

		int32 LiveEnemies() const
		{
			int32 Count = 0;
			for (TActorIterator<AEnemyBase> It(World); It; ++It)
			{
				Count += IsValid(*It) && !It->IsActorBeingDestroyed() ? 1 : 0;
			}
			return Count;
		}

		APlayerCharacter* Player = nullptr;
		UPlayerSanityComponent* Sanity = nullptr;
		UMetaModifierTestRecorder* Recorder = nullptr;
	};
}

// Kills at the given times drop the counter by the given amounts: with a required count of 0
// every kill of a group counts (the first late), with 3 every third, with 1 all but the opener;
// a kill after the 0.25 s window starts over.
TEST_F(FMetaModifierKillReactionTest, SimultaneousKillsCountByTheirRuleWithinTheWindow)
{
	struct FCase
	{
		int32 Required;
		TArray<float> Times;
		TArray<int32> Drops;
	};
	const FCase Cases[] = {
		{0, {0.f, 0.1f, 0.2f, 0.6f}, {0, 2, 1, 0}},
		{3, {0.f, 0.1f, 0.2f, 0.3f}, {0, 0, 1, 0}},
		{1, {0.f, 0.1f, 0.6f}, {0, 1, 0}},
	};
	AEnemyBase* Victim = Enemy();
	for (const FCase& Case : Cases)
	{
		UMetaModifierComponent* Mod = Give([&](UMetaModifierComponent& M) {
			M.SimultaneousKillsUntilRemoved = 100;
			M.SimultaneousKillsRequiredCount = Case.Required;
		});
		float Now = 0.f;
		for (int32 Index = 0; Index < Case.Times.Num(); ++Index)
		{
			if (Case.Times[Index] > Now)
			{
				Step(1, Case.Times[Index] - Now);
				Now = Case.Times[Index];
			}
			const int32 Before = Mod->SimultaneousKillsUntilRemoved;
			Kill(Victim);
			EXPECT_EQ(Before - Mod->SimultaneousKillsUntilRemoved, Case.Drops[Index]) << "required " << Case.Required << ", kill " << Index;
		}
		Mod->DestroyComponent();
		Step(1, 1.f);
	}
}

// A killed enemy splits into two half-size copies 80 to either side at depth 1, each with half its
// maximum added (1.5 times, as the design has it); killing a copy at the limit splits nothing.
TEST_F(FMetaModifierKillReactionTest, AKilledEnemySplitsOnceIntoTwoHalfSizeCopies)
{
	Give([](UMetaModifierComponent& M) {
		M.bEnemiesSplitOnDeath = true;
		M.MaxEnemySplitRecursion = 1;
	});
	AEnemyBase* Source = Enemy<AMetaModifierTestGrunt>();
	const float SourceMax = Source->GetHealthComponent()->AdjustedMaxHealth;
	Kill(Source);
	TArray<AEnemyBase*> Copies;
	for (TActorIterator<AEnemyBase> It(World); It; ++It)
	{
		if (*It != Source)
		{
			Copies.Add(*It);
		}
	}
	ASSERT_EQ(Copies.Num(), 2);
	for (AEnemyBase* Copy : Copies)
	{
		EXPECT_EQ(Copy->GetSplitRecursionDepth(), 1);
		EXPECT_TRUE(Copy->GetActorScale3D().Equals(FVector(0.5f)));
		EXPECT_NEAR(FVector::Dist(Copy->GetActorLocation(), Source->GetActorLocation()), 80.f, 0.5f);
		EXPECT_NEAR(FMath::Abs(Copy->GetActorLocation().Y - Source->GetActorLocation().Y), 80.f, 0.5f) << "turned a quarter to either side";
		EXPECT_FLOAT_EQ(Copy->GetHealthComponent()->AdjustedMaxHealth, 1.5f * SourceMax);
		EXPECT_TRUE(Copy->GetHealthComponent()->IsInvulnerable(-1)) << "for a quarter second";
	}
	EXPECT_NE(Copies[0]->GetActorLocation(), Copies[1]->GetActorLocation());
	Kill(Copies[0]);
	EXPECT_EQ(LiveEnemies(), 3) << "copies do not split again";
}

// A boss that is also elite changes sanity by both amounts and counts the boss kill; an elite only
// by its own.
TEST_F(FMetaModifierKillReactionTest, BossAndEliteKillsChangeSanityByTheirAmounts)
{
	UMetaModifierComponent* Mod = Give([](UMetaModifierComponent& M) {
		M.KillBossModifySanity = -5.f;
		M.KillEliteModifySanity = -3.f;
		M.BossKillsUntilRemoved = 5;
	});
	AMetaModifierTestBoss* Boss = Enemy<AMetaModifierTestBoss>();
	Boss->bElite = true;
	float Before = Sanity->GetSanity();
	Kill(Boss);
	EXPECT_FLOAT_EQ(Sanity->GetSanity(), Before - 8.f);
	EXPECT_EQ(Mod->BossKillsUntilRemoved, 4);
	AEnemyBase* Elite = Enemy(FVector(900.f, 0.f, 0.f));
	Elite->bElite = true;
	Before = Sanity->GetSanity();
	Kill(Elite);
	EXPECT_FLOAT_EQ(Sanity->GetSanity(), Before - 3.f);
	EXPECT_EQ(Mod->BossKillsUntilRemoved, 4);
}

// The kill spawn takes an activation and lives its span; over a pit (no floor below), or with a
// span that is no number, nothing is spawned and no activation goes.
TEST_F(FMetaModifierKillReactionTest, TheKillSpawnNeedsAFloorWhenAskedAndAFiniteLifeSpan)
{
	struct FCase
	{
		const TCHAR* Label;
		bool bOnGround;
		float LifeSpan;
		bool bSpawns;
	};
	const FCase Cases[] = {
		{TEXT("anywhere"), false, 5.f, true},
		{TEXT("on the ground over a pit"), true, 5.f, false},
		{TEXT("a span of no number"), false, std::numeric_limits<float>::quiet_NaN(), false},
	};
	AEnemyBase* Victim = Enemy(FVector(0.f, 0.f, 50000.f));
	for (const FCase& Case : Cases)
	{
		UMetaModifierComponent* Mod = Give([&](UMetaModifierComponent& M) {
			M.EnemyKillSpawnActor = APickupTestItem::StaticClass();
			M.bEnemyKillSpawnActorOnGround = Case.bOnGround;
			M.EnemyKillSpawnActorLifeSpan = Case.LifeSpan;
			M.ActivationsUntilRemoved = 5;
		});
		TArray<APickupTestItem*> Spawned;
		Kill(Victim);
		for (TActorIterator<APickupTestItem> It(World); It; ++It)
		{
			Spawned.Add(*It);
		}
		EXPECT_EQ(Spawned.Num(), Case.bSpawns ? 1 : 0) << Case.Label;
		EXPECT_EQ(Mod->ActivationsUntilRemoved, Case.bSpawns ? 4 : 5) << Case.Label;
		for (APickupTestItem* Item : Spawned)
		{
			EXPECT_FLOAT_EQ(Item->GetLifeSpan(), Case.LifeSpan) << Case.Label;
			Item->Destroy();
		}
		Mod->DestroyComponent();
	}
}

// A hit on an enemy whose health may trigger modifiers raises EnemyDamage and turns a share of the
// damage into health for one activation; one whose health may not does nothing.
TEST_F(FMetaModifierKillReactionTest, OnlyHitsOnEnemiesThatMayTriggerModifiersReactAndHeal)
{
	UHealthComponent* Health = Player->GetHealthComponent();
	Health->MaximumMaxHealth = 1000.f;
	Health->ResetMaxHealth(100.f);
	Health->Drain(50.f, nullptr);
	UMetaModifierComponent* Mod = Give([](UMetaModifierComponent& M) {
		M.EventA.Type = EMetaModifierEventType::EnemyDamage;
		M.DamageToHealthConversionMultiplier = 0.5f;
		M.ActivationsUntilRemoved = 5;
	});
	AEnemyBase* Shielded = Enemy();
	AEnemyBase* Open = Enemy(FVector(900.f, 0.f, 0.f));
	Open->GetHealthComponent()->bCanTriggerMetaModifierEffectsWhenHit = true;
	FCorvainDamageEvent Hit;
	Hit.Descriptor.Damage = 10.f;
	Player->OnEnemyDamaged.Broadcast(Shielded, Hit, false);
	EXPECT_TRUE(Recorder->Events.IsEmpty());
	EXPECT_FLOAT_EQ(Health->GetHealth(), 50.f);
	Player->OnEnemyDamaged.Broadcast(Open, Hit, false);
	EXPECT_EQ(Recorder->Events, TArray<EMetaModifierEventType>({EMetaModifierEventType::EnemyDamage}));
	EXPECT_FLOAT_EQ(Health->GetHealth(), 55.f);
	EXPECT_EQ(Mod->ActivationsUntilRemoved, 4);
}

// A perfect dodge counts, changes sanity and spawns nothing else even when its blast has no damage
// (a blast of no damage is none, and uses no activation); a plain dodge does nothing.
TEST_F(FMetaModifierKillReactionTest, APerfectDodgeCountsAndAPlainOneDoesNothing)
{
	UMetaModifierComponent* Mod = Give([](UMetaModifierComponent& M) {
		M.PerfectDodgesUntilRemoved = 3;
		M.PerfectDodgeModifySanity = 2.f;
		M.PerfectDodgeExplosionRadius = 300.f;
		M.ActivationsUntilRemoved = 5;
	});
	const float Before = Sanity->GetSanity();
	Player->OnDodgedEnemy.Broadcast(EEnemyTargetDodgeEventType::Dodge);
	EXPECT_EQ(Mod->PerfectDodgesUntilRemoved, 3);
	Player->OnDodgedEnemy.Broadcast(EEnemyTargetDodgeEventType::CriticalDodge);
	EXPECT_EQ(Mod->PerfectDodgesUntilRemoved, 2);
	EXPECT_FLOAT_EQ(Sanity->GetSanity(), Before + 2.f);
	EXPECT_EQ(Mod->ActivationsUntilRemoved, 5);
}
