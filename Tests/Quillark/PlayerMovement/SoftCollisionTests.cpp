/*
 * Tests how overlapping characters push each other apart, from the arithmetic of a single push up
 * to enemies parting on a floor. The first fixture feeds hand-made contacts to a player's
 * component and reads the force or the recorded pushes, so capsule sizes play no part in the
 * numbers. The second spawns two real enemies and lets their components find the contacts
 * themselves. Both fixtures load the collision profiles once per suite and build a fresh world for
 * each test. Components are mostly ticked by hand, which keeps the frame time under the test's
 * control.
 */
#include "PlayerMovementTestTypes.h"

#include "Animation/AnimMontage.h"
#include "Animation/Skeleton.h"
#include "Components/CapsuleComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "Engine/CollisionProfile.h"
#include "Engine/World.h"
#include "Game/Components/AnimCurveMovementComponent.h"
#include "Game/Components/CharacterSoftCollisionComponent.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Enemies/EnemyBase.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/Paths.h"
#include "UObject/GarbageCollection.h"
#include "UObject/Package.h"

#include <gtest/gtest.h>

namespace
{
	// Pushes are speeds multiplied by the frame time, so 600 cm/s comes to 10 cm in one such
	// frame.
	constexpr float Frame = 1.f / 60.f;

	// The order matters: classes are registered before the profile object is fetched, and the
	// project directory is set before the ini files are looked up in it. LoadProfileConfig then
	// reads the profiles from the Engine settings just loaded, among them the "Player" profile
	// that a later test applies by name.
	void LoadSoftCollisionTestConfig()
	{
		ProcessNewlyLoadedUObjects();
		FPaths::SetProjectDir((FString(QUILLARK_SOURCE_DIR) + TEXT("/")));
		FConfigCacheIni::LoadGlobalIniFile(GEngineIni, TEXT("Engine"), nullptr, true);
		UCollisionProfile::Get()->LoadProfileConfig();
	}

	// Dir is the way the component handling the contact gets pushed, and Dist is how deep the
	// overlap is. The tests pass -1 for an unknown depth, which puts no limit on the push.
	FSoftCollisionInstance MakeInstance(USoftCollisionComponent* Other, const FVector& Dir, float Dist)
	{
		FSoftCollisionInstance Instance;
		Instance.OverlappingComponent = Other;
		Instance.DepenetrationDir = Dir;
		Instance.DepenetrationDist = Dist;
		return Instance;
	}
}

// A world with one character that carries the player's soft collision and another component
// standing for the character it overlaps.
class FPlayerSoftCollisionTest : public ::testing::Test
{
protected:
	static void SetUpTestSuite() { LoadSoftCollisionTestConfig(); }

	virtual void SetUp() override
	{
		World = UWorld::CreateWorld(EWorldType::Game, false, TEXT("SoftCollisionTestMap"));
		World->InitializeActorsForPlay(FURL());
		World->BeginPlay();
		Player = World->SpawnActor<ASoftCollisionTestCharacter>(FVector(0.f, 0.f, 200.f), FRotator::ZeroRotator);
		// The character is passed as the outer, which makes it the component's owner. A component
		// made with NewObject does not join the world until RegisterComponent is called.
		Soft = NewObject<UScriptedPlayerSoftCollisionComponent>(Player);
		Soft->RegisterComponent();
		ASoftCollisionTestCharacter* OtherCharacter = World->SpawnActor<ASoftCollisionTestCharacter>(FVector(500.f, 0.f, 200.f), FRotator::ZeroRotator);
		Other = NewObject<URecordingSoftCollisionComponent>(OtherCharacter);
		// The category picks the response from the player's settings. Tests that want
		// DefaultResponse set it to None instead.
		Other->CollisionCategory = ECharacterCollisionCategory::EnemyHeavy;
		Other->RegisterComponent();
	}

	virtual void TearDown() override
	{
		World->DestroyWorld(false);
		// RF_NoFlags keeps nothing alive for its flags, so the destroyed world's objects are freed
		// before the next test creates its own.
		CollectGarbage(RF_NoFlags);
	}

	// The player walking at Velocity (the character's own velocity).
	void SetPlayerVelocity(const FVector& Velocity)
	{
		Player->GetCharacterMovement()->Velocity = Velocity;
		// The movement component holds the velocity, and this call copies it to the component
		// being moved, so both places report the same speed.
		Player->GetCharacterMovement()->UpdateComponentVelocity();
	}

