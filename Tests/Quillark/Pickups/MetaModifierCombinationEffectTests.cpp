// The effects a fired combination event runs beyond the plain owner changes (the target tags its
// filters match, children with pruning, the adrenaline and level table, drains while healing is
// barred, explosions that only count when they go off), and the attach hooks' gravity and sanity.
#include "Components/CapsuleComponent.h"
#include "ConsumableTestTypes.h"
#include "Engine/World.h"
#include "Game/Components/AdrenalineComponent.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Components/MetaModifierComponent.h"
#include "Game/Components/MetaModifierConnectionComponent.h"
#include "Game/Components/MetaModifierOwnerComponent.h"
#include "Game/Components/ProficiencyComponent.h"
#include "Game/Components/PlayerSanityComponent.h"
#include "Game/Components/ProficiencySettings.h"
#include "Game/Damage/CorvainDamageEvent.h"
#include "Game/Damage/DamageTypes/CorvainDamageTypePhysical.h"
#include "Game/Damage/DamageTypes/CorvainDamageTypeSlash.h"
#include "Game/Damage/DamageTypes/CorvainDamageTypeSlashStrong.h"
#include "Game/Enemies/EnemyBase.h"
#include "Game/Player/PlayerCharacter.h"
#include "GameFramework/WorldSettings.h"
#include "PickupTestTypes.h"
#include "PickupWorldTest.h"
#include "World/TestItemDefinitions.h"

namespace
{
	class FMetaModifierCombinationEffectTest : public FPickupWorldTest
	{
	protected:
		virtual void SetUp() override
		{
			FPickupWorldTest::SetUp();
			Player = HostCharacter();
			Recorder = NewObject<UMetaModifierTestRecorder>();
			Recorder->AddToRoot();
		}

		virtual void TearDown() override
		{
			Recorder->RemoveFromRoot();
			FPickupWorldTest::TearDown();
		}

		UMetaModifierComponent* Give(TFunctionRef<void(UMetaModifierComponent&)> Configure, EMetaModifierEventType Event = EMetaModifierEventType::PlayerJump)
		{
			UMetaModifierComponent* Mod = NewObject<UMetaModifierComponent>(Player);
			Mod->CodeName = TEXT("TestModifier");
			Mod->EventA.Type = Event;
			Configure(*Mod);
			Mod->RegisterComponent();
			Mod->Attach();
			Mod->OnCombinationEventTriggered.AddDynamic(Recorder, &UMetaModifierTestRecorder::Heard);
			return Mod;
		}

		UHealthComponent* HealthAt(float Health, float Max)
		{
			UHealthComponent* HealthComp = Player->GetHealthComponent();
			HealthComp->MaximumMaxHealth = 1000.f;
			HealthComp->ResetMaxHealth(Health);
			HealthComp->ModifyMaxHealth(Max - Health);
			return HealthComp;
		}

		static FCorvainDamageEvent HitOf(UClass* TypeClass)
		{
			FCorvainDamageEvent Event;
			Event.Descriptor.DamageTypeClass = TypeClass;
			return Event;
		}

		APlayerCharacter* Player = nullptr;
		UMetaModifierTestRecorder* Recorder = nullptr;
	};
}

