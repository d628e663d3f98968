/*
 * Drives enemies in a test world and checks how their state follows from ticks, settings assets,
 * replicated values, console variables, the player's bullets and the player's aim. Tests spawn an
 * enemy through the shared fixture, change its inputs, then advance it alone with FullTick or
 * EssentialTick, or advance the whole world with Step where real bullets must move. Several tests
 * set GFrameNumber by hand, because timed tick requests and the mesh collision answer depend on
 * the frame number. Tweakables and console variables outlive a single world, so the fixture
 * restores them after each test.
 */
#include "Hitbox/HitboxManagerTestAccess.h"
#include "EnemyWorldTest.h"

#include "CommandScriptManager.h"
#include "Components/CapsuleComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "Game/Bullets/BulletManager.h"
#include "Game/Bullets/SpawnerBulletInstance.h"
#include "Game/Components/AdrenalineComponent.h"
#include "Game/Components/DamageMultiplierManagerComponent.h"
#include "Game/Components/HitboxManagerComponent.h"
#include "Game/Components/EnemySoftCollisionComponent.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Enemies/DataAsset_EliteEnemyBase.h"
#include "Game/Enemies/EnemyConsoleVariables.h"
#include "Game/Enemies/EnemyControllerBase.h"
#include "Game/Enemies/EnemyManager.h"
#include "Game/Enemies/EnemyTweakables.h"
#include "Game/Player/PlayerCharacter.h"
#include "KZWParticleComponent.h"
#include "Math/NumericLimits.h"
#include "ZRNTweakableRegistry.h"

#include <string>

namespace
{
	// Adds the clean-up of process-wide settings to the shared enemy world. Without it, a
	// collision override left on by one test would decide the results of the next.
	class FEnemyActorTest : public FEnemyWorldTest
	{
	protected:
		virtual void TearDown() override
		{
			FZRNTweakableRegistry::Get().ResetAllToDefaults();
			for (const TCHAR* Name : {TEXT("Corvain.Enemies.SkeletalMeshCollisions.AlwaysEnable"), TEXT("Corvain.Enemies.SkeletalMeshCollisions.NeverEnable")})
			{
				// A console variable ignores a write of lower priority than its last one, so the
				// reset uses the same console priority as the tests that set it.
				IConsoleManager::Get().FindConsoleVariable(Name)->Set(TEXT("0"), ECVF_SetByConsole);
			}
			FEnemyWorldTest::TearDown();
		}

		// The full tick of the enemy alone, as the tick manager runs it.
		void FullTick(AEnemyBase* Enemy, float Seconds = DeltaSeconds) { Enemy->Tick(Seconds); }
	};
}

// The "_TT" is dropped only where it stands right before the closing "_C", in either case of
// letters. A name containing "crystal", also in any case, keeps it, and a "TT" in the middle, as
// in BP_TT_Grunt_C, is left alone.
TEST(EnemyNames, TowerVariantsPersistAsTheirBaseEnemyExceptCrystals)
{
	const TPair<const TCHAR*, const TCHAR*> Cases[] = {
		{TEXT("BP_Grunt_TT_C"), TEXT("BP_Grunt_C")},
		{TEXT("BP_Grunt_tt_c"), TEXT("BP_Grunt_C")},
		{TEXT("BP_CrystalGrunt_TT_C"), TEXT("BP_CrystalGrunt_TT_C")},
		{TEXT("BP_bigcrystal_TT_C"), TEXT("BP_bigcrystal_TT_C")},
		{TEXT("BP_Grunt_C"), TEXT("BP_Grunt_C")},
		{TEXT("BP_TT_Grunt_C"), TEXT("BP_TT_Grunt_C")},
	};
	for (const TPair<const TCHAR*, const TCHAR*>& Case : Cases)
	{
		EXPECT_EQ(AEnemyBase::MakePersistentName(Case.Key), FName(Case.Value)) << Case.Key;
	}
}

TEST_F(FEnemyActorTest, ConstructionNamesTheSubobjectsAndBringsTheEnemyMovement)
{
	AEnemyTestEnemy* Enemy = SpawnEnemy();
	// The search takes the enemy as outer, so this pins both the name of a subobject and its
	// owner. Renaming one in the constructor makes its lookup return null.
	for (const TCHAR* Name : {TEXT("LockOnTarget"), TEXT("DespawnableActor"), TEXT("WeaponManagerComponent"), TEXT("KZW_HitReactionMeshEmitter"),
			 TEXT("MinimapObject"), TEXT("Pingable"), TEXT("LootComponent"), TEXT("SpawnVisual"), TEXT("DamageTargetListener"),
			 TEXT("DamageMultiplierManagerComponent"), TEXT("VegetationDisplacer"), TEXT("Sounds"), TEXT("ThreatComponent"),
			 TEXT("PredatorVisionKZWParticleComponent"), TEXT("SoftCollisionComponent")})
	{
		EXPECT_NE(FindObject<UObject>(Enemy, Name), nullptr) << Name;
	}
	EXPECT_NE(Enemy->GetFlyingMovementComponent(), nullptr);
	EXPECT_TRUE(Enemy->GetSoftCollisionComponent()->IsA<UEnemySoftCollisionComponent>());
	EXPECT_NE(Enemy->GetEnemyController(), nullptr) << "spawned enemies are possessed by the enemy controller";
	EXPECT_TRUE(Enemy->IsAddedToEnemyManager());
	EXPECT_EQ(Enemy->GetPersistentType(), EPersistentThingType::Enemy);
	EXPECT_FALSE(Enemy->GetDisplayName().IsEmpty()) << "a class without a display name gets its class name";
}