	// These are plain pointers that the garbage collector doesn't see. The actors live through
	// their world, so none of the pointers may be used after TearDown.
	UWorld* World = nullptr;
	ASoftCollisionTestCharacter* Player = nullptr;
	UScriptedPlayerSoftCollisionComponent* Soft = nullptr;
	URecordingSoftCollisionComponent* Other = nullptr;
};

TEST_F(FPlayerSoftCollisionTest, OnePushIsSplitByTheOthersCategoryAndLimitedByTheOverlap)
{
	struct FCase
	{
		const TCHAR* Name;
		float AllowedOverlap;
		// The fraction of the push the player takes; the rest goes to the other. At 0.25 a 10 cm
		// push splits into 2.5 and 7.5.
		float PlayerShare;
		bool bImmovable;
		// A depth of 5 is inside the allowed 10 and gives no push, while -1 skips that allowance.
		// A depth of 4 cuts the 10 cm push to 4 before it is split, leaving 2 for each side.
		float Dist;
		float ExpectedOnPlayer;
		// An immovable player's own share is dropped and not handed over: the other still gets
		// 7.5, not 10.
		float ExpectedOnOther;
	};
	// Magnitude 600 cm/s over a 1/60 s frame: 10 cm of push.
	const FCase Cases[] = {
		{TEXT("tolerated overlap"), 10.f, 0.5f, false, 5.f, 0.f, 0.f},
		{TEXT("unlimited depth"), 10.f, 0.5f, false, -1.f, 5.f, 5.f},
		{TEXT("limited to the depth"), 0.f, 0.5f, false, 4.f, 2.f, 2.f},
		{TEXT("all on the player"), 0.f, 1.f, false, -1.f, 10.f, 0.f},
		{TEXT("immovable player"), 0.f, 0.25f, true, -1.f, 0.f, 7.5f},
	};
	for (const FCase& Case : Cases)
	{
		FSoftCollisionResponseData Response;
		Response.DepenetrationForceMagnitude = 600.f;
		Response.AllowedOverlap = Case.AllowedOverlap;
		Response.PercentageAppliedToPlayer = Case.PlayerShare;
		FPlayerSoftCollisionSettings Settings;
		Settings.ResponseCategories.Add(ECharacterCollisionCategory::EnemyHeavy, Response);
		Soft->UpdateSoftCollisionSettings(Settings);
		Soft->SetImmovable(Case.bImmovable);
		// The same two components serve all the cases, so both results are cleared before each
		// one.
		Soft->TargetForce = FVector::ZeroVector;
		Other->Received.Reset();

		Soft->HandleSoftCollision(MakeInstance(Other, FVector(-1.f, 0.f, 0.f), Case.Dist), Frame);
		// The contact pushes the player along -X, hence the minus sign; the other is pushed the
		// opposite way, along +X.
		EXPECT_NEAR(Soft->TargetForce.X, -Case.ExpectedOnPlayer, 1e-3f) << Case.Name;
		// Sending no push and sending a push of zero both count as 0 here.
		const float OnOther = Other->Received.Num() > 0 ? Other->Received[0].X : 0.f;
		EXPECT_NEAR(OnOther, Case.ExpectedOnOther, 1e-3f) << Case.Name;
	}
}

TEST_F(FPlayerSoftCollisionTest, WalkingIntoTheOtherGetsAForwardAssistStandingStillDoesNot)
{
	FPlayerSoftCollisionSettings Settings;
	Settings.DefaultResponse.DepenetrationForceMagnitude = 600.f;
	Settings.DefaultResponse.MovementAssistPercentage = 0.5f;
	Soft->UpdateSoftCollisionSettings(Settings);
	// The other stands ahead and to the left: the push comes from there, backwards and right.
	const FVector Dir = FVector(-1.f, 1.f, 0.f).GetSafeNormal();
	Other->CollisionCategory = ECharacterCollisionCategory::None;

	// With no velocity the force must be the bare push, 600 / 60 = 10 cm along Dir, with no assist
	// added.
	Soft->HandleSoftCollision(MakeInstance(Other, Dir, -1.f), Frame);
	EXPECT_TRUE((Soft->TargetForce - Dir * 10.f).IsNearlyZero(1e-3f));

	Soft->TargetForce = FVector::ZeroVector;
	SetPlayerVelocity(FVector(400.f, 0.f, 0.f));
	Soft->HandleSoftCollision(MakeInstance(Other, Dir, -1.f), Frame);
	// Taking the same 10 cm push away leaves the assist alone. At 0.5 it is 5 cm long.
	const FVector Assist = Soft->TargetForce - Dir * 10.f;
	// Forward and away from the other's side, half as strong as the push.
	EXPECT_GT(Assist.X, 0.f);
	EXPECT_GT(Assist.Y, 0.f);
	EXPECT_NEAR(Assist.Size(), 5.f, 1e-3f);
}