// Every target gets one of Enemy/NonEnemy and one of Melee/NonMelee; a live enemy also its boss
// and elite pair; a tagged actor counts as an enemy or a corpse; a target being destroyed is none.
TEST_F(FMetaModifierCombinationEffectTest, TargetTagsDescribeTheTargetAndTheHit)
{
	AEnemyBase* Grunt = World->SpawnActor<AEnemyBase>(FVector(300.f, 0.f, 0.f), FRotator::ZeroRotator);
	AEnemyBase* Elite = World->SpawnActor<AEnemyBase>(FVector(600.f, 0.f, 0.f), FRotator::ZeroRotator);
	Elite->bElite = true;
	APickupTestToken* Marked = SpawnToken();
	Marked->Tags = {TEXT("MetaModEnemy"), TEXT("ZombieCorpse")};
	APickupTestToken* Plain = SpawnToken(FVector(0.f, 300.f, 0.f));
	AEnemyBase* Dying = World->SpawnActor<AEnemyBase>(FVector(900.f, 0.f, 0.f), FRotator::ZeroRotator);
	Dying->Destroy();
	struct FCase
	{
		const TCHAR* Name;
		AActor* Target;
		UClass* Type;
		TSet<FName> Expected;
	};
	const FCase Cases[] = {
		{TEXT("no target, a slash"), nullptr, UCorvainDamageTypeSlash::StaticClass(), {TEXT("NonEnemy"), TEXT("Melee")}},
		{TEXT("a grunt, a strong slash"), Grunt, UCorvainDamageTypeSlashStrong::StaticClass(), {TEXT("NonBoss"), TEXT("NonElite"), TEXT("Enemy"), TEXT("Melee")}},
		{TEXT("an elite, a physical hit"), Elite, UCorvainDamageTypePhysical::StaticClass(), {TEXT("NonBoss"), TEXT("Elite"), TEXT("Enemy"), TEXT("NonMelee")}},
		{TEXT("a tagged actor"), Marked, nullptr, {TEXT("ZombieCorpse"), TEXT("Enemy"), TEXT("NonMelee")}},
		{TEXT("an untagged actor"), Plain, UCorvainDamageType::StaticClass(), {TEXT("NonEnemy"), TEXT("NonMelee")}},
		{TEXT("an enemy being destroyed"), Dying, UCorvainDamageTypeSlash::StaticClass(), {TEXT("NonEnemy"), TEXT("Melee")}},
	};
	for (const FCase& Case : Cases)
	{
		TSet<FName> Tags;
		UMetaModifierComponent::BuildTargetTags(Case.Target, HitOf(Case.Type), Tags);
		EXPECT_EQ(Tags.Num(), Case.Expected.Num()) << Case.Name;
		for (const FName& Tag : Case.Expected)
		{
			EXPECT_TRUE(Tags.Contains(Tag)) << Case.Name << ": " << TCHAR_TO_UTF8(*Tag.ToString());
		}
	}
}

// Required tags never pass through the plain path, which has no target; with tags the filters
// decide: every required one, none excluded, at least one sufficient.
TEST_F(FMetaModifierCombinationEffectTest, TheFiltersMatchTheTagsAndThePlainPathHasNone)
{
	UMetaModifierComponent* Mod = Give([](UMetaModifierComponent& M) { M.EventA.RequiredTags = {TEXT("Enemy")}; });
	Mod->TryTriggerOnEvent(EMetaModifierEventType::PlayerJump, true, nullptr, nullptr);
	EXPECT_TRUE(Recorder->Events.IsEmpty());
	struct FCase
	{
		TSet<FName> Tags;
		TArray<FName> Excluded;
		TArray<FName> Sufficient;
		bool bFires;
	};
	const FCase Cases[] = {
		{{TEXT("Enemy"), TEXT("Melee")}, {}, {}, true},
		{{TEXT("NonEnemy")}, {}, {}, false},
		{{TEXT("Enemy"), TEXT("Elite")}, {TEXT("Elite")}, {}, false},
		{{TEXT("Enemy"), TEXT("NonMelee")}, {}, {TEXT("Melee"), TEXT("Boss")}, false},
		{{TEXT("Enemy"), TEXT("Boss")}, {}, {TEXT("Melee"), TEXT("Boss")}, true},
	};
	for (int32 Index = 0; Index < static_cast<int32>(UE_ARRAY_COUNT(Cases)); ++Index)
	{
		Recorder->Events.Reset();
		Mod->EventA.ExcludedTags = Cases[Index].Excluded;
		Mod->EventA.SufficientTags = Cases[Index].Sufficient;
		Mod->RunCombinationEvent(Mod->EventA, true, Cases[Index].Tags, nullptr, nullptr);
		EXPECT_EQ(Recorder->Events.Num(), Cases[Index].bFires ? 1 : 0) << "case " << Index;
	}
}