TEST_F(FEnemyActorTest, ClassificationAndEnemyCountingTable)
{
	AEnemyTestEnemy* Plain = SpawnEnemy();
	AEnemyTestEnemy* Heavy = SpawnEnemy(FVector::ZeroVector, [](AEnemyTestEnemy* New) { New->Tags.Add(TEXT("EnemyHealthHeavy")); });
	AEnemyTestEnemy* Light = SpawnEnemy(FVector::ZeroVector, [](AEnemyTestEnemy* New) { New->Tags.Add(TEXT("EnemyHealthLight")); });
	AEnemyTestEnemy* Elite = SpawnEnemy(FVector::ZeroVector, [](AEnemyTestEnemy* New) { New->SetElite(true); });
	// Elite and boss at once, to fix the precedence: the table below expects Boss, while the elite
	// flag on an ordinary enemy gives Elite.
	AEnemyTestEnemy* EliteBoss = SpawnEnemy(FVector::ZeroVector, [](AEnemyTestEnemy* New) { New->SetElite(true); }, AEnemyTestBoss::StaticClass());
	// An actor of no enemy class counts as an enemy through its tag, and its health tag then sorts
	// it like a real one. The untagged actor below and a null pointer both fall back to Medium and
	// are not counted.
	AActor* TaggedActor = World->SpawnActor<AActor>();
	TaggedActor->Tags.Add(TEXT("TreatAsEnemy"));
	TaggedActor->Tags.Add(TEXT("EnemyHealthHeavy"));
	AActor* PlainActor = World->SpawnActor<AActor>();

	const struct
	{
		const AActor* Actor;
		EEnemyClassification Classification;
		bool bCountedAsEnemy;
	} Cases[] = {
		{nullptr, EEnemyClassification::Medium, false},
		{Plain, EEnemyClassification::Medium, true},
		{Heavy, EEnemyClassification::Large, true},
		{Light, EEnemyClassification::Small, true},
		{Elite, EEnemyClassification::Elite, true},
		{EliteBoss, EEnemyClassification::Boss, true},
		{TaggedActor, EEnemyClassification::Large, true},
		{PlainActor, EEnemyClassification::Medium, false},
	};
	for (int32 Index = 0; Index < static_cast<int32>(UE_ARRAY_COUNT(Cases)); ++Index)
	{
		EXPECT_EQ(AEnemyBase::GetEnemyClassification(Cases[Index].Actor), Cases[Index].Classification) << Index;
		EXPECT_EQ(AEnemyBase::IsCountedAsEnemy(Cases[Index].Actor), Cases[Index].bCountedAsEnemy) << Index;
	}
	EXPECT_EQ(EliteBoss->GetPersistentType(), EPersistentThingType::EnemyBoss);
}

TEST_F(FEnemyActorTest, GuaranteedTickRequestsHoldUpToEightAndTimedOnesExpireAfterTheirLastFrame)
{
	AEnemyTestEnemy* Enemy = SpawnEnemy();
	// A request for zero frames leaves no entry behind.
	Enemy->RequestGuaranteedTickForFrames(0);
	EXPECT_FALSE(Enemy->IsGuaranteedTickRequested());

	GFrameNumber = 100;
	// Three frames asked for at frame 100 cover 101, 102 and 103. The request still holds after
	// the tick of 103, its last frame, and is gone after the tick of 104.
	Enemy->RequestGuaranteedTickForFrames(3);
	Enemy->EndGuaranteedTickRequest();
	EXPECT_EQ(Enemy->GetNumGuaranteedTickRequests(), 1) << "only open-ended requests are ended";
	for (const uint32 Frame : {101u, 102u, 103u})
	{
		GFrameNumber = Frame;
		FullTick(Enemy);
		EXPECT_TRUE(Enemy->IsGuaranteedTickRequested()) << Frame;
	}
	GFrameNumber = 104;
	FullTick(Enemy);
	EXPECT_FALSE(Enemy->IsGuaranteedTickRequested());

	for (int32 Request = 0; Request < 9; ++Request)
	{
		// Even indices are open-ended and odd ones timed, so the first eight requests fill the
		// slots with four of each. Index 8 finds no room. Ending one open-ended request then
		// leaves 8 - 1 = 7.
		Request % 2 == 0 ? Enemy->RequestGuaranteedTick() : Enemy->RequestGuaranteedTickForFrames(50);
	}
	EXPECT_EQ(Enemy->GetNumGuaranteedTickRequests(), AEnemyBase::MaxGuaranteedTickRequests) << "a ninth request is ignored";
	Enemy->EndGuaranteedTickRequest();
	EXPECT_EQ(Enemy->GetNumGuaranteedTickRequests(), 7);
}