TEST_F(FPlayerSoftCollisionTest, LongFramesAreClampedForThePushButNotForTheSmoothing)
{
	FPlayerSoftCollisionSettings Settings;
	Settings.DefaultResponse.DepenetrationForceMagnitude = 300.f;
	Soft->UpdateSoftCollisionSettings(Settings);
	Other->CollisionCategory = ECharacterCollisionCategory::None;
	Soft->ScriptedInstances = {MakeInstance(Other, FVector(0.f, 1.f, 0.f), -1.f)};
	// The two rates differ so that the result shows which one was applied.
	Soft->ForceSmoothingIn = 2.f;
	Soft->ForceSmoothingOut = 1.f;

	// The push uses at most 1/30 s of the 0.1 s frame, while the smoothing uses all of it. Without
	// the clamp the target would be 30 and the result 6; with the smoothing clamped too it would
	// be about 0.67.
	Soft->TickComponent(0.1f, LEVELTICK_All, nullptr);
	// Target 300 / 30 = 10; eased by 2 × 0.1.
	EXPECT_NEAR(Soft->CurrentForce.Y, 2.f, 1e-4f);
	// The target is emptied once it has been used, so each tick starts its sum from zero.
	EXPECT_TRUE(Soft->TargetForce.IsZero());

	Soft->ScriptedInstances.Reset();
	Soft->TickComponent(0.1f, LEVELTICK_All, nullptr);
	// No contact: it fades at the out rate.
	EXPECT_NEAR(Soft->CurrentForce.Y, 2.f - 2.f * 1.f * 0.1f, 1e-4f);
}

TEST_F(FPlayerSoftCollisionTest, AHitchNeverGrowsTheSmoothedForceFrameOverFrame)
{
	FPlayerSoftCollisionSettings Settings;
	Settings.DefaultResponse.DepenetrationForceMagnitude = 300.f;
	Soft->UpdateSoftCollisionSettings(Settings);
	Other->CollisionCategory = ECharacterCollisionCategory::None;
	Soft->ScriptedInstances = {MakeInstance(Other, FVector(0.f, 1.f, 0.f), -1.f)};
	// 16/s over 0.25 s is four times the way to the target: unclamped it overshoots and swings.
	Soft->ForceSmoothingIn = 16.f;
	// The clamped push again gives a target of 300 / 30 = 10. The first hitch has to land exactly
	// on it, where an unclamped step would reach 40, and the later ones must stay there.
	for (int32 Hitch = 0; Hitch < 4; ++Hitch)
	{
		Soft->TickComponent(0.25f, LEVELTICK_All, nullptr);
		EXPECT_NEAR(Soft->CurrentForce.Y, 10.f, 1e-4f) << Hitch;
	}
}

