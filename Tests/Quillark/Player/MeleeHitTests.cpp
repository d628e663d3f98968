/*
 * Runs melee target choice, sweeps, damage, effects and time stops against real enemies in a test
 * world, without playing an attack's animation through. The sweep tests share one path: arm a
 * sword, start an attack, give its position curve points, ask the weapon where its damage shape
 * will be at a chosen time, and put an enemy there. They then call the sweep for a time window and
 * read the hit count, the recorder's damages, the spawned effects or the actors' speeds. The order
 * matters: current attack data is read after a start, and the curve must be filled before a shape
 * location is asked for. Hits are remembered for the length of an attack, so repeated sweeps
 * within one test build on each other.
 */
#include "AkComponent.h"
#include "Components/CapsuleComponent.h"
#include "Components/SphereComponent.h"
#include "DrawDebugHelpers.h"
#include "EffectContainer.h"
#include "EngineUtils.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Components/MetaModifierComponent.h"
#include "Game/Components/MetaModifierConnectionComponent.h"
#include "Game/Enemies/EnemyBase.h"
#include "Game/Enemies/EnemyManager.h"
#include "Game/Weapons/MeleeAttack.h"
#include "MeleeWorldTest.h"
#include "PhysicalMaterials/PhysicalMaterial.h"
#include "PhysicsEngine/PhysicsSettings.h"
#include "TimeDilationComponent.h"

namespace
{
	// The melee test with an enemy manager, the player standing at its place looking along +X.
	class FMeleeHitTest : public FMeleeTest
	{
	protected:
		// The base goes first because the world and the player used below come from it. The player
		// keeps its own height and only X, Y and the rotation are zeroed; Owner is read after the
		// move, so offsets start from the final place.
		void SetUp() override
		{
			FMeleeTest::SetUp();
			World->SpawnActor<AEnemyManager>();
			Player->SetActorLocationAndRotation(FVector(0.f, 0.f, Player->GetActorLocation().Z), FRotator::ZeroRotator);
			Owner = Player->GetActorLocation();
		}

		// Offset runs along the world axes, which are also the player's own while it has zero
		// rotation: +X is ahead, +Y to the right. The result can be null when the spawn fails, so
		// tests check it before use.
		AEnemyBase* SpawnEnemy(const FVector& Offset)
		{
			return World->SpawnActor<AEnemyBase>(Owner + Offset, FRotator::ZeroRotator, FActorSpawnParameters());
		}

		// A position, not an actor: where the player stood at the end of SetUp. It does not follow
		// the player later.
		FVector Owner;
	};
}