TEST_F(FEnemyActorTest, APreparationWarnsNearItsEndAndOpensTheDodgeWindow)
{
	AEnemyTestEnemy* Enemy = SpawnEnemy();
	// A duration of 1 s; the negative last argument means no override, so the default dodge window
	// length applies.
	Enemy->MulticastSetAttackPhase_Implementation(EAttackPhase::EAP_Preparing, 1.f, -1.f);
	float WarnedAt = -1.f;
	float DodgeAt = -1.f;
	float DodgeEventAt = -1.f;
	// The ticks must carry the phase to its full duration, because the progress is expected to be
	// exactly 1 after the loop.
	for (int32 Frame = 0; Frame < 70; ++Frame)
	{
		FullTick(Enemy);
		const float Time = Enemy->GetTimeInAttackPhase();
		// These three keep the first time their condition held. A negative value means not seen
		// yet; once a time is stored, later frames leave it as it is.
		WarnedAt = WarnedAt < 0.f && Enemy->GetDamageFlashPhase() > 0.f ? Time : WarnedAt;
		DodgeAt = DodgeAt < 0.f && Enemy->IsInDodgeWindow() ? Time : DodgeAt;
		DodgeEventAt = DodgeEventAt < 0.f && Enemy->GetDodgeEventTypeForAttackPhase() == EEnemyTargetDodgeEventType::Dodge ? Time : DodgeEventAt;
	}
	EXPECT_GT(WarnedAt, 0.85f);
	// A threshold is noticed on the first tick past it, so the time seen may be late by up to one
	// tick, plus a little for rounding. With a 1 s phase the warning comes 0.15 s before the end
	// and the dodge window opens 0.45 s before it.
	EXPECT_LT(WarnedAt, 0.85f + DeltaSeconds + 1e-4f);
	EXPECT_GT(DodgeAt, 0.55f);
	EXPECT_LT(DodgeAt, 0.55f + DeltaSeconds + 1e-4f);
	EXPECT_NEAR(DodgeEventAt, DodgeAt, 1e-4f);
	EXPECT_FLOAT_EQ(Enemy->GetProgressInAttackPhase(), 1.f);

	// Setting the phase again restarts the time and re-arms the warning.
	Enemy->MulticastSetAttackPhase_Implementation(EAttackPhase::EAP_Preparing, 0.2f, -1.f);
	EXPECT_EQ(Enemy->GetTimeInAttackPhase(), 0.f);
	// Runs a white flash out completely first. The flash phase is negative afterwards, so the full
	// red flash checked below must have been started by the new phase.
	Enemy->StartDamageFlash(FColor::White);
	Enemy->UpdateDamageFlash(1.f);
	Enemy->UpdateDamageFlash(1.f);
	ASSERT_LT(Enemy->GetDamageFlashPhase(), 0.f);
	// The warning of a 0.2 s phase is due at 0.2 - 0.15 = 0.05 s, which this one tick passes. The
	// phase is still exactly 1 because the flash has not yet faded.
	FullTick(Enemy, 0.1f);
	EXPECT_EQ(Enemy->GetDamageFlashPhase(), 1.f) << "the warning of the new phase";
	EXPECT_EQ(Enemy->GetDamageFlashColor(), FColor::Red);

	// No duration: no warning, no progress, no dodge.
	Enemy->MulticastSetAttackPhase_Implementation(EAttackPhase::EAP_Preparing, -1.f, -1.f);
	// Lets the red flash from the previous step run out, so that a positive phase after the loop
	// could only be a new warning.
	Enemy->UpdateDamageFlash(1.f);
	Enemy->UpdateDamageFlash(1.f);
	for (int32 Frame = 0; Frame < 30; ++Frame)
	{
		FullTick(Enemy);
	}
	EXPECT_LT(Enemy->GetDamageFlashPhase(), 0.f);
	EXPECT_EQ(Enemy->GetProgressInAttackPhase(), 0.f);
	EXPECT_EQ(Enemy->GetDodgeEventTypeForAttackPhase(), EEnemyTargetDodgeEventType::None);

	// Straight into the attack: the flash comes with it, and any attack is dodgeable.
	Enemy->MulticastSetAttackPhase_Implementation(EAttackPhase::EAP_NotAttacking, -1.f, -1.f);
	Enemy->MulticastSetAttackPhase_Implementation(EAttackPhase::EAP_Attacking, 0.5f, -1.f);
	EXPECT_EQ(Enemy->GetDamageFlashPhase(), 1.f);
	EXPECT_TRUE(Enemy->IsInDodgeWindow());
	EXPECT_TRUE(Enemy->GetWantsToFire());
	EXPECT_EQ(Enemy->GetDodgeEventTypeForAttackPhase(), EEnemyTargetDodgeEventType::Dodge);
}