// Two enemies' soft collision: which of the pair moves, and how far, by their tiers.
TEST_F(FPlayerSoftCollisionTest, EnemiesPushByWeightTierAndShareEqualPushes)
{
	struct FCase
	{
		const TCHAR* Name;
		int32 OwnTier;
		int32 OtherTier;
		ECharacterCollisionCategory OtherCategory;
		bool bCustomForce;
		float Dist;
		// How far the component under test should move along Dir, as a positive length. Equal
		// tiers each take half, 16.7 of the 33.3 cm, so the pair parts by one full push when both
		// sides are handled.
		float ExpectedStep;
	};
	// The tweakable push of 2000 cm/s over a 1/60 s frame is 33.3 cm; a custom 600 is 10.
	const FCase Cases[] = {
		{TEXT("equal tiers share"), 1, 1, ECharacterCollisionCategory::EnemyLight, false, -1.f, 2000.f * Frame * 0.5f},
		{TEXT("heavier other moves it a full step"), 1, 2, ECharacterCollisionCategory::EnemyHeavy, false, -1.f, 2000.f * Frame},
		{TEXT("lighter other does not move it"), 2, 1, ECharacterCollisionCategory::EnemyLight, false, -1.f, 0.f},
		{TEXT("limited to the known depth"), 1, 2, ECharacterCollisionCategory::EnemyHeavy, true, 3.f, 3.f},
		{TEXT("custom force"), 1, 2, ECharacterCollisionCategory::EnemyHeavy, true, -1.f, 10.f},
		{TEXT("other without a category"), 1, 1, ECharacterCollisionCategory::None, false, -1.f, 0.f},
		{TEXT("the player is left to its own component"), 1, 1, ECharacterCollisionCategory::Player, false, -1.f, 0.f},
	};
	// Neither component is registered or ticked; HandleSoftCollision is called directly, and only
	// from the side of Own.
	URecordingEnemySoftCollisionComponent* Own = NewObject<URecordingEnemySoftCollisionComponent>(Player);
	URecordingEnemySoftCollisionComponent* OtherEnemy = NewObject<URecordingEnemySoftCollisionComponent>(Other->GetOwner());
	EXPECT_EQ(Own->CollisionCategory, ECharacterCollisionCategory::EnemyLight);
	for (const FCase& Case : Cases)
	{
		Own->Received.Reset();
		Own->SetWeightTier(Case.OwnTier);
		// With the custom force the step is 600 / 60 = 10 cm, which a known depth of 3 cuts down
		// to 3.
		Own->SetCustomDepenetrationForce(Case.bCustomForce, 600.f);
		OtherEnemy->SetWeightTier(Case.OtherTier);
		OtherEnemy->CollisionCategory = Case.OtherCategory;
		Own->HandleSoftCollision(MakeInstance(OtherEnemy, FVector(0.f, -1.f, 0.f), Case.Dist), Frame);
		const float Moved = Own->Received.Num() > 0 ? -Own->Received[0].Y : 0.f;
		EXPECT_NEAR(Moved, Case.ExpectedStep, 1e-3f) << Case.Name;
	}
	// Another kind of soft collision (not an enemy's) is not pushed against.
	Own->Received.Reset();
	// Other is in the EnemyHeavy category, so the category alone would let it push. It is its
	// component type that rules it out.
	Own->HandleSoftCollision(MakeInstance(Other, FVector(0.f, -1.f, 0.f), -1.f), Frame);
	EXPECT_EQ(Own->Received.Num(), 0);
}

TEST_F(FPlayerSoftCollisionTest, ThePushOriginIsTheSoftShapesLocationOrZeroWithoutOne)
{
	ASoftCollisionTestActor* Actor = World->SpawnActor<ASoftCollisionTestActor>(FVector(30.f, 40.f, 50.f), FRotator::ZeroRotator);
	// No primitive has been set yet, so there is no shape to take a location from. The Execute_
	// wrappers go through the event system, so an override in content would be heard as well.
	EXPECT_EQ(ISoftCollisionActor::Execute_GetCustomSoftCollisionPushOrigin(Actor, Player), FVector::ZeroVector);
	Actor->Primitive = Actor->Box;
	EXPECT_EQ(ISoftCollisionActor::Execute_GetCustomSoftCollisionPushOrigin(Actor, Player), FVector(30.f, 40.f, 50.f));
	EXPECT_FALSE(ISoftCollisionActor::Execute_UseCustomSoftCollisionPushOrigin(Actor));
	EXPECT_TRUE(ISoftCollisionActor::Execute_IsCollisionValid(Actor));
}