TEST_F(FMeleeHitTest, TheBestScoredEnemyInFrontIsChosenTheFirstOfEqualsStays)
{
	// Left and Right mirror each other: both about 316 away and about 18.4 degrees off the view,
	// so they tie on distance and on angle. Spawn order decides the tie, so Left must be spawned
	// before Right.
	AEnemyBase* Left = SpawnEnemy(FVector(300.f, -100.f, 0.f));
	AEnemyBase* Right = SpawnEnemy(FVector(300.f, 100.f, 0.f));
	AEnemyBase* Ahead = SpawnEnemy(FVector(600.f, 0.f, 0.f));
	// Straight behind, at 180 degrees. It is the nearest of all at 200, so it would win the
	// distance case if the angle limit were ignored.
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
	// With a 10 degree limit the pair at 18.4 degrees drops out, so the enemy at 600 wins although
	// distance alone would favour the pair.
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

// A score of zero must still beat having no target at all; a search that asked for a score above
// zero would lose this enemy.
TEST_F(FMeleeHitTest, AnEnemyExactlyAtTheMaximumDistanceIsAcceptedWithScoreZero)
{
	// Spawned at the player first, since the capsule's radius is needed to work out the final
	// place and can only be read from a living enemy.
	AEnemyBase* Enemy = SpawnEnemy(FVector::ZeroVector);
	ASSERT_NE(Enemy, nullptr);
	// Its capsule's surface 500 in front; the manager is asked around the weapon, held nearer.
	Enemy->SetActorLocation(Owner + FVector(500.f + Enemy->GetCapsuleComponent()->GetScaledCapsuleRadius(), 0.f, 0.f));
	// The weapon is now 300 from the capsule's surface and the player 500. The refusal at 499
	// below therefore shows that reach is measured from the player, as 300 would still have
	// passed.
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
	// Each attack still to come in the combo adds 0.5. With three attacks, index 0 has two to come
	// and gets 1 + 2 x 0.5 = 2, index 1 gets 1.5 and the last gets 1.
	Weapon->DamageMultiplierDeltaPerAttack = 0.5f;
	FCorvainDamageDescriptor Damage;
	Damage.Damage = 10.f;
	// All three sets get the same damage, so the expected numbers hold whichever set the start
	// picks.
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
	// Guards the test itself: if the curve did not carry the shape well away from its start, the
	// single-step sweep below could touch the enemy and prove nothing.
	ASSERT_GT(FVector::Dist(Apex, Weapon->GetDamageShapeLocation(FVector::ZeroVector, 0.2f)), 250.f);
	AEnemyBase* Enemy = SpawnEnemy(Apex - Owner);
	ASSERT_NE(Enemy, nullptr);
	Weapon->MeleeDamagedActorDelegate.AddDynamic(Recorder, &UMeleeEventRecorder::HeardDamage);

	// The missing sweep has to come first. It hits nobody, so the enemy is still unmarked when the
	// stepped sweep follows the same window.
	Weapon->ConstantTraceFrameRate = 0.f;
	EXPECT_EQ(Weapon->DoMeleeSweepTrace(0.2f, 0.4f), 0) << "one step from the start to the same end point misses the swing";
	Weapon->ConstantTraceFrameRate = 60.f;
	EXPECT_EQ(Weapon->DoMeleeSweepTrace(0.2f, 0.4f), 1) << "13 steps follow the blade's path: both shapes pass the enemy, one actor hit";
	EXPECT_EQ(Recorder->Damages, TArray<float>({20.f})) << "the first of three attacks: 10 x (1 + 2 x 0.5), dealt once";
	EXPECT_EQ(Weapon->DoMeleeSweepTrace(0.2f, 0.4f), 0) << "an actor already damaged in this attack is not hit again";
	EXPECT_EQ(Recorder->Damages.Num(), 1);

	// A copy, so that writing CurrentAttackIndex in the loop cannot change the data being passed;
	// only the index varies between the cases.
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
	// Damage and effects are set before the start, because the start effect is spawned by
	// RequestMeleeStart itself.
	UMeleeAttack* Attack = Weapon->AttackSetIdle.AttackData[0].Attack;
	Attack->Damages = {Damage};
	Attack->AttackStartEffect = AEffectContainer::StaticClass();
	Attack->AreaAttackEffect = AEffectContainer::StaticClass();
	Weapon->HitEffect = AEffectContainer::StaticClass();
	// Two enemies are hit by one sweep further down, so a budget of 1 is what separates one effect
	// a sweep from one effect a hit.
	Weapon->MaxHitEffectsPerSweep = 1;
	// Every hit of this owner is a strong slash of 4 more.
	Weapon->StrongSlashUpgradesFeatureFlag = TEXT("StrongSlash");
	Weapon->StrongSlashDamageDescriptor.Damage = 4.f;
	UMetaModifierComponent* Modifier = NewObject<UMetaModifierComponent>(Player);
	Modifier->CodeName = TEXT("TestModifier");
	Modifier->RegisterComponent();
	Modifier->CachedOwnerCharacter = Player;
	Modifier->FeatureEnabled = TEXT("StrongSlash");
	// Certain rather than likely, so the slash's damage turns up on both hits and the recorded
	// list is fixed.
	Modifier->FeatureEnabledProbability = 1.f;
	Player->GetMetaModifierConnection()->AddMetaModifier(Modifier);
	// Gathers the effects anew at each call. The checks by index below rely on newer containers
	// coming after older ones: 0 is the start effect, 1 the hit effect, 2 the area attack's.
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
	// The enemies are of a surface the project calls "Flesh".
	UPhysicalMaterial* Flesh = NewObject<UPhysicalMaterial>();
	Flesh->SurfaceType = SurfaceType3;
	UPhysicsSettings* Physics = UPhysicsSettings::Get();
	// The physics settings are one object for the whole process, not part of this test's world, so
	// the surface list is kept to be put back.
	const TArray<FPhysicalSurfaceName> SavedSurfaces = Physics->PhysicalSurfaces;
	Physics->PhysicalSurfaces = {{SurfaceType3, TEXT("Flesh")}};
	for (const float Time : {0.27f, 0.4f})
	{
		TArray<UPrimitiveComponent*> Parts;
		SpawnEnemy(Weapon->GetDamageShapeLocation(FVector::ZeroVector, Time) - Owner)->GetComponents(Parts);
		// The material goes on each primitive part, so the surface found does not depend on which
		// part of the enemy the blade meets.
		for (UPrimitiveComponent* Part : Parts)
		{
			Part->BodyInstance.PhysMaterialOverride = Flesh;
		}
	}
	Weapon->MeleeDamagedActorDelegate.AddDynamic(Recorder, &UMeleeEventRecorder::HeardDamage);
	EXPECT_EQ(Weapon->DoMeleeSweepTrace(0.2f, 0.4f), 2);
	EXPECT_EQ(Recorder->Damages, TArray<float>({10.f, 4.f, 10.f, 4.f})) << "each hit: the attack's damage, then the strong slash";
	Spawned = Effects();
	ASSERT_EQ(Spawned.Num(), 2) << "one hit effect a sweep";
	EXPECT_TRUE(Spawned[1]->IsLaunched());
	const FKZWParticleArgValue* Surface = Spawned[1]->FindParameter(TEXT("surface_type"));
	ASSERT_NE(Surface, nullptr);
	EXPECT_EQ(Surface->Int, int32(SurfaceType3)) << "the hit effect is told the surface it met";
	const FString* Material = Spawned[1]->GetSoundComponent()->FindSwitchState(TEXT("Material"));
	ASSERT_NE(Material, nullptr);
	EXPECT_EQ(*Material, TEXT("Flesh")) << "its sounds switch to the surface's name";
	Physics->PhysicalSurfaces = SavedSurfaces;
	EXPECT_EQ(Weapon->GetMostEventsOfOneHit(), 2) << "the host allows a client's strong slash its extra event";
	// The largest single damage is the attack's 10; the slash's 4 arrives as an event of its own
	// and is not summed into 14.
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
	// Measured before any modifier is added, so the later check compares against the weapon's own
	// multiplier instead of assuming it is 1.
	const float PlainMultiplier = Weapon->CalculateAttackDamageMultiplier(Data);
	// Each call adds one more modifier to those already there. They share a code name and still
	// stack, so the checks below read the sum of all calls so far.
	const auto AddModifier = [this](float CooldownAdditive, float CooldownMultiplier, float Reach, float Damage) {
		UMetaModifierComponent* Modifier = NewObject<UMetaModifierComponent>(Player);
		Modifier->CodeName = TEXT("TestModifier");
		Modifier->RegisterComponent();
		Modifier->CachedOwnerCharacter = Player;
		Modifier->MeleeCooldownAdditive = CooldownAdditive;
		Modifier->MeleeCooldownMultiplier = CooldownMultiplier;
		Modifier->MeleeReachMultiplier = Reach;
		Modifier->MeleeDamageMultiplier = Damage;
		Player->GetMetaModifierConnection()->AddMetaModifier(Modifier);
	};
	AddModifier(0.5f, 2.f, 1.5f, 3.f);
	// A modifier that names no melee values: its reach of 0 counts as absent.
	AddModifier(0.f, 1.f, 0.f, 1.f);
	// Additions come before multiplications: 1 + 0.5 + 0 = 1.5, then x 2 x 1 = 3. The other order
	// would give 2.5.
	EXPECT_FLOAT_EQ(Weapon->GetAdjustedCooldown(), 3.f) << "(1 + 0.5) x 2";
	// Taken literally, the second modifier's 0 would multiply the reach down to nothing.
	EXPECT_FLOAT_EQ(Weapon->GetMeleeReachMultiplier(), 1.5f);
	EXPECT_FLOAT_EQ(Weapon->CalculateAttackDamageMultiplier(Data), 3.f * PlainMultiplier);
	// The sum is now 1 + 0.5 - 10 = -8.5, and x 2 makes it -17, which is held at 0.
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
	// Later counts are taken as differences from this one, so lines already shown do not matter.
	const int32 ShownBefore = GetShownDebugDrawings(World).Lines.Num();
	// This short window ends well before the blade gets to the enemy, which stays unhit for the
	// drawn sweep below.
	EXPECT_EQ(Weapon->DoMeleeSweepTrace(0.2f, 0.25f), 0);
	EXPECT_EQ(GetShownDebugDrawings(World).Lines.Num(), ShownBefore) << "nothing drawn with the switches off";

	Weapon->bDebugDrawMeleeTrace = true;
	Weapon->bDebugDrawMeleeHitLocation = true;
	EXPECT_EQ(Weapon->DoMeleeSweepTrace(0.25f, 0.4f), 1);
	// 0.15 x 60 is 9, and the sweep takes one step more than that, just as 0.2 s gives 13 and not
	// 12. The full count is expected despite the hit, so meeting an enemy does not cut the drawing
	// short.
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
	// At 0.27 the shield lies earlier on the blade's way than its bearer at 0.4. The order
	// matters: the bearer must already be marked through the shield when the blade gets to it.
	AMeleeTestShield* Shield = World->SpawnActor<AMeleeTestShield>(Weapon->GetDamageShapeLocation(FVector::ZeroVector, 0.27f), FRotator::ZeroRotator);
	ASSERT_TRUE(Bearer && Shield);
	Shield->Bearer = Bearer;
	// The blade passes the bearer too in this sweep, but it was marked along with the shield, so
	// it adds no second hit.
	EXPECT_EQ(Weapon->DoMeleeSweepTrace(0.2f, 0.4f), 1) << "the shield only";
	EXPECT_TRUE(Weapon->GetDamagedActors().Contains(Bearer)) << "its bearer counts as hit by this attack";
	// With the link cut, the second sweep meets the bearer as an actor in its own right. The list
	// still holds just the shield and the bearer, so the mark made through the shield outlasts the
	// link.
	Shield->Bearer = nullptr;
	Weapon->DoMeleeSweepTrace(0.2f, 0.4f);
	EXPECT_EQ(Weapon->GetDamagedActors().Num(), 2) << "nothing new: the bearer was already hit";
}

namespace
{
	// The sword's swing of the hit tests: out 300 to the side over the damage window.
	UMeleeAttack* SwingOut(AMeleeWeaponBase& Weapon)
	{
		// Needs a running attack, since the current attack's data is followed without a check.
		UMeleeAttack* Attack = Weapon.GetCurrentAttackData()->Attack;
		// Emptied first, because the same attack object may come back with the points of an
		// earlier swing, as in the loop of cases below.
		Attack->TracePositionCurve.Points.Reset();
		Attack->TracePositionCurve.AddPoint(0.2f, FVector::ZeroVector);
		Attack->TracePositionCurve.AddPoint(0.4f, FVector(0.f, 300.f, 0.f));
		return Attack;
	}
}

TEST_F(FMeleeHitTest, HitAndKillStopsSlowTheOwnerAndTheTargetAsTheAttackSaysForTheirOwnTimes)
{
	Weapon = Arm<AMeleeTestSword>(Player);
	// Without a cooldown, the next case can start its attack right after the last one ended.
	Weapon->CoolDown = 0.f;
	UTimeDilationComponent* OwnerDilation = Player->TimeDilationComponent;
	ASSERT_NE(OwnerDilation, nullptr);
	struct FCase
	{
		const TCHAR* Name;
		bool bKill;
		EHitStopRecipent Recipient;
		float Strength;
		bool bClamp;
		bool bUseTimeDilations;
		// Expected CustomTimeDilation straight after the sweep: 1 minus the strength for whoever
		// is stopped, so 0.001 leaves 0.999, and 1 for whoever is not.
		float OwnerSpeed;
		float TargetSpeed;
		// Frames of 1/60 s after which the stop still holds; four more end it.
		int32 FramesHeld;
	};
	// The frame counts sit on both sides of the stop's end. 0.1 s is 6 frames: held after 4, over
	// after 8. The kill's 0.3 s is 18 frames: held after 16, over after 20, which also tells it
	// from the hit's duration.
	const FCase Cases[] = {
		{TEXT("a hit stops both for the hit's 0.1 s"), false, EHitStopRecipent::Both, 0.5f, false, true, 0.5f, 0.5f, 4},
		{TEXT("a kill stops both for the kill's 0.3 s"), true, EHitStopRecipent::Both, 0.5f, false, true, 0.5f, 0.5f, 16},
		{TEXT("the owner alone, kept above a thousandth"), false, EHitStopRecipent::Instigator, 1.f, false, true, 0.001f, 1.f, 4},
		{TEXT("the target alone at full strength: no speed left"), false, EHitStopRecipent::HitTarget, 1.f, false, true, 1.f, 0.f, 4},
		{TEXT("the target alone, clamped: a thousandth"), false, EHitStopRecipent::HitTarget, 1.f, true, true, 1.f, 0.001f, 4},
		{TEXT("the weakest stop"), false, EHitStopRecipent::Both, 0.001f, false, true, 0.999f, 0.999f, 4},
		{TEXT("strength 0 stops nothing"), false, EHitStopRecipent::Both, 0.f, false, true, 1.f, 1.f, 0},
		{TEXT("time dilations switched off"), false, EHitStopRecipent::Both, 0.5f, false, false, 1.f, 1.f, 0},
	};
	for (const FCase& Case : Cases)
	{
		Player->bIsGrounded = true;
		ASSERT_TRUE(Weapon->RequestMeleeStart(1)) << Case.Name;
		UMeleeAttack* Attack = SwingOut(*Weapon);
		FCorvainDamageDescriptor Damage;
		// Against the 100 health set below, 100 kills with one hit and 1 leaves the enemy alive.
		Damage.Damage = Case.bKill ? 100.f : 1.f;
		Attack->Damages = {Damage};
		Attack->HitStopDuration = 0.1f;
		Attack->KillStopDuration = 0.3f;
		// No time to blend in or out, so the speeds read right after the sweep are already the
		// full ones and the stop ends with its duration.
		Attack->HitStopIn = Attack->HitStopOut = Attack->KillStopIn = Attack->KillStopOut = 0.f;
		Attack->HitStopStrength = Attack->KillStopStrength = Case.Strength;
		Attack->HitStopRecipent = Case.Recipient;
		Weapon->bUseTimeDilations = Case.bUseTimeDilations;
		AEnemyBase* Enemy = SpawnEnemy(Weapon->GetDamageShapeLocation(FVector::ZeroVector, 0.4f) - Owner);
		ASSERT_NE(Enemy, nullptr);
		// Decides between the two full-strength cases on the target: unclamped it stands still at
		// 0, clamped it keeps 0.001.
		Enemy->bClampMeleeHitTimeDilation = Case.bClamp;
		Enemy->GetHealthComponent()->ResetMaxHealth(100.f);

		ASSERT_EQ(Weapon->DoMeleeSweepTrace(0.2f, 0.4f), 1) << Case.Name;
		EXPECT_EQ(Enemy->GetHealthComponent()->IsAlive(), !Case.bKill) << Case.Name;
		// Read before any Step, so the sweep itself must have applied the stop.
		EXPECT_NEAR(Player->CustomTimeDilation, Case.OwnerSpeed, 1e-5f) << Case.Name;
		EXPECT_NEAR(Enemy->CustomTimeDilation, Case.TargetSpeed, 1e-5f) << Case.Name;
		if (Case.FramesHeld > 0)
		{
			Step(Case.FramesHeld);
			// Either one is enough, as some cases stop only the owner or only the target.
			EXPECT_TRUE(Player->CustomTimeDilation < 1.f || Enemy->CustomTimeDilation < 1.f) << Case.Name << ": still held";
			Step(4);
		}
		// Cases with no frames to hold come here without a step, so for them this confirms that no
		// stop ever began.
		EXPECT_FLOAT_EQ(Player->CustomTimeDilation, 1.f) << Case.Name << ": over";
		EXPECT_FLOAT_EQ(Enemy->CustomTimeDilation, 1.f) << Case.Name << ": over";
		// A speed of 1 is not enough: the finished entry must also have left the component.
		EXPECT_EQ(OwnerDilation->GetNumTimeDilations(), 0) << Case.Name;
		// Enemy and attack are both cleared away, so the next case sweeps one fresh enemy and its
		// start is not refused by an attack still running.
		Enemy->Destroy();
		Weapon->EndMelee(-1.f, true);
		Step();
	}
}

TEST_F(FMeleeHitTest, AFastComboPopsTheStopsItsHitsPushedAndStopsOutliveTheirWeapon)
{
	const bool SavedFastCombo = WeaponTweakables::MeleeAllowFastComboAfterHit.Get();
	WeaponTweakables::MeleeAllowFastComboAfterHit.GetMutable() = true;
	WeaponTweakables::MeleeDisableCombos.GetMutable() = false;
	Weapon = Arm<AMeleeTestSword>(Player);
	Weapon->MaxComboLength = 3;
	Player->bIsGrounded = true;
	ASSERT_TRUE(Weapon->RequestMeleeStart(1));
	UMeleeAttack* Attack = SwingOut(*Weapon);
	// Stops that would hold for ten seconds: only a pop ends them early.
	Attack->HitStopDuration = 10.f;
	AEnemyBase* Enemy = SpawnEnemy(Weapon->GetDamageShapeLocation(FVector::ZeroVector, 0.4f) - Owner);
	ASSERT_NE(Enemy, nullptr);
	UTimeDilationComponent* EnemyDilation = Enemy->FindComponentByClass<UTimeDilationComponent>();
	ASSERT_NE(EnemyDilation, nullptr);

	ASSERT_EQ(Weapon->DoMeleeSweepTrace(0.2f, 0.4f), 1);
	ASSERT_LT(Player->CustomTimeDilation, 0.1f);
	ASSERT_LT(Enemy->CustomTimeDilation, 0.1f);
	// Someone else's dilation on the owner, under the same id as the enemy's stop.
	FTransientTimeDilation Other;
	// Only the hold time is set, and the defaults do not slow the owner: its speed is expected
	// back at 1 below while this entry is still there.
	Other.HoldTime = 10.f;
	const int32 Foreign = Player->TimeDilationComponent->PushTimeDilation(Other);
	Weapon->OnComboButtonPressed();
	// Waits for the second attack for at most 30 frames, half a second. The stops hold for ten, so
	// full speed afterwards can only come from a pop.
	for (int32 Frame = 0; Frame < 30 && Weapon->CurrentAttackIndex == 0; ++Frame)
	{
		Step();
	}
	EXPECT_EQ(Weapon->CurrentAttackIndex, 1) << "the hit opened the window early for the queued press";
	EXPECT_FLOAT_EQ(Player->CustomTimeDilation, 1.f) << "the next attack starts at full speed";
	EXPECT_FLOAT_EQ(Enemy->CustomTimeDilation, 1.f);
	EXPECT_EQ(EnemyDilation->GetNumTimeDilations(), 0);
	// Ids are counted per component, so the same number can mean different entries on owner and
	// enemy. A weapon that popped the enemy's id on the owner would remove this one.
	EXPECT_TRUE(Player->TimeDilationComponent->HasTimeDilation(Foreign)) << "only the weapon's own stops are popped";
	// Taken off by hand, or its ten seconds would spoil the count of 0 at the end of the next
	// part.
	Player->TimeDilationComponent->PopTimeDilation(Foreign);

	// A stop of the second attack, then the weapon goes away: the stop runs out by itself.
	Attack = SwingOut(*Weapon);
	Attack->HitStopDuration = 0.1f;
	// Enemies pass one another: a new one stands where the last stood, which would share its hits.
	Enemy->Destroy();
	Enemy = SpawnEnemy(Weapon->GetDamageShapeLocation(FVector::ZeroVector, 0.4f) - Owner);
	ASSERT_NE(Enemy, nullptr);
	ASSERT_EQ(Weapon->DoMeleeSweepTrace(0.2f, 0.4f), 1);
	ASSERT_LT(Player->CustomTimeDilation, 1.f);
	Weapon->Destroy();
	// 15 frames are 0.25 s, well past the stop's 0.1 s. With the weapon destroyed, only the
	// time-dilation components are left to end it.
	Step(15);
	EXPECT_FLOAT_EQ(Player->CustomTimeDilation, 1.f);
	EXPECT_FLOAT_EQ(Enemy->CustomTimeDilation, 1.f);
	EXPECT_EQ(Player->TimeDilationComponent->GetNumTimeDilations(), 0);

	// A weapon dropped in a stop takes its name away: the owner is at full speed at once.
	Enemy->Destroy();
	Weapon = Arm<AMeleeTestSword>(Player);
	ASSERT_TRUE(Weapon->RequestMeleeStart(1));
	SwingOut(*Weapon)->HitStopDuration = 10.f;
	ASSERT_NE(SpawnEnemy(Weapon->GetDamageShapeLocation(FVector::ZeroVector, 0.4f) - Owner), nullptr);
	ASSERT_EQ(Weapon->DoMeleeSweepTrace(0.2f, 0.4f), 1);
	ASSERT_LT(Player->CustomTimeDilation, 1.f);
	// No Step follows before the check, so the drop itself must lift the ten-second stop.
	Weapon->OnDropped();
	EXPECT_FLOAT_EQ(Player->CustomTimeDilation, 1.f);
	WeaponTweakables::MeleeAllowFastComboAfterHit.GetMutable() = SavedFastCombo;
}

TEST_F(FMeleeHitTest, AHitThatStopsTimeSpawnsTheHitPauseEffectAndAReactingActorIsStoppedToo)
{
	Weapon = Arm<AMeleeTestSword>(Player);
	Weapon->HitPauseHitEffect = AEffectContainer::StaticClass();
	Player->bIsGrounded = true;
	ASSERT_TRUE(Weapon->RequestMeleeStart(1));
	SwingOut(*Weapon);
	// Counts the effects in the world and, on the way, checks that each one found was launched.
	const auto CountEffects = [this] {
		int32 Count = 0;
		for (TActorIterator<AEffectContainer> It(World); It; ++It)
		{
			EXPECT_TRUE(It->IsLaunched());
			++Count;
		}
		return Count;
	};
	const FVector Spot = Weapon->GetDamageShapeLocation(FVector::ZeroVector, 0.4f);
	AMeleeTestShield* Plain = World->SpawnActor<AMeleeTestShield>(Spot, FRotator::ZeroRotator);
	ASSERT_NE(Plain, nullptr);
	// The hit itself counts, which shows that the missing effect and the unchanged speed come from
	// the kind of target and not from a miss.
	ASSERT_EQ(Weapon->DoMeleeSweepTrace(0.2f, 0.4f), 1);
	EXPECT_EQ(CountEffects(), 0) << "a thing that is neither an enemy nor reacts stops nothing";
	EXPECT_FLOAT_EQ(Player->CustomTimeDilation, 1.f);
	// Cleared from the spot before the next target is put there. The attack is still the same one,
	// but the new actor is not on its list and can be hit.
	Plain->Destroy();

	AMeleeTestReactingTarget* Reacting = World->SpawnActor<AMeleeTestReactingTarget>(Spot, FRotator::ZeroRotator);
	ASSERT_NE(Reacting, nullptr);
	ASSERT_EQ(Weapon->DoMeleeSweepTrace(0.2f, 0.4f), 1);
	EXPECT_EQ(CountEffects(), 1) << "the hit-pause effect where the stop's hit landed";
	EXPECT_LT(Player->CustomTimeDilation, 1.f);
	EXPECT_LT(Reacting->CustomTimeDilation, 1.f) << "its own time-dilation component takes the stop";
}