TEST_F(FEnemyActorTest, AHostsBadPhaseOrStatusIsRefusedOnArrival)
{
	AEnemyTestEnemy* Enemy = SpawnEnemy();
	// Calls the receiving body directly, with an enum value out of range, a NaN and an infinity.
	// The phase falls back to not attacking and both times to -1, the value for none, so the
	// progress after a tick is 0 and not NaN.
	Enemy->MulticastSetAttackPhase_Implementation(static_cast<EAttackPhase>(7), std::numeric_limits<float>::quiet_NaN(),
		std::numeric_limits<float>::infinity());
	EXPECT_EQ(Enemy->GetAttackPhase(), EAttackPhase::EAP_NotAttacking);
	EXPECT_EQ(Enemy->GetAttackPhaseData().Duration, -1.f);
	EXPECT_EQ(Enemy->GetAttackPhaseData().DodgeWindowLengthOverride, -1.f);
	FullTick(Enemy);
	EXPECT_EQ(Enemy->GetProgressInAttackPhase(), 0.f);

	// A reference to the enemy's own status: the handler corrects it in place, and the checks
	// below read the corrected values through it.
	FCurrentEnemyStatus& Status = Enemy->GetCurrentEnemyStatus();
	Status.AggressionState = 200;
	for (int32 Index = 0; Index < 7; ++Index)
	{
		FSourceRotationPair& Pair = Status.RequestedRotations.AddDefaulted_GetRef();
		// The seven sources come out as 0, 1, 9, 3, 0, 1, 2. Dropping the unknown 9 and the
		// repeated 0 and 1 leaves four entries, one for each valid source.
		Pair.Source = static_cast<EEnemyRotationSource>(Index == 2 ? 9 : Index % 4);
	}
	Enemy->OnRep_CurrentEnemyStatus();
	EXPECT_EQ(Status.AggressionState, 1);
	EXPECT_EQ(Status.RequestedRotations.Num(), 4) << "one per source at most; the unknown source is dropped";
	for (const FSourceRotationPair& Pair : Status.RequestedRotations)
	{
		EXPECT_LT(Pair.Source, EEnemyRotationSource::ERS_MAX);
	}
}

TEST_F(FEnemyActorTest, TheDamageFlashFallsOverItsTimeAndWritesZeroOnce)
{
	AEnemyTestEnemy* Enemy = SpawnEnemy();
	EXPECT_TRUE(Enemy->GetMaterialInstances().IsEmpty()) << "no mesh materials, no instances";
	Enemy->StartDamageFlash(FColor::White);
	// A step of 0.05 s takes 0.25 off, so a full flash lasts 0.2 s. The fourth step ends it, and
	// the phase then goes to -1, the mark for no flash, instead of resting at 0. The fifth step
	// shows that it stays there.
	const float Expected[] = {0.75f, 0.5f, 0.25f, -1.f, -1.f};
	for (const float Phase : Expected)
	{
		Enemy->UpdateDamageFlash(0.05f);
		EXPECT_NEAR(Enemy->GetDamageFlashPhase(), Phase, 1e-5f);
	}
	Enemy->StartDamageFlash(FColor::White);
	Enemy->UpdateDamageFlash(0.1f);
	// Comes while the white flash is at about half strength, so both the phase and the colour have
	// to be replaced.
	Enemy->StartDamageFlash(FColor::Blue);
	EXPECT_EQ(Enemy->GetDamageFlashPhase(), 1.f) << "a new flash restarts at full strength";
	EXPECT_EQ(Enemy->GetDamageFlashColor(), FColor::Blue);
}

TEST_F(FEnemyActorTest, TheSettingsAssetIsAppliedOnceEvenWhenThePossessionComesLater)
{
	// This test asset counts how often its general part and its weapon part are applied.
	UEnemyTestSettingsAsset* Settings = NewObject<UEnemyTestSettingsAsset>();
	AEnemyTestEnemy* Possessed = SpawnEnemy(FVector::ZeroVector, [Settings](AEnemyTestEnemy* New) { New->SetSettingsDataAsset(Settings); });
	EXPECT_EQ(Settings->Applied, 1);
	EXPECT_EQ(Settings->WeaponDataApplied, 1) << "the controller was there: the weapon part ran at once";

	UEnemyTestSettingsAsset* Deferred = NewObject<UEnemyTestSettingsAsset>();
	AEnemyTestEnemy* Enemy = SpawnEnemy(FVector::ZeroVector, [Deferred](AEnemyTestEnemy* New) {
		New->SetSettingsDataAsset(Deferred);
		// With no controller class the enemy spawns unpossessed. The general part of the asset
		// runs all the same, while the weapon part waits for a controller.
		New->AIControllerClass = nullptr;
	});
	EXPECT_EQ(Deferred->Applied, 1);
	EXPECT_EQ(Deferred->WeaponDataApplied, 0);
	AEnemyControllerBase* Controller = World->SpawnActor<AEnemyControllerBase>();
	Controller->Possess(Enemy);
	EXPECT_EQ(Deferred->Applied, 1) << "applying it again would double what it adds";
	EXPECT_EQ(Deferred->WeaponDataApplied, 1);
	// The pending weapon part is used up by the first possession. Letting go and possessing again
	// must not apply it a second time.
	Controller->UnPossess();
	Controller->Possess(Enemy);
	EXPECT_EQ(Deferred->WeaponDataApplied, 1);
	EXPECT_EQ(Possessed->GetSettingsDataAsset(), Settings);
}

