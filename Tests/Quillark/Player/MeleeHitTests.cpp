#include "Components/CapsuleComponent.h"
#include "Components/SphereComponent.h"
#include "DrawDebugHelpers.h"
#include "EffectContainer.h"
#include "EngineUtils.h"
#include "Game/Components/MetaModifierComponent.h"
#include "Game/Components/MetaModifierConnectionComponent.h"
#include "Game/Enemies/EnemyBase.h"
#include "Game/Enemies/EnemyManager.h"
#include "Game/Weapons/MeleeAttack.h"
#include "MeleeWorldTest.h"

namespace
{
	// The melee test with an enemy manager, the player standing at its place looking along +X.
	class FMeleeHitTest : public FMeleeTest
	{
	protected:
		void SetUp() override
		{
			FMeleeTest::SetUp();
			World->SpawnActor<AEnemyManager>();
			Player->SetActorLocationAndRotation(FVector(0.f, 0.f, Player->GetActorLocation().Z), FRotator::ZeroRotator);
			Owner = Player->GetActorLocation();
		}

		AEnemyBase* SpawnEnemy(const FVector& Offset)
		{
			return World->SpawnActor<AEnemyBase>(Owner + Offset, FRotator::ZeroRotator, FActorSpawnParameters());
		}

		FVector Owner;
	};
}

TEST_F(FMeleeHitTest, TheBestScoredEnemyInFrontIsChosenTheFirstOfEqualsStays)
{
	AEnemyBase* Left = SpawnEnemy(FVector(300.f, -100.f, 0.f));
	AEnemyBase* Right = SpawnEnemy(FVector(300.f, 100.f, 0.f));
	AEnemyBase* Ahead = SpawnEnemy(FVector(600.f, 0.f, 0.f));
	SpawnEnemy(FVector(-200.f, 0.f, 0.f));
	ASSERT_TRUE(Left && Right && Ahead);
	struct FCase
	{
		const TCHAR* Name;
		float MaxAngle;
		float AngleWeight;
		float DistanceWeight;
		AEnemyBase* Expected;
	};
	const FCase Cases[] = {
		{TEXT("distance only: the nearer pair scores alike, the manager's first stays"), 90.f, 0.f, 1.f, Left},
		{TEXT("angle only: the one straight ahead"), 90.f, 1.f, 0.f, Ahead},
		{TEXT("a narrow cone leaves only the one ahead"), 10.f, 0.f, 1.f, Ahead},
		{TEXT("no weights: every score is 0, the first in reach stays"), 90.f, 0.f, 0.f, Left},
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_EQ(Weapon->CheckForAttackTargets(true, 1000.f, Case.MaxAngle, Case.AngleWeight, Case.DistanceWeight), Case.Expected) << Case.Name;
	}
	(void)Right;
}

TEST_F(FMeleeHitTest, AnEnemyExactlyAtTheMaximumDistanceIsAcceptedWithScoreZero)
{
	AEnemyBase* Enemy = SpawnEnemy(FVector::ZeroVector);
	ASSERT_NE(Enemy, nullptr);
	// Its capsule's surface 500 in front; the manager is asked around the weapon, held nearer.
	Enemy->SetActorLocation(Owner + FVector(500.f + Enemy->GetCapsuleComponent()->GetScaledCapsuleRadius(), 0.f, 0.f));
	Weapon->SetActorLocation(Owner + FVector(200.f, 0.f, 0.f));
	EXPECT_EQ(Weapon->CheckForAttackTargets(true, 500.f, 90.f, 0.f, 1.f), Enemy) << "exactly at the distance";
	EXPECT_EQ(Weapon->CheckForAttackTargets(true, 499.f, 90.f, 0.f, 1.f), nullptr) << "just beyond it";
}