TEST_F(FPlayerSoftCollisionTest, AMontageCurveMovesItsOwnerAlongItsFacing)
{
	// A yaw of 90 degrees turns the character to face +Y, so travel along its facing shows up in Y
	// and leaves X alone.
	Player->SetActorRotation(FRotator(0.f, 90.f, 0.f));
	// With no movement mode, neither gravity nor walking adds to the distance the curve produces.
	Player->GetCharacterMovement()->SetMovementMode(MOVE_None);
	// The mesh needs an anim instance, or there would be nothing to play the montage on.
	Player->GetMesh()->SetAnimInstanceClass(UAnimInstance::StaticClass());
	UAnimCurveMovementComponent* CurveMovement = NewObject<UAnimCurveMovementComponent>(Player);
	CurveMovement->RegisterComponent();
	CurveMovement->BeginPlay();
	UAnimMontage* Montage = NewObject<UAnimMontage>(GetTransientPackage());
	Montage->SequenceLength = 1.f;
	// The curve is read by its name's number in the skeleton's curve names.
	Montage->Skeleton = NewObject<USkeleton>(GetTransientPackage());
	Montage->Skeleton->AnimCurveNames = {TEXT("MoveDistance")};
	FRichCurve Curve;
	Curve.AddKey(0.f, 0.f);
	Curve.AddKey(1.f, 300.f);
	Montage->AddFloatCurve(FName(TEXT("MoveDistance")), Curve);
	const FVector Start = Player->GetActorLocation();
	Player->GetMesh()->GetAnimInstance()->Montage_Play(Montage);

	float Previous = 0.f;
	// 90 frames last 1.5 s, longer than the 1 s montage, so the loop also shows that the character
	// isn't pulled back once the curve ends.
	for (int32 Step = 0; Step < 90; ++Step)
	{
		World->Tick(LEVELTICK_All, Frame);
		const float Travelled = Player->GetActorLocation().Y - Start.Y;
		EXPECT_GE(Travelled, Previous - 1e-3f);
		Previous = Travelled;
	}
	// At 300 units per second one frame covers 5 units, so a tolerance of 6 allows for one frame
	// lost at the end.
	EXPECT_NEAR(Player->GetActorLocation().Y - Start.Y, 300.f, 6.f);
	EXPECT_NEAR(Player->GetActorLocation().X, Start.X, 1e-2f);
}

// Two enemies on a floor, their soft collision gathering its contacts from their soft-collision
// shapes (which overlap one another; their capsules let each other through).
class FSoftCollisionGatheringTest : public ::testing::Test
{
protected:
	static void SetUpTestSuite() { LoadSoftCollisionTestConfig(); }

	virtual void SetUp() override
	{
		World = UWorld::CreateWorld(EWorldType::Game, false, TEXT("SoftCollisionGatheringMap"));
		World->InitializeActorsForPlay(FURL());
		World->BeginPlay();
		// The block is centred at Z = -50 with a half height of 50, which puts its top at Z = 0.
		// Its sides lie 2000 units from the centre.
		SpawnPlayerMovementTestBlock(World, FVector(0.f, 0.f, -50.f), FVector(2000.f, 2000.f, 50.f));
		FActorSpawnParameters Params;
		// Both enemies spawn at the same spot, so the usual collision check could move or refuse
		// the second.
		Params.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
		for (AEnemyBase*& Enemy : Enemies)
		{
			Enemy = World->SpawnActor<AEnemyBase>(FVector(0.f, 1000.f, 200.f), FRotator::ZeroRotator, Params);
		}
		Radius = Enemies[0]->GetCapsuleComponent()->GetScaledCapsuleRadius();
	}

	virtual void TearDown() override
	{
		World->DestroyWorld(false);
		CollectGarbage(RF_NoFlags);
	}

	// The two side by side along X, their axes Apart units from each other.
	void PlaceApart(float Apart)
	{
		// Lifting the centre by the half height stands the capsule exactly on the floor.
		const float Z = Enemies[0]->GetCapsuleComponent()->GetScaledCapsuleHalfHeight();
		Enemies[0]->SetActorLocation(FVector(0.f, 0.f, Z));
		Enemies[1]->SetActorLocation(FVector(Apart, 0.f, Z));
	}

	const TArray<FSoftCollisionInstance>& Gather(int32 Index)
	{
		UCharacterSoftCollisionComponent* Soft = Enemies[Index]->GetSoftCollisionComponent();
		// A frame time of 0 gathers the contacts without moving anyone, since a push scaled by 0
		// is 0.
		Soft->TickComponent(0.f, LEVELTICK_All, nullptr);
		return Soft->GetSoftCollisionInstances();
	}

	UWorld* World = nullptr;
	AEnemyBase* Enemies[2] = {nullptr, nullptr};
	float Radius = 0.f;
};