TEST_F(FEnemyActorTest, TheSettingsAssetGivesHealthAttacksMultipliersAndColoursAndTheEliteBuildsOnThem)
{
	UDataAsset_EnemyBase* Settings = NewObject<UDataAsset_EnemyBase>();
	Settings->HealthSettings.MaxHealth = 45.f;
	Settings->HealthSettings.bCanBeStunned = false;
	FHitboxAttack Swing;
	Swing.AttackName = TEXT("Swing");
	Settings->AttackSettings.HitboxAttacks = {Swing};
	FLocalDamageMultiplier Head;
	Head.ShapeComponentName = TEXT("Head");
	Head.DamageMultiplierValue = 2.f;
	Settings->LocalDamageMultiplierSettings.LocalDamageMultipliers = {Head};
	FParticleColorOverride Red;
	Red.bUseOverride = true;
	Red.Color = FColor::Red;
	Settings->ParticleColorSettings.Colors.Add(EEnemyParticleColorType::Death, Red);
	UDataAsset_EliteEnemyBase* Elite = NewObject<UDataAsset_EliteEnemyBase>();
	// Expected result for the elite: 45 from the settings asset plus 5 from here makes 50. The
	// asset's value has to be in place before the extra is added, or it would overwrite the sum.
	Elite->ExtraHealths = {{EBiome::AlienForest, 5.f}};
	// Permission to stagger does not switch stunning on: the asset says it cannot be stunned, and
	// the elite must still follow that.
	Elite->bAllowStagger = true;

	AEnemyTestEnemy* Normal = SpawnEnemy(FVector::ZeroVector, [Settings](AEnemyTestEnemy* New) { New->SetSettingsDataAsset(Settings); });
	AEnemyTestEnemy* Boosted = SpawnEnemy(FVector(0.f, 300.f, 0.f), [Settings, Elite](AEnemyTestEnemy* New) {
		New->SetSettingsDataAsset(Settings);
		New->EliteDataAsset = Elite;
		New->SetElite(true);
	});
	UHealthComponent* Health = Normal->GetHealthComponent();
	EXPECT_FLOAT_EQ(Health->GetMaxHealth(), 45.f);
	EXPECT_FLOAT_EQ(Health->GetHealth(), 45.f);
	EXPECT_FALSE(Health->CanBeStunned());
	EXPECT_NE(FHitboxManagerTestAccess::FindAttack(*Normal->GetHitboxManagerComponent(), TEXT("Swing")), nullptr) << "the asset's attack, looked up by name";
	ASSERT_EQ(Normal->GetDamageMultiplierManagerComponent()->GetLocalDamageMultipliers().Num(), 1);
	EXPECT_EQ(Normal->GetDamageMultiplierManagerComponent()->GetLocalDamageMultipliers()[0].DamageMultiplierValue, 2.f);
	FColor Colour;
	EXPECT_TRUE(Normal->TryGetParticleColorOverride(EEnemyParticleColorType::Death, Colour, NAME_None));
	EXPECT_EQ(Colour, FColor::Red);
	EXPECT_FLOAT_EQ(Boosted->GetHealthComponent()->GetMaxHealth(), 50.f) << "the elite's extra health lands on the asset's";
	EXPECT_FALSE(Boosted->GetHealthComponent()->CanBeStunned()) << "an elite allowed to stagger keeps the asset's rule";

	// The health component takes its settings once; the rest is replaced on every application.
	Settings->HealthSettings.MaxHealth = 90.f;
	Settings->AttackSettings.HitboxAttacks.Reset();
	// The two emptied lists act differently on the next application. An empty attack list clears
	// the enemy's attacks, while an empty multiplier list is passed over and the Head entry stays.
	Settings->LocalDamageMultiplierSettings.LocalDamageMultipliers.Reset();
	Settings->ApplyToEnemy(Normal, Normal->GetEnemyController());
	EXPECT_FLOAT_EQ(Health->GetMaxHealth(), 45.f);
	EXPECT_TRUE(Normal->GetHitboxManagerComponent()->GetAttacks().IsEmpty());
	EXPECT_EQ(Normal->GetDamageMultiplierManagerComponent()->GetLocalDamageMultipliers().Num(), 1) << "an empty list keeps the enemy's own";
}