// A child already held is pruned, so the other is always the one spawned; with both held, or
// while the owner forbids child spawns, or at the stack limit, nothing spawns and the parent
// uses no activation for it.
TEST_F(FMetaModifierCombinationEffectTest, ChildrenArePrunedStackLimitedAndUseAnActivationOnlyWhenSpawned)
{
	ASSERT_TRUE(LoadTestItemDefinitions(TEXT("CombinationChildren"), TEXT(R"({"MetaMods": {
		"ChildA": {"DamageMultiplier": 1.1}, "ChildB": {"DamageMultiplier": 1.2}}})")));
	UMetaModifierOwnerComponent* Owner = Player->GetMetaModifierOwner();
	UMetaModifierConnectionComponent* Connection = Player->GetMetaModifierConnection();
	Owner->SpawnMetaModifier(TEXT("ChildA"));
	ASSERT_TRUE(Connection->HasMetaModifier(TEXT("ChildA")));
	UMetaModifierComponent* Mod = Give([](UMetaModifierComponent& M) {
		M.EventA.ChildNames = {TEXT("ChildA"), TEXT("ChildB")};
		M.EventA.bPruneExistingChildNames = true;
	});
	const auto Held = [&](const TCHAR* Name) {
		int32 Count = 0;
		for (const UMetaModifierBaseComponent* Connected : Connection->GetMetaModifiers())
		{
			Count += Connected->CodeName == FName(Name) ? 1 : 0;
		}
		return Count;
	};
	for (int32 Seed : {1, 2, 3})
	{
		FMath::RandInit(Seed);
		Mod->bConsumeActivationPending = false;
		Mod->TryTriggerOnEvent(EMetaModifierEventType::PlayerJump, false, nullptr, nullptr);
		EXPECT_EQ(Held(TEXT("ChildA")), 1) << "seed " << Seed;
		if (Seed == 1)
		{
			EXPECT_EQ(Held(TEXT("ChildB")), 1);
			EXPECT_TRUE(Mod->bConsumeActivationPending) << "a spawned child uses an activation";
		}
		else
		{
			EXPECT_EQ(Held(TEXT("ChildB")), 1) << "both held: nothing more, seed " << Seed;
			EXPECT_FALSE(Mod->bConsumeActivationPending);
		}
	}

	Mod->EventA.bPruneExistingChildNames = false;
	Mod->EventA.ChildNames = {TEXT("ChildB")};
	Mod->ChildStackCount = 2;
	Owner->bAllowChildSpawns = false;
	Mod->TryTriggerOnEvent(EMetaModifierEventType::PlayerJump, false, nullptr, nullptr);
	EXPECT_EQ(Held(TEXT("ChildB")), 1) << "the owner forbids child spawns";
	Owner->bAllowChildSpawns = true;
	Mod->TryTriggerOnEvent(EMetaModifierEventType::PlayerJump, false, nullptr, nullptr);
	Mod->TryTriggerOnEvent(EMetaModifierEventType::PlayerJump, false, nullptr, nullptr);
	EXPECT_EQ(Held(TEXT("ChildB")), 2) << "the stack stops at its limit";
	ResetTestItemDefinitions();
}