TEST_F(FSoftCollisionGatheringTest, TouchingCapsulesAreInContactByTheirShapesOverlap)
{
	PlaceApart(2.f * Radius);
	// How far the soft shape reaches beyond the capsule. Capsules that just touch therefore
	// overlap by 2 × 10 = 20 in their shapes, and moving them 21 further apart leaves a gap of 1.
	const float Margin = 10.f;
	for (int32 Index = 0; Index < 2; ++Index)
	{
		const TArray<FSoftCollisionInstance>& Contacts = Gather(Index);
		ASSERT_EQ(Contacts.Num(), 1) << Index;
		EXPECT_EQ(Contacts[0].OverlappingComponent, Enemies[1 - Index]->GetSoftCollisionComponent());
		EXPECT_TRUE(Contacts[0].DepenetrationDir.Equals(FVector(Index == 0 ? -1.f : 1.f, 0.f, 0.f), 1e-4f)) << *Contacts[0].DepenetrationDir.ToString();
		EXPECT_NEAR(Contacts[0].DepenetrationDist, 2.f * Margin, 1e-3f) << "both margins";
	}
	PlaceApart(2.f * (Radius + Margin) + 1.f);
	EXPECT_EQ(Gather(0).Num(), 0) << "the shapes parted";
}

TEST_F(FSoftCollisionGatheringTest, EnemiesPassOneAnotherAndTheirPushesPartThemWhileAPlayersCapsuleBlocks)
{
	PlaceApart(2.f * Radius);
	FHitResult Hit;
	// The sweep takes the first enemy from X = 0 to X = Radius while the second stands at 2 ×
	// Radius, which leaves the axes one radius apart.
	Enemies[0]->AddActorWorldOffset(FVector(Radius, 0.f, 0.f), true, &Hit);
	EXPECT_FALSE(Hit.bBlockingHit) << "no hard block between enemies";
	EXPECT_NEAR(Enemies[0]->GetActorLocation().X, Radius, 1e-3f);

	// Walking, half a diameter into each other: a few frames of pushes part them.
	for (AEnemyBase* Enemy : Enemies)
	{
		Enemy->AddActorWorldOffset(FVector(0.f, 0.f, 1.f));
		UCharacterMovementComponent* Movement = Enemy->GetCharacterMovement();
		Movement->SetMovementMode(MOVE_Walking);
		// The world isn't ticked here, so no movement update fills CurrentFloor. It is set by hand
		// for the ground check that a push makes.
		Movement->FindFloor(Enemy->GetActorLocation(), Movement->CurrentFloor, false);
	}
	for (int32 Step = 0; Step < 10; ++Step)
	{
		for (AEnemyBase* Enemy : Enemies)
		{
			Enemy->GetSoftCollisionComponent()->TickComponent(Frame, LEVELTICK_All, nullptr);
		}
	}
	EXPECT_GE(Enemies[1]->GetActorLocation().X - Enemies[0]->GetActorLocation().X, 2.f * Radius);

	PlaceApart(2.f * Radius);
	// Only the capsule's profile changes; the actor is still an enemy. The two start out touching,
	// so the sweep must stop almost at once, before X = 1.
	Enemies[1]->GetCapsuleComponent()->SetCollisionProfileName(TEXT("Player"));
	Enemies[0]->AddActorWorldOffset(FVector(Radius, 0.f, 0.f), true, &Hit);
	EXPECT_TRUE(Hit.bBlockingHit) << "a player's capsule still blocks an enemy, so touches reach it";
	EXPECT_EQ(Hit.GetActor(), Enemies[1]);
	EXPECT_LT(Enemies[0]->GetActorLocation().X, 1.f);
}

TEST_F(FSoftCollisionGatheringTest, OnlyCharactersThatTakePartAreGatheredAndOnlyTheLivingGather)
{
	struct FCase
	{
		const TCHAR* Name;
		TFunction<void(AEnemyBase&)> Change;
		// The changed enemy's own contacts, as against how many the unchanged one finds. A dead
		// enemy stops gathering but is still found by the living one, hence 0 and 1.
		int32 ItGathers;
		int32 OtherGathers;
	};
	const FCase Cases[] = {
		{TEXT("no category"), [](AEnemyBase& Enemy) { Enemy.GetSoftCollisionComponent()->CollisionCategory = ECharacterCollisionCategory::None; }, 0, 0},
		{TEXT("dead"), [](AEnemyBase& Enemy) { Enemy.GetHealthComponent()->bIsAlive = false; }, 0, 1},
		{TEXT("a capsule that lets characters through"), [](AEnemyBase& Enemy) { Enemy.GetCapsuleComponent()->SetCollisionResponseToChannel(ECC_Pawn, ECR_Ignore); }, 0, 0},
	};
	for (const FCase& Case : Cases)
	{
		// Change alters the enemy for good, so each case gets a new world. The first pass throws
		// away the one the framework had set up, and the framework tears down the last.
		TearDown();
		SetUp();
		PlaceApart(2.f * Radius);
		Case.Change(*Enemies[0]);
		EXPECT_EQ(Gather(0).Num(), Case.ItGathers) << Case.Name;
		EXPECT_EQ(Gather(1).Num(), Case.OtherGathers) << Case.Name;
	}
}