TEST_F(FEnemyActorTest, SkeletalMeshCollisionStaysOnlyWhereAPlayerAttackCanReachIt)
{
	AEnemyTestEnemy* Enemy = SpawnEnemy(FVector(0.f, 0.f, 500.f));
	AEnemyTestEnemy* Boss = SpawnEnemy(FVector(0.f, 2000.f, 500.f), nullptr, AEnemyTestBoss::StaticClass());
	AEnemyTestBulletManager* Bullets = World->SpawnActor<AEnemyTestBulletManager>();
	IConsoleVariable* Always = IConsoleManager::Get().FindConsoleVariable(TEXT("Corvain.Enemies.SkeletalMeshCollisions.AlwaysEnable"));
	IConsoleVariable* Never = IConsoleManager::Get().FindConsoleVariable(TEXT("Corvain.Enemies.SkeletalMeshCollisions.NeverEnable"));
	// The rows fix an order of precedence: either "always" switch beats "never", "never" beats a
	// bullet in reach, and with no switch set the bullet decides.
	const struct
	{
		const char* Name;
		bool bTweakableAlways;
		bool bAlways;
		bool bNever;
		bool bBulletNear;
		bool bOptimisedAway;
	} Cases[] = {
		{"nothing near", false, false, false, false, true},
		{"a player bullet near", false, false, false, true, false},
		{"never", false, false, true, true, true},
		{"always", false, true, false, false, false},
		{"always and never", false, true, true, false, false},
		{"always tweakable and never", true, false, true, false, false},
	};
	for (const auto& Case : Cases)
	{
		EnemyTweakables::AlwaysEnableSkeletalMeshCollisions.GetMutable() = Case.bTweakableAlways;
		Always->Set(Case.bAlways ? TEXT("1") : TEXT("0"), ECVF_SetByConsole);
		Never->Set(Case.bNever ? TEXT("1") : TEXT("0"), ECVF_SetByConsole);
		// The capsule's half height plus 200 is the reach: a bullet 250 units away counts.
		Bullets->SetPlayerBulletPositions(Case.bBulletNear ? TArray<FVector>{Enemy->GetActorLocation() + FVector(250.f, 0.f, 0.f)} : TArray<FVector>());
		// The answer is kept for the length of a frame. Without a new frame number each row would
		// get the answer of the row before it.
		++GFrameNumber;
		// The tick carries the answer over to the mesh, so the collision state can be compared
		// with it right after.
		Enemy->EssentialTick(DeltaSeconds);
		EXPECT_EQ(Enemy->ShouldSkeletalMeshPhysicsBeOptimisedAway(), Case.bOptimisedAway) << Case.Name;
		EXPECT_EQ(Enemy->GetMesh()->IsCollisionEnabled(), !Case.bOptimisedAway) << Case.Name;
		// Rows with "never" set pass here whatever the boss answers; in the others the boss must
		// keep its collision even with no bullet near.
		EXPECT_FALSE(Boss->ShouldSkeletalMeshPhysicsBeOptimisedAway() && !Case.bNever) << Case.Name << ": bosses keep theirs";
	}
	// Asked twice in a frame, the first answer stands.
	Never->Set(TEXT("0"), ECVF_SetByConsole);
	// The last row left the tweakable on, so all three switches are cleared. With no bullet listed
	// either, the first answer is "optimised away", and turning "always" on would change it if it
	// were worked out again.
	Always->Set(TEXT("0"), ECVF_SetByConsole);
	EnemyTweakables::AlwaysEnableSkeletalMeshCollisions.GetMutable() = false;
	++GFrameNumber;
	const bool bFirst = Enemy->ShouldSkeletalMeshPhysicsBeOptimisedAway();
	Always->Set(TEXT("1"), ECVF_SetByConsole);
	EXPECT_EQ(Enemy->ShouldSkeletalMeshPhysicsBeOptimisedAway(), bFirst);
	Enemy->SetMeshCollisionSuppressed(true);
	Enemy->EssentialTick(DeltaSeconds);
	EXPECT_FALSE(Enemy->GetMesh()->IsCollisionEnabled()) << "a suppressed mesh stays off";
}

TEST_F(FEnemyActorTest, CountersOfTheFullTickHideTheMeshAndEndTheWolfpackState)
{
	AEnemyTestEnemy* Enemy = SpawnEnemy();
	// A counter already at 0 hides the mesh on the next full tick.
	Enemy->SetMeshHideFrameCounter(0);
	// Two ticks of 0.25 s use up 0.5 s exactly, as these values have no rounding error in binary.
	// The state therefore survives the second tick and ends with the short third one.
	Enemy->SetWolfpackState(EEnemyWolfpackState::Circling, 0.5f);
	FullTick(Enemy, 0.25f);
	EXPECT_FALSE(Enemy->GetMesh()->IsVisible());
	EXPECT_EQ(Enemy->GetWolfpackState(), EEnemyWolfpackState::Circling);
	FullTick(Enemy, 0.25f);
	EXPECT_EQ(Enemy->GetWolfpackState(), EEnemyWolfpackState::Circling) << "exactly 0 left is not below 0";
	FullTick(Enemy, 0.01f);
	EXPECT_EQ(Enemy->GetWolfpackState(), EEnemyWolfpackState::None);
}