// The property table truncates its value toward zero: 2.7 levels up two, -2.7 down two; a
// proficiency level is set from the current one.
TEST_F(FMetaModifierCombinationEffectTest, ThePropertyTableTruncatesTowardZero)
{
	UAdrenalineComponent* Adrenaline = Player->AdrenalineComponent;
	ASSERT_NE(Adrenaline, nullptr);
	Adrenaline->SetAdrenalineLevel(1);
	UMetaModifierComponent* Mod = Give([](UMetaModifierComponent& M) {
		M.EventA.ModifyPropertyType = EMetaModifierModifyPropertyType::AdrenalineLevel;
		M.EventA.ModifyPropertyValue = 2.7f;
	});
	Mod->TryTriggerOnEvent(EMetaModifierEventType::PlayerJump, true, nullptr, nullptr);
	EXPECT_EQ(Adrenaline->GetAdrenalineLevel(), 3);
	Mod->EventA.ModifyPropertyValue = -2.7f;
	Mod->TryTriggerOnEvent(EMetaModifierEventType::PlayerJump, true, nullptr, nullptr);
	EXPECT_EQ(Adrenaline->GetAdrenalineLevel(), 1);

	UProficiencyComponent* Proficiency = Player->ProficiencyComponent;
	ASSERT_NE(Proficiency, nullptr);
	UProficiencySettings* Settings = NewObject<UProficiencySettings>();
	Settings->AddToRoot();
	Settings->LevelUpCost = {100, 100, 100, 100, 100};
	Proficiency->Settings = Settings;
	Proficiency->SetLevel(2);
	Mod->EventA.ModifyPropertyType = EMetaModifierModifyPropertyType::ProcifiencyLevel;
	Mod->EventA.ModifyPropertyValue = 1.9f;
	Mod->TryTriggerOnEvent(EMetaModifierEventType::PlayerJump, true, nullptr, nullptr);
	EXPECT_EQ(Proficiency->GetLevel(), 3);
	Proficiency->Settings = nullptr;
	Settings->RemoveFromRoot();
}

// While another modifier bars healing a positive change heals nothing and a negative one still
// drains; at full health a heal does nothing.
TEST_F(FMetaModifierCombinationEffectTest, ADrainRunsWhileHealingIsBarredAndAHealDoesNot)
{
	UHealthComponent* Health = HealthAt(50.f, 100.f);
	Give([](UMetaModifierComponent& M) { M.bNoHealing = true; }, EMetaModifierEventType::None);
	UMetaModifierComponent* Mod = Give([](UMetaModifierComponent& M) { M.EventA.ModifyHealth = 20.f; });
	Mod->TryTriggerOnEvent(EMetaModifierEventType::PlayerJump, true, nullptr, nullptr);
	EXPECT_FLOAT_EQ(Health->GetHealth(), 50.f) << "healing is barred";
	Mod->EventA.ModifyHealth = -20.f;
	Mod->TryTriggerOnEvent(EMetaModifierEventType::PlayerJump, true, nullptr, nullptr);
	EXPECT_FLOAT_EQ(Health->GetHealth(), 30.f);
}

// An explosion without damage or without a radius does nothing and uses no activation (a perfect
// dodge's blast of 0 among them); one with both uses one and hurts an enemy in its radius, not the
// player it centres on.
TEST_F(FMetaModifierCombinationEffectTest, OnlyAnExplosionWithDamageAndRadiusGoesOffAndUsesAnActivation)
{
	UHealthComponent* Health = HealthAt(100.f, 100.f);
	AEnemyBase* Grunt = World->SpawnActor<AEnemyBase>(Player->GetActorLocation() + FVector(150.f, 0.f, 0.f), FRotator::ZeroRotator);
	UHealthComponent* GruntHealth = Grunt->FindComponentByClass<UHealthComponent>();
	ASSERT_NE(GruntHealth, nullptr);
	GruntHealth->MaximumMaxHealth = 1000.f;
	GruntHealth->ResetMaxHealth(100.f);
	const float GruntBefore = GruntHealth->GetHealth();
	UMetaModifierComponent* Mod = Give([](UMetaModifierComponent&) {});
	struct FCase
	{
		float Damage;
		float Radius;
		bool bGoesOff;
	};
	const FCase Cases[] = {{50.f, 0.f, false}, {0.f, 300.f, false}, {-5.f, 300.f, false}, {15.f, 300.f, true}};
	for (const FCase& Case : Cases)
	{
		Mod->bConsumeActivationPending = false;
		FMetaModifierExplosion Explosion;
		Explosion.Damage = Case.Damage;
		Explosion.Radius = Case.Radius;
		Mod->Explode(Explosion, nullptr, nullptr);
		EXPECT_EQ(Mod->bConsumeActivationPending, Case.bGoesOff) << Case.Damage << " in " << Case.Radius;
	}
	EXPECT_FLOAT_EQ(GruntHealth->GetHealth(), GruntBefore - 15.f) << "one blast went off";
	EXPECT_FLOAT_EQ(Health->GetHealth(), 100.f) << "the player's own blast spares it";
}