TEST_F(FSoftCollisionGatheringTest, ContentOverridingTheInterfaceEventsIsHeardOverTheNativeAnswers)
{
	PlaceApart(2.f * Radius);
	ASSERT_EQ(Gather(0).Num(), 1) << "the native answers first, so they are the ones remembered";
	UClass* EnemyClass = AEnemyBase::StaticClass();
	const FName ValidEvent(TEXT("IsCollisionValid"));
	const FName ShapeEvent(TEXT("GetSoftCollisionPrimitive"));
	// The event takes no arguments, so Parms points straight at its return value. Only the second
	// enemy answers false.
	EnemyClass->SetScriptOverride(ValidEvent, [this](UObject* Context, void* Parms) { *static_cast<bool*>(Parms) = Context != Enemies[1]; });
	EXPECT_EQ(Gather(0).Num(), 0) << "the other no longer counts";
	EXPECT_EQ(Gather(1).Num(), 0) << "nor does it gather";
	// The override sits on the class, which outlives this test's world, so it has to be cleared or
	// it would reach later tests. The checks in between are EXPECTs, so a failed one doesn't skip
	// this call.
	EnemyClass->ClearScriptOverride(ValidEvent);
	EXPECT_EQ(Gather(1).Num(), 1);
	EnemyClass->SetScriptOverride(ShapeEvent, [](UObject*, void* Parms) { *static_cast<UPrimitiveComponent**>(Parms) = nullptr; });
	EXPECT_EQ(Gather(0).Num(), 0) << "no shape, no contact";
	EnemyClass->ClearScriptOverride(ShapeEvent);
	EXPECT_EQ(Gather(0).Num(), 1) << "the native shape again";
}

TEST_F(FSoftCollisionGatheringTest, AGroundPushOverTheFloorsEdgeIsTakenBackAndNotCounted)
{
	AEnemyBase* Enemy = Enemies[0];
	const float Z = Enemy->GetCapsuleComponent()->GetScaledCapsuleHalfHeight();
	// 5 units inside the floor's east edge (X = 2000), walking.
	Enemy->SetActorLocation(FVector(1995.f, 0.f, Z + 1.f));
	UCharacterMovementComponent* Movement = Enemy->GetCharacterMovement();
	Movement->SetMovementMode(MOVE_Walking);
	Movement->FindFloor(Enemy->GetActorLocation(), Movement->CurrentFloor, false);
	// The push test needs a walking enemy with a floor under it; otherwise the edge rule below
	// would not be what is being tested.
	ASSERT_TRUE(Movement->IsMovingOnGround() && Movement->CurrentFloor.IsWalkableFloor());
	UCharacterSoftCollisionComponent* Soft = Enemy->GetSoftCollisionComponent();
	const FVector Before = Enemy->GetActorLocation();

	// The centre would end at 2045 + Radius, so even the capsule's near side would be 45 units
	// past the edge with no floor beneath it.
	Soft->ApplyCollisionForce(FVector(Radius + 50.f, 0.f, 0.f), Frame);
	EXPECT_TRUE(Enemy->GetActorLocation().Equals(Before, 1e-3f)) << *Enemy->GetActorLocation().ToString();
	EXPECT_TRUE(Soft->GetForceAppliedThisFrame().IsZero()) << "taken back: not a push of this frame";

	Soft->ApplyCollisionForce(FVector(-20.f, 0.f, 0.f), Frame);
	EXPECT_NEAR(Enemy->GetActorLocation().X, Before.X - 20.f, 0.5f);
	// The sum holds only this second push, so the refused one left nothing behind.
	EXPECT_TRUE(Soft->GetForceAppliedThisFrame().Equals(FVector(-20.f, 0.f, 0.f)));
}