TEST_F(FMeleeHitTest, ASwingOutAndBackInsideOneFrameHitsWhatItPassedOnceAndTheComboTermFollowsTheIndex)
{
	AMeleeTestSword* Sword = Arm<AMeleeTestSword>(Player);
	Weapon = Sword;
	WeaponTweakables::MeleeDisableCombos.GetMutable() = false;
	Weapon->MaxComboLength = 3;
	Weapon->DamageMultiplierDeltaPerAttack = 0.5f;
	FCorvainDamageDescriptor Damage;
	Damage.Damage = 10.f;
	for (FMeleeAttackSet* Set : {&Weapon->AttackSetIdle, &Weapon->AttackSetMoving, &Weapon->AttackSetAir})
	{
		Set->AttackData[0].Attack->Damages = {Damage};
	}
	Player->bIsGrounded = true;
	ASSERT_TRUE(Weapon->RequestMeleeStart(1));
	UMeleeAttack* Attack = Weapon->GetCurrentAttackData()->Attack;
	// The blade goes 300 out to the side and back within the damage window.
	Attack->TracePositionCurve.AddPoint(0.2f, FVector::ZeroVector);
	Attack->TracePositionCurve.AddPoint(0.3f, FVector(0.f, 300.f, 0.f));
	Attack->TracePositionCurve.AddPoint(0.4f, FVector::ZeroVector);
	const FVector Apex = Weapon->GetDamageShapeLocation(FVector::ZeroVector, 0.3f);
	ASSERT_GT(FVector::Dist(Apex, Weapon->GetDamageShapeLocation(FVector::ZeroVector, 0.2f)), 250.f);
	AEnemyBase* Enemy = SpawnEnemy(Apex - Owner);
	ASSERT_NE(Enemy, nullptr);
	Weapon->MeleeDamagedActorDelegate.AddDynamic(Recorder, &UMeleeEventRecorder::HeardDamage);

	Weapon->ConstantTraceFrameRate = 0.f;
	EXPECT_EQ(Weapon->DoMeleeSweepTrace(0.2f, 0.4f), 0) << "one step from the start to the same end point misses the swing";
	Weapon->ConstantTraceFrameRate = 60.f;
	EXPECT_EQ(Weapon->DoMeleeSweepTrace(0.2f, 0.4f), 1) << "13 steps follow the blade's path: both shapes pass the enemy, one actor hit";
	EXPECT_EQ(Recorder->Damages, TArray<float>({20.f})) << "the first of three attacks: 10 x (1 + 2 x 0.5), dealt once";
	EXPECT_EQ(Weapon->DoMeleeSweepTrace(0.2f, 0.4f), 0) << "an actor already damaged in this attack is not hit again";
	EXPECT_EQ(Recorder->Damages.Num(), 1);

	const FMeleeAttackData Data = *Weapon->GetCurrentAttackData();
	for (const TPair<int32, float>& Case : {TPair<int32, float>{0, 2.f}, {1, 1.5f}, {2, 1.f}})
	{
		Weapon->CurrentAttackIndex = Case.Key;
		EXPECT_FLOAT_EQ(Weapon->CalculateAttackDamageMultiplier(Data), Case.Value) << "attack " << Case.Key;
	}
}