// Two gravity modifiers put the product of their factors on the one unmodified gravity, and
// taking them off in either order gives it back, with the mark cleared when none is left.
TEST_F(FMetaModifierCombinationEffectTest, GravityModifiersMultiplyTheOneUnmodifiedGravityAndGiveItBack)
{
	AWorldSettings* Settings = World->GetWorldSettings();
	ASSERT_NE(Settings, nullptr);
	const float Base = World->GetGravityZ();
	for (const bool bFirstOffFirst : {true, false})
	{
		const int32 Flushes = Settings->GetNetDormancyFlushCount();
		UMetaModifierComponent* Light = Give([](UMetaModifierComponent& M) { M.GravityModifier = 0.5f; }, EMetaModifierEventType::None);
		EXPECT_FLOAT_EQ(World->GetGravityZ(), Base * 0.5f);
		UMetaModifierComponent* Heavy = Give([](UMetaModifierComponent& M) { M.GravityModifier = 3.f; }, EMetaModifierEventType::None);
		EXPECT_FLOAT_EQ(World->GetGravityZ(), Base * 1.5f);
		EXPECT_TRUE(Settings->bWorldGravitySet);
		EXPECT_GT(Settings->GetNetDormancyFlushCount(), Flushes) << "the change is sent";
		UMetaModifierComponent* First = bFirstOffFirst ? Light : Heavy;
		UMetaModifierComponent* Second = bFirstOffFirst ? Heavy : Light;
		First->DetachFromOwner();
		EXPECT_FLOAT_EQ(World->GetGravityZ(), Base * Second->GravityModifier);
		Second->Attach();
		EXPECT_FLOAT_EQ(World->GetGravityZ(), Base * Second->GravityModifier) << "a re-attach applies its factor once";
		Second->DestroyComponent();
		EXPECT_FLOAT_EQ(World->GetGravityZ(), Base);
		EXPECT_FALSE(Settings->bWorldGravitySet);
		First->DestroyComponent();
		EXPECT_FLOAT_EQ(World->GetGravityZ(), Base);
	}
}

// The attach's sanity change counts once however often the modifier attaches, and a disconnect
// takes back only a change that was made; the one-shot change happens on the first attach only.
TEST_F(FMetaModifierCombinationEffectTest, TheAttachSanityChangeCountsOnceAndIsTakenBackOnce)
{
	UPlayerSanityComponent* Sanity = Player->PlayerSanity;
	ASSERT_NE(Sanity, nullptr);
	Sanity->ModifyMaxSanity(1000.f);
	Sanity->ModifySanity(-Sanity->GetSanity());
	Sanity->ModifySanity(100.f);
	const float Before = Sanity->GetSanity();
	UMetaModifierComponent* Mod = Give([](UMetaModifierComponent& M) {
		M.ModifySanity = 10.f;
		M.ModifySanityOneShot = 5.f;
	}, EMetaModifierEventType::None);
	EXPECT_FLOAT_EQ(Sanity->GetSanity(), Before + 15.f);
	Mod->Attach();
	Mod->Attach();
	EXPECT_FLOAT_EQ(Sanity->GetSanity(), Before + 15.f) << "re-attaching adds nothing";
	Mod->DetachFromOwner();
	EXPECT_FLOAT_EQ(Sanity->GetSanity(), Before + 5.f) << "the disconnect takes back the change, not the one-shot";
	Mod->DoDisconnect();
	EXPECT_FLOAT_EQ(Sanity->GetSanity(), Before + 5.f) << "nothing left to take back";
}