TEST_F(FEnemyActorTest, ThePlayersAimingLineKeepsTheMeshCollisionOfTheEnemiesItPassesNear)
{
	APlayerCharacter* Player = PlaceHost(FVector(0.f, 0.f, 100.f));
	AEnemyTestEnemy* Enemy = SpawnEnemy(FVector(3000.f, 0.f, 500.f));
	// Lists no bullets here, so the aiming line is the one thing that can keep the collision on.
	World->SpawnActor<AEnemyTestBulletManager>();
	// The reach is the capsule's half height plus 200.
	const float Reach = Enemy->GetCapsuleComponent()->GetScaledCapsuleHalfHeight() + 200.f;
	// The lines run along X at the enemy's height, so their Y offset is their distance from the
	// enemy; 5 units either side of the reach test the limit. The last row ends 5 units short of
	// the reach, which shows that the aim is a segment and not an endless line.
	const struct
	{
		const char* Name;
		FVector Start;
		FVector End;
		bool bOptimisedAway;
	} Cases[] = {
		{"through the enemy", FVector(0.f, 0.f, 500.f), FVector(6000.f, 0.f, 500.f), false},
		{"just within the reach", FVector(0.f, Reach - 5.f, 500.f), FVector(6000.f, Reach - 5.f, 500.f), false},
		{"just beyond it", FVector(0.f, Reach + 5.f, 500.f), FVector(6000.f, Reach + 5.f, 500.f), true},
		{"stopping short of it", FVector(0.f, 0.f, 500.f), FVector(3000.f - Reach - 5.f, 0.f, 500.f), true},
	};
	for (const auto& Case : Cases)
	{
		Player->AimingTraceStartLocation = Case.Start;
		Player->AimingTraceEndLocation = Case.End;
		++GFrameNumber;
		EXPECT_EQ(Enemy->ShouldSkeletalMeshPhysicsBeOptimisedAway(), Case.bOptimisedAway) << Case.Name;
	}
}

TEST_F(FEnemyActorTest, TheBulletManagerListsWhereThePlayersLiveBulletsAre)
{
	APlayerCharacter* Player = PlaceHost(FVector(0.f, 0.f, 100.f));
	AEnemyTestEnemy* Enemy = SpawnEnemy(FVector(3000.f, 0.f, 500.f));
	World->SpawnActor<ACommandScriptManager>();
	ABulletManager* Bullets = World->SpawnActor<ABulletManager>();
	FBulletSpawnData Data;
	// Slow enough that the bullets stay within the 1 unit tolerance of where they were fired.
	Data.Speed = 1.f;
	Data.DamageTarget = 255;
	Data.InstigatorActor = Player;
	Bullets->SpawnBullet(Data, FVector(1000.f, 0.f, 500.f), FRotator::ZeroRotator, FVector::ForwardVector);
	Data.InstigatorActor = Enemy;
	// At 500 units this bullet is closer to the enemy than the player's, which is 2000 away. The
	// distance of 2000 expected below thus also proves that the enemy's own bullet is left out.
	Bullets->SpawnBullet(Data, FVector(2500.f, 0.f, 500.f), FRotator::ZeroRotator, FVector::ForwardVector);
	Step();
	ASSERT_EQ(Bullets->GetPlayerBulletPositions().Num(), 1) << "the enemy's own bullet is no player's";
	EXPECT_NEAR(Bullets->GetPlayerBulletPositions()[0].X, 1000.f, 1.f);
	EXPECT_NEAR(Enemy->GetDistanceToClosestPlayerBullet(), 2000.f, 1.f);

	Bullets->ExpireAllBulletsWithDamageMask(255, true);
	// By default an expired bullet shrinks out before it ends, so it gets many steps to leave the
	// list. With the list empty, the closest distance is the largest float, which no reach can
	// include.
	Step(60);
	EXPECT_TRUE(Bullets->GetPlayerBulletPositions().IsEmpty()) << "an expired bullet leaves the list";
	EXPECT_EQ(Enemy->GetDistanceToClosestPlayerBullet(), TNumericLimits<float>::Max());
}

// The list is gathered in the walk that returns dead bullets, which runs from the newest bullet:
// it still comes in firing order, and a bullet that ends this frame is not in it.
TEST_F(FEnemyActorTest, ThePlayersLiveBulletsAreListedInFiringOrder)
{
	APlayerCharacter* Player = PlaceHost(FVector(0.f, 0.f, 100.f));
	AEnemyTestEnemy* Enemy = SpawnEnemy(FVector(3000.f, 0.f, 500.f));
	World->SpawnActor<ACommandScriptManager>();
	ABulletManager* Bullets = World->SpawnActor<ABulletManager>();
	FBulletSpawnData Data;
	Data.Speed = 1.f;
	Data.DamageTarget = 255;
	// Ends at its next update instead of shrinking out first.
	Data.bScaleOnExpireDuration = 0.f;
	struct FShot
	{
		float X;
		AActor* Instigator;
		bool bEnds;
	};
	// Of the six shots, 1100 has the enemy as instigator and 1400 has none, and 1200 is the
	// player's but is ended. That leaves 1000, 1300 and 1500, with gaps that would expose a
	// changed order.
	const FShot Shots[] = {
		{1000.f, Player, false}, {1100.f, Enemy, false}, {1200.f, Player, true}, {1300.f, Player, false}, {1400.f, nullptr, false}, {1500.f, Player, false}};
	// Filled in firing order, so an index here matches the same index in Shots.
	TArray<FBulletInstance::FBulletID> Ids;
	for (const FShot& Shot : Shots)
	{
		Data.InstigatorActor = Shot.Instigator;
		Ids.Add(Bullets->SpawnBullet(Data, FVector(Shot.X, 0.f, 500.f), FRotator::ZeroRotator, FVector::ForwardVector));
	}
	Step();
	for (int32 Index = 0; Index < Ids.Num(); ++Index)
	{
		if (Shots[Index].bEnds)
		{
			Bullets->ExpireBullet(FSpawnerBulletInstance(Ids[Index]), true);
		}
	}
	// One step is enough: the ended bullet has no shrinking time, and it must be missing from the
	// list gathered in this same step.
	Step();
	std::string Listed;
	for (const FVector& Position : Bullets->GetPlayerBulletPositions())
	{
		// Rounding removes the small distance flown since firing, so the text compares exactly.
		Listed += std::to_string(FMath::RoundToInt(Position.X)) + " ";
	}
	EXPECT_EQ(Listed, "1000 1300 1500 ") << "the player's live bullets, first fired first";
}