TEST_F(FMeleeHitTest, AttackStartsHitsAndAreaAttacksSpawnTheirEffectsAndAStrongSlashAddsItsDamage)
{
	AMeleeTestSword* Sword = Arm<AMeleeTestSword>(Player);
	Weapon = Sword;
	FCorvainDamageDescriptor Damage;
	Damage.Damage = 10.f;
	UMeleeAttack* Attack = Weapon->AttackSetIdle.AttackData[0].Attack;
	Attack->Damages = {Damage};
	Attack->AttackStartEffect = AEffectContainer::StaticClass();
	Attack->AreaAttackEffect = AEffectContainer::StaticClass();
	Weapon->HitEffect = AEffectContainer::StaticClass();
	Weapon->MaxHitEffectsPerSweep = 1;
	// Every hit of this owner is a strong slash of 4 more.
	Weapon->StrongSlashUpgradesFeatureFlag = TEXT("StrongSlash");
	Weapon->StrongSlashDamageDescriptor.Damage = 4.f;
	UMetaModifierComponent* Modifier = NewObject<UMetaModifierComponent>(Player);
	Modifier->RegisterComponent();
	Modifier->CachedOwnerCharacter = Player;
	Modifier->FeatureEnabled = TEXT("StrongSlash");
	Modifier->FeatureEnabledProbability = 1.f;
	Player->GetMetaModifierConnection()->Connect(Modifier);
	const auto Effects = [this] {
		TArray<AEffectContainer*> Found;
		for (TActorIterator<AEffectContainer> It(World); It; ++It)
		{
			Found.Add(*It);
		}
		return Found;
	};

	Player->bIsGrounded = true;
	ASSERT_TRUE(Weapon->RequestMeleeStart(1));
	TArray<AEffectContainer*> Spawned = Effects();
	ASSERT_EQ(Spawned.Num(), 1) << "the attack's start effect";
	EXPECT_TRUE(Spawned[0]->GetActorLocation().Equals(Weapon->GetActorLocation(), 1e-3f));
	EXPECT_TRUE(Spawned[0]->IsLaunched());

	// Two enemies on the blade's way out: both hit, one hit effect within the sweep's budget.
	Attack->TracePositionCurve.AddPoint(0.2f, FVector::ZeroVector);
	Attack->TracePositionCurve.AddPoint(0.4f, FVector(0.f, 300.f, 0.f));
	SpawnEnemy(Weapon->GetDamageShapeLocation(FVector::ZeroVector, 0.27f) - Owner);
	SpawnEnemy(Weapon->GetDamageShapeLocation(FVector::ZeroVector, 0.4f) - Owner);
	Weapon->MeleeDamagedActorDelegate.AddDynamic(Recorder, &UMeleeEventRecorder::HeardDamage);
	EXPECT_EQ(Weapon->DoMeleeSweepTrace(0.2f, 0.4f), 2);
	EXPECT_EQ(Recorder->Damages, TArray<float>({10.f, 4.f, 10.f, 4.f})) << "each hit: the attack's damage, then the strong slash";
	Spawned = Effects();
	ASSERT_EQ(Spawned.Num(), 2) << "one hit effect a sweep";
	EXPECT_TRUE(Spawned[1]->IsLaunched());
	EXPECT_NE(Spawned[1]->FindParameter(TEXT("surface_type")), nullptr) << "the hit effect is told the surface it met";
	EXPECT_EQ(Weapon->GetMostEventsOfOneHit(), 2) << "the host allows a client's strong slash its extra event";
	EXPECT_FLOAT_EQ(Weapon->GetMostDamageOfOneHit(), 10.f);

	const FVector Origin = Owner + FVector(50.f, 0.f, -88.f);
	Weapon->AreaAttack(*Weapon->GetCurrentAttackData(), Origin);
	Spawned = Effects();
	ASSERT_EQ(Spawned.Num(), 3);
	EXPECT_TRUE(Spawned[2]->GetActorLocation().Equals(Origin, 1e-3f)) << "the area attack's effect at its origin";
}

TEST_F(FMeleeHitTest, TheOwnersMetaModifiersScaleTheCooldownTheReachAndTheDamage)
{
	Weapon->CoolDown = 1.f;
	Weapon->DamageMultiplierDeltaPerAttack = 0.f;
	const FMeleeAttackData Data = Weapon->AttackSetIdle.AttackData[0];
	const float PlainMultiplier = Weapon->CalculateAttackDamageMultiplier(Data);
	const auto AddModifier = [this](float CooldownAdditive, float CooldownMultiplier, float Reach, float Damage) {
		UMetaModifierComponent* Modifier = NewObject<UMetaModifierComponent>(Player);
		Modifier->RegisterComponent();
		Modifier->CachedOwnerCharacter = Player;
		Modifier->MeleeCooldownAdditive = CooldownAdditive;
		Modifier->MeleeCooldownMultiplier = CooldownMultiplier;
		Modifier->MeleeReachMultiplier = Reach;
		Modifier->MeleeDamageMultiplier = Damage;
		Player->GetMetaModifierConnection()->Connect(Modifier);
	};
	AddModifier(0.5f, 2.f, 1.5f, 3.f);
	// A modifier that names no melee values: its reach of 0 counts as absent.
	AddModifier(0.f, 1.f, 0.f, 1.f);
	EXPECT_FLOAT_EQ(Weapon->GetAdjustedCooldown(), 3.f) << "(1 + 0.5) x 2";
	EXPECT_FLOAT_EQ(Weapon->GetMeleeReachMultiplier(), 1.5f);
	EXPECT_FLOAT_EQ(Weapon->CalculateAttackDamageMultiplier(Data), 3.f * PlainMultiplier);
	AddModifier(-10.f, 1.f, 0.f, 1.f);
	EXPECT_EQ(Weapon->GetAdjustedCooldown(), 0.f) << "never below 0";

	Player->bIsGrounded = true;
	ASSERT_TRUE(Weapon->RequestMeleeStart(1));
	EXPECT_TRUE(Weapon->GetGunMesh()->GetRelativeScale3D().Equals(FVector(1.5f), 1e-6f)) << "the melee's start scales the blade by the reach";
}