// A blast raised by the owner's capsule: the centre climbs by the offset times the scaled
// half-height, so an enemy that far above is hit only with the offset.
TEST_F(FMetaModifierCombinationEffectTest, TheCapsuleOffsetRaisesTheBlastsCentre)
{
	const UCapsuleComponent* Capsule = Player->GetCapsuleComponent();
	ASSERT_NE(Capsule, nullptr);
	const float Rise = 3.f * Capsule->GetUnscaledCapsuleHalfHeight() * Capsule->GetComponentScale().Z;
	ASSERT_GT(Rise, 150.f);
	AEnemyBase* Above = World->SpawnActor<AEnemyBase>(Player->GetActorLocation() + FVector(0.f, 0.f, Rise), FRotator::ZeroRotator);
	UHealthComponent* Health = Above->FindComponentByClass<UHealthComponent>();
	Health->MaximumMaxHealth = 1000.f;
	Health->ResetMaxHealth(100.f);
	UMetaModifierComponent* Mod = Give([](UMetaModifierComponent&) {});
	FMetaModifierExplosion Explosion;
	Explosion.Damage = 15.f;
	Explosion.Radius = 60.f;
	Mod->Explode(Explosion, nullptr, nullptr);
	EXPECT_FLOAT_EQ(Health->GetHealth(), 100.f) << "at the owner's feet it misses";
	Explosion.PlayerCapsuleVOffset = 3.f;
	Mod->Explode(Explosion, nullptr, nullptr);
	EXPECT_FLOAT_EQ(Health->GetHealth(), 85.f);
}

// Between one and three random modifiers: every draw lies in the range, and the draws differ.
TEST_F(FMetaModifierCombinationEffectTest, ARandomCountOfOneToThreeStaysInItsRange)
{
	ASSERT_TRUE(LoadTestItemDefinitions(TEXT("CombinationRange"), TEXT(R"({"Curses": {
		"Gloom": {"Type": "Curse", "PartType1": "Small", "PartType2": "Small", "SpawnWeight": 1}, "Dread": {"Type": "Curse", "PartType1": "Small", "PartType2": "Small", "SpawnWeight": 1},
		"Spite": {"Type": "Curse", "PartType1": "Small", "PartType2": "Small", "SpawnWeight": 1}, "Bane": {"Type": "Curse", "PartType1": "Small", "PartType2": "Small", "SpawnWeight": 1}}})")));
	UMetaModifierComponent* Mod = Give([](UMetaModifierComponent& M) {
		M.EventA.SpawnRandomMetaModifierModType = EMetaModifierType::Curse;
		M.EventA.SpawnRandomMetaModifierMinCount = 1;
		M.EventA.SpawnRandomMetaModifierMaxCount = 3;
	});
	UMetaModifierOwnerComponent* Owner = Player->GetMetaModifierOwner();
	TSet<int32> Seen;
	for (int32 Seed = 1; Seed <= 12; ++Seed)
	{
		TSet<FName> Held;
		Owner->GetMetaModifierNamesOfType(EMetaModifierType::Curse, Held);
		for (const FName& Name : Held)
		{
			Owner->DestroyMetaModifier(Name);
		}
		Step(2);
		// Seeds far apart: the generator's first draws after close seeds are close too.
		FMath::RandInit(Seed * 1000);
		Mod->TryTriggerOnEvent(EMetaModifierEventType::PlayerJump, true, nullptr, nullptr);
		const int32 Count = Owner->GetMetaModifierCountOfType(EMetaModifierType::Curse);
		EXPECT_TRUE(Count >= 1 && Count <= 3) << "seed " << Seed << ": " << Count;
		Seen.Add(Count);
	}
	EXPECT_GE(Seen.Num(), 2) << "the extra count is drawn";
	ResetTestItemDefinitions();
}