TEST_F(FEnemyActorTest, AnEnemyKeepsItsWorldsManagerAndTakesTheNextOneWhenItGoes)
{
	AEnemyTestEnemy* Enemy = SpawnEnemy(FVector(3000.f, 0.f, 500.f));
	AEnemyManager* First = Manager();
	ASSERT_NE(First, nullptr);
	// The enemy has now looked its manager up once, so after the destruction below it must notice
	// that the manager is gone and look again.
	EXPECT_EQ(Enemy->GetEnemyManager(), First);
	First->Destroy();
	AEnemyManager* Next = Manager();
	ASSERT_NE(Next, nullptr);
	ASSERT_NE(Next, First);
	EXPECT_EQ(Enemy->GetEnemyManager(), Next) << "a gone manager is not kept";
}

TEST_F(FEnemyActorTest, PredatorVisionShowsOnlyWhileTheLocalPlayerHasTheAdrenalineAndTheEnemyFights)
{
	APlayerCharacter* Player = PlaceHost(FVector(0.f, 0.f, 100.f));
	AEnemyTestEnemy* Enemy = SpawnEnemy(FVector(3000.f, 0.f, 500.f));
	AEnemyControllerBase* Controller = Enemy->GetEnemyController();
	ASSERT_NE(Controller, nullptr);
	UKZWParticleComponent* Outline = nullptr;
	TArray<UKZWParticleComponent*> Effects;
	Enemy->GetComponents(Effects);
	// The enemy may carry several effects of this class, so the outline is picked by its subobject
	// name; other effects leave the earlier pick unchanged.
	for (UKZWParticleComponent* Effect : Effects)
	{
		Outline = Effect->GetFName() == TEXT("PredatorVisionKZWParticleComponent") ? Effect : Outline;
	}
	ASSERT_NE(Outline, nullptr);
	UAdrenalineComponent* Adrenaline = Player->AdrenalineComponent;
	// Each hidden row breaks one condition. Level 2 fails where 3 passes, and the other hidden
	// rows use 4 or 5 so that the level cannot be the cause. The far row puts the player 43000
	// units away along X instead of 3000.
	const struct
	{
		const char* Name;
		int32 Level;
		EAggressionState Aggression;
		bool bSight;
		FVector PlayerLocation;
		bool bCinematic;
		bool bShown;
	} Cases[] = {
		{"all five conditions", 3, EAggressionState::EAS_InCombat, true, FVector(0.f, 0.f, 100.f), false, true},
		{"adrenaline below the level", 2, EAggressionState::EAS_InCombat, true, FVector(0.f, 0.f, 100.f), false, false},
		{"an inactive enemy", 4, EAggressionState::EAS_Inactive, true, FVector(0.f, 0.f, 100.f), false, false},
		{"no sight of its target alone", 4, EAggressionState::EAS_InCombat, false, FVector(0.f, 0.f, 100.f), false, false},
		{"the player too far", 5, EAggressionState::EAS_InCombat, true, FVector(-40000.f, 0.f, 100.f), false, false},
		{"the player in a cinematic", 5, EAggressionState::EAS_InCombat, true, FVector(0.f, 0.f, 100.f), true, false},
		{"all five again", 3, EAggressionState::EAS_InCombat, true, FVector(0.f, 0.f, 100.f), false, true},
	};
	for (const auto& Case : Cases)
	{
		Player->SetCinematicMode(Case.bCinematic, false);
		EXPECT_EQ(Player->GetHealthComponent()->IsInvulnerable(-1), Case.bCinematic) << Case.Name << ": a cinematic protects the player";
		Adrenaline->SetAdrenalineLevel(Case.Level);
		Enemy->SetAggressionStateForTest(Case.Aggression);
		Controller->SetHasDirectSightToTarget(Case.bSight);
		Player->SetActorLocation(Case.PlayerLocation);
		// The distance, aggression and sight are looked at every 0.1 s; the level when it changes.
		FullTick(Enemy, 0.1f);
		EXPECT_EQ(Outline->IsActive(), Case.bShown) << Case.Name;
	}
	// The outline shows in the first and the last row and is hidden in between, which makes two
	// starts.
	EXPECT_EQ(Outline->GetNumActivations(), 2) << "started once for each time it showed";
}