TEST_F(FMeleeHitTest, TheDebugSwitchesDrawTheSweepStepsAndMarkTheHits)
{
	AMeleeTestSword* Sword = Arm<AMeleeTestSword>(Player);
	Weapon = Sword;
	Player->bIsGrounded = true;
	ASSERT_TRUE(Weapon->RequestMeleeStart(1));
	UMeleeAttack* Attack = Weapon->GetCurrentAttackData()->Attack;
	Attack->TracePositionCurve.AddPoint(0.2f, FVector::ZeroVector);
	Attack->TracePositionCurve.AddPoint(0.4f, FVector(0.f, 300.f, 0.f));
	const AEnemyBase* Enemy = SpawnEnemy(Weapon->GetDamageShapeLocation(FVector::ZeroVector, 0.4f) - Owner);
	ASSERT_NE(Enemy, nullptr);
	FlushPersistentDebugLines(World);
	const int32 ShownBefore = GetShownDebugDrawings(World).Lines.Num();
	EXPECT_EQ(Weapon->DoMeleeSweepTrace(0.2f, 0.25f), 0);
	EXPECT_EQ(GetShownDebugDrawings(World).Lines.Num(), ShownBefore) << "nothing drawn with the switches off";

	Weapon->bDebugDrawMeleeTrace = true;
	Weapon->bDebugDrawMeleeHitLocation = true;
	EXPECT_EQ(Weapon->DoMeleeSweepTrace(0.25f, 0.4f), 1);
	const FDebugDrawRecord Shown = GetShownDebugDrawings(World);
	// 0.15 s at 60 a second: ten steps a shape.
	EXPECT_EQ(Shown.Lines.Num() - ShownBefore, 10 * Weapon->GetComponentsByClass(USphereComponent::StaticClass()).Num());
	EXPECT_TRUE(Shown.Spheres.ContainsByPredicate([](const FDebugDrawSphere& Sphere) { return Sphere.Color == FColor::Red; })) << "the hit is marked";
	EXPECT_FLOAT_EQ(Shown.Lines.Last().LifeTime, Weapon->DebugDrawLifetime);
}

TEST_F(FMeleeHitTest, AHitOnAPartCountsAsAHitOnWhatItBelongsTo)
{
	AMeleeTestSword* Sword = Arm<AMeleeTestSword>(Player);
	Weapon = Sword;
	FCorvainDamageDescriptor Damage;
	Damage.Damage = 10.f;
	Weapon->AttackSetIdle.AttackData[0].Attack->Damages = {Damage};
	Player->bIsGrounded = true;
	ASSERT_TRUE(Weapon->RequestMeleeStart(1));
	UMeleeAttack* Attack = Weapon->GetCurrentAttackData()->Attack;
	Attack->TracePositionCurve.AddPoint(0.2f, FVector::ZeroVector);
	Attack->TracePositionCurve.AddPoint(0.4f, FVector(0.f, 300.f, 0.f));
	// The blade meets the shield on its way, then its bearer.
	AEnemyBase* Bearer = SpawnEnemy(Weapon->GetDamageShapeLocation(FVector::ZeroVector, 0.4f) - Owner);
	AMeleeTestShield* Shield = World->SpawnActor<AMeleeTestShield>(Weapon->GetDamageShapeLocation(FVector::ZeroVector, 0.27f), FRotator::ZeroRotator);
	ASSERT_TRUE(Bearer && Shield);
	Shield->Bearer = Bearer;
	EXPECT_EQ(Weapon->DoMeleeSweepTrace(0.2f, 0.4f), 1) << "the shield only";
	EXPECT_TRUE(Weapon->GetDamagedActors().Contains(Bearer)) << "its bearer counts as hit by this attack";
	Shield->Bearer = nullptr;
	Weapon->DoMeleeSweepTrace(0.2f, 0.4f);
	EXPECT_EQ(Weapon->GetDamagedActors().Num(), 2) << "nothing new: the bearer was already hit";
}
