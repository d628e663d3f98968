/*
 * Checks static gameplay helpers against small worlds built afresh for each test: room and mesh
 * overlap, pooling, tethering, session joining, navigation, enemy search, spawning, map names,
 * debug crashes and shader batching. The fixtures derive from FStaticsWorldTest, which supplies
 * the world and host player, and add the rooms, pooled actors or floor their tests need. Many
 * tests are tables of rows run by one loop, with the row's name streamed into the failure message.
 * Where rows change an object they share, the loop puts it back to a known state before each row.
 * Null worlds, actors and classes are passed as well and must come back quietly.
 */
#include "Collision/CollisionMesh.h"
#include "CorvainDebugLibrary.h"
#include "CorvainGameplayStatics.h"
#include "CorvainHelperLibrary.h"
#include "Input/Events.h"
#include "UObject/Package.h"
#include "ZRNGameBlueprintLibrary.h"
#include "CorvainMultiplayerStatics.h"
#include "Engine/BlockingVolume.h"
#include "Engine/CollisionProfile.h"
#include "Components/SceneComponent.h"
#include "Game/Components/AimAssistTargetComponent.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Components/PlayerTetheringComponent.h"
#include "Game/LevelGen/LevelGenMap.h"
#include "Game/LevelGen/LevelGenRoomInfo.h"
#include "Game/Player/CorvainPlayerController.h"
#include "Game/Player/PlayerCharacter.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/Paths.h"
#include "NavMesh/NavMeshBoundsVolume.h"
#include "NavigationSystem.h"
#include "Pool/ZRNPooledComponent.h"
#include "Pool/ZRNPoolManager.h"
#include "ShaderPipelineCache.h"
#include "StaticsTestTypes.h"
#include "StaticsWorldTest.h"

namespace
{
	using UStatics = UCorvainGameplayStatics;

	// Two rooms: a 1000-unit hollow box at the origin and one tagged "Shaft", turned by 45° about
	// Z, 3000 units along X.
	class FRoomIntersectionTest : public FStaticsWorldTest
	{
	protected:
		// The base builds the world and the map first, since AddRoom and Map->Rooms need them.
		virtual void SetUp() override
		{
			FStaticsWorldTest::SetUp();
			AddRoom(TEXT("Hall"), FVector::ZeroVector, FVector(1000.f));
			// AddRoom returns the room's index, which is kept so that this entry can be changed
			// afterwards. The transform is then replaced whole, so the position has to be given
			// again beside the turn.
			const int32 Shaft = AddRoom(TEXT("Shaft"), FVector(3000.f, 0.f, 0.f), FVector(1000.f));
			Map->Rooms[Shaft].Transform = FTransform(FRotator(0.f, 45.f, 0.f), FVector(3000.f, 0.f, 0.f));
			Map->Rooms[Shaft].GenerationTags.Add(TEXT("Shaft"));
		}
	};
}

// Rooms count as hollow shells here: a box must reach a wall, floor or ceiling to intersect, and
// one that floats inside does not. An ignored tag takes out the rooms that carry it and leaves the
// others in.
TEST_F(FRoomIntersectionTest, BoxesTouchRoomsOnlyAtTheirSurfaceAndSkipIgnoredTags)
{
	struct FCase
	{
		const TCHAR* What;
		FVector Location;
		FVector Extent;
		TSet<FName> Ignored;
		bool bExpected;
	};
	// The hall's walls lie 500 from its centre. A box at 520 with half-size 30 spans 490 to 550
	// and crosses the wall, while one at 560 starts at 530 and misses. The box of half-size 800
	// encloses the shell, which counts as touching. At (3500, 400) the box's nearest corner is 470
	// and 370 from the shaft's centre; their sum, 840, is more than the 707 at which the turned
	// wall lies, so it misses.
	const FCase Cases[] = {
		{TEXT("across the hall's floor"), FVector(0.f, 0.f, -500.f), FVector(50.f), {}, true},
		{TEXT("floating inside the hall"), FVector(0.f), FVector(100.f), {}, false},
		{TEXT("through the hall's wall"), FVector(520.f, 0.f, 0.f), FVector(30.f), {}, true},
		{TEXT("just outside the hall's wall"), FVector(560.f, 0.f, 0.f), FVector(30.f), {}, false},
		{TEXT("round the whole hall"), FVector(0.f), FVector(800.f), {}, true},
		// The turned shaft's corner reaches 3000 + 707 along X; its unturned face would end at 3500.
		{TEXT("at the turned shaft's corner"), FVector(3690.f, 0.f, 0.f), FVector(30.f), {}, true},
		{TEXT("where the unturned shaft's wall would be"), FVector(3500.f, 400.f, 0.f), FVector(30.f), {}, false},
		{TEXT("at the shaft's corner, its tag ignored"), FVector(3690.f, 0.f, 0.f), FVector(30.f), {TEXT("Shaft")}, false},
		{TEXT("across the floor, another tag ignored"), FVector(0.f, 0.f, -500.f), FVector(50.f), {TEXT("Shaft")}, true},
		{TEXT("far away"), FVector(0.f, 9000.f, 0.f), FVector(100.f), {}, false},
	};
	for (const FCase& Case : Cases)
	{
		// The location is the box's centre and the extent its half-size, as the expected results
		// of the wall rows require.
		EXPECT_EQ(UStatics::BoxIntersectsRoom(World, Case.Location, Case.Extent, Case.Ignored), Case.bExpected) << Case.What;
	}
	// The same box crosses the hall's floor in the first row, so only the null world can make this
	// false.
	EXPECT_FALSE(UStatics::BoxIntersectsRoom(nullptr, FVector(0.f, 0.f, -500.f), FVector(50.f), {})) << "no world, no map";
}

// Unlike the hollow rooms above, a mesh built from a box is solid: a query wholly inside it
// intersects without touching a face.
TEST(CollisionMeshTest, ASolidBoxMeshIntersectsWhatOverlapsItsVolume)
{
	// The box reaches 100 from its centre on each axis before the turn. After 45° its corner
	// points along X and reaches 1000 + 141 = 1141, while the old corner at (1100, 100) is left
	// empty.
	const FCollisionMesh Solid(FBox(FVector(-100.f), FVector(100.f)), FTransform(FRotator(0.f, 45.f, 0.f), FVector(1000.f, 0.f, 0.f)));
	struct FCase
	{
		const TCHAR* What;
		FBox Query;
		bool bExpected;
	};
	// The query from 1130 to 1150 holds the turned corner at 1141. The one near (1090, 90) is at
	// least 90 + 90 = 180 from the centre by summed offsets, beyond the turned face at 141. A
	// one-value FVector fills all three axes, so the box from FVector(500) to FVector(1500) has Y
	// and Z of 500 and more and lies clear of the mesh; the centred row runs from -500 to 500
	// there and encloses it.
	const FCase Cases[] = {
		{TEXT("wholly inside"), FBox(FVector(990.f, -10.f, -10.f), FVector(1010.f, 10.f, 10.f)), true},
		{TEXT("at the turned corner"), FBox(FVector(1130.f, -5.f, -5.f), FVector(1150.f, 5.f, 5.f)), true},
		{TEXT("where the unturned corner would be"), FBox(FVector(1090.f, 90.f, -5.f), FVector(1099.f, 99.f, 5.f)), false},
		{TEXT("round the whole box"), FBox(FVector(500.f), FVector(1500.f)), false},
		{TEXT("round the whole box, centred"), FBox(FVector(500.f, -500.f, -500.f), FVector(1500.f, 500.f, 500.f)), true},
		{TEXT("an invalid box"), FBox(ForceInit), false},
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_EQ(Solid.Intersect(Case.Query), Case.bExpected) << Case.What;
	}
	// A default-made mesh has no volume, so even a box round the origin finds nothing.
	EXPECT_FALSE(FCollisionMesh().Intersect(FBox(FVector(-1.f), FVector(1.f)))) << "an empty mesh";
}

namespace
{
	class FWorldActionsTest : public FStaticsWorldTest
	{
	protected:
		// The component is created with the actor as its outer and then registered, so
		// FindComponentByClass can find it on the actor later.
		AActor* SpawnPooledActor()
		{
			AActor* Actor = World->SpawnActor<AActor>();
			UZRNPooledComponent* Pooled = NewObject<UZRNPooledComponent>(Actor);
			Pooled->RegisterComponent();
			return Actor;
		}
	};
}

// What decides is the pooled component at the moment of the call. An actor with a live one is
// hidden and kept, and an actor without one, or whose component is already being destroyed, is
// destroyed for good.
TEST_F(FWorldActionsTest, PooledActorsGoBackToThePoolAndOthersAreDestroyed)
{
	AActor* Pooled = SpawnPooledActor();
	AActor* Plain = World->SpawnActor<AActor>();
	AActor* LostComponent = SpawnPooledActor();
	// The component goes before the actor is handed over, so this actor began as a pooled one and
	// must still end like the plain one.
	LostComponent->FindComponentByClass<UZRNPooledComponent>()->DestroyComponent();

	UStatics::DestroyPossiblyPooledActor(World, Pooled);
	UStatics::DestroyPossiblyPooledActor(World, Plain);
	UStatics::DestroyPossiblyPooledActor(World, LostComponent);
	UStatics::DestroyPossiblyPooledActor(World, nullptr);
	UStatics::DestroyPossiblyPooledActor(World, Pooled) /* a second return keeps one entry */;

	// A pooled actor stays a valid object but is out of play: hidden and without collision.
	EXPECT_TRUE(IsValid(Pooled));
	EXPECT_TRUE(Pooled->IsHidden());
	EXPECT_FALSE(Pooled->GetActorEnableCollision());
	// Comparing the whole array shows three things at once: the actor is in the pool, its second
	// return added no duplicate, and neither of the other two actors got in.
	EXPECT_EQ(GetPoolManager(World)->GetPooledActors(), TArray<AActor*>{Pooled});
	EXPECT_FALSE(IsValid(Plain));
	EXPECT_FALSE(IsValid(LostComponent)) << "a pooled component being destroyed does not pool its actor";
}

// The statics ask the right player's tether for a teleport (its staged teleport is the
// tethering component's, tested with it), only with a partner and on the machine with authority.
TEST_F(FWorldActionsTest, TetheringAsksTheRightPlayersTetherOnlyWithAPartnerAndAuthority)
{
	ACorvainPlayerController* HostPC = Cast<ACorvainPlayerController>(Host);
	ACorvainPlayerController* PartnerPC = Cast<ACorvainPlayerController>(AddLocalPlayer(1));
	ASSERT_NE(PartnerPC, nullptr);
	// Gives the reason only while a teleport is being tried. In any other state, or without a
	// component, it gives Unknown, so a reason left from an earlier request is not mistaken for a
	// current one.
	const auto Requested = [](const ACorvainPlayerController* Controller) {
		const UPlayerTetheringComponent* Tether = Controller->TetheringComponent;
		return Tether != nullptr && Tether->GetCurrentTetheringState() == EPlayerTetheringState::TryingToTeleport ? Tether->GetCurrentTetheringReason()
																													: EPlayerTetheringReason::Unknown;
	};

	// The tethering component does not exist until InitTethering has run, so this call has nothing
	// to ask and must not create one.
	UStatics::TetherToOtherPlayer(HostCharacter(), EPlayerTetheringReason::TooFar);
	EXPECT_EQ(HostPC->TetheringComponent, nullptr) << "no partner yet";

	// Each controller is told of the other, because the two statics ask different ends: one the
	// given player's tether, the other the partner's.
	HostPC->InitTethering(PartnerPC);
	PartnerPC->InitTethering(HostPC);
	// The role is lowered for a single call and raised again at once. Left lowered, it would make
	// the requests below fail for want of authority.
	HostCharacter()->SetRole(ROLE_SimulatedProxy);
	UStatics::TetherToOtherPlayer(HostCharacter(), EPlayerTetheringReason::TooFar);
	HostCharacter()->SetRole(ROLE_Authority);
	EXPECT_EQ(Requested(HostPC), EPlayerTetheringReason::Unknown) << "a machine without authority over the player does nothing";

	// The given player is the one that moves, so the request lands on the host's tether and the
	// partner's stays idle.
	UStatics::TetherToOtherPlayer(HostCharacter(), EPlayerTetheringReason::TooFar);
	EXPECT_EQ(Requested(HostPC), EPlayerTetheringReason::TooFar);
	EXPECT_EQ(Requested(PartnerPC), EPlayerTetheringReason::Unknown);

	// The direction is reversed: the host is now the target, and the partner's tether takes the
	// request. The host's own request from the step before must no longer be pending.
	UStatics::TetherOtherPlayerTo(HostCharacter(), EPlayerTetheringReason::RoomLockdown);
	EXPECT_EQ(Requested(PartnerPC), EPlayerTetheringReason::RoomLockdown) << "the partner comes to the target";
	EXPECT_EQ(Requested(HostPC), EPlayerTetheringReason::Unknown) << "the later request wins";
	// A null character must simply be passed over; reaching the end of the test is the check.
	UStatics::TetherToOtherPlayer(nullptr, EPlayerTetheringReason::TooFar);
	UStatics::TetherOtherPlayerTo(nullptr, EPlayerTetheringReason::TooFar);
}

// The flag decides only whether a connection in progress counts as joining. Invites, party joins
// and game session joins count either way.
TEST_F(FWorldActionsTest, JoiningAnOnlineSessionCountsConnectingOnlyWhenAsked)
{
	// Asked before UseSocialManager runs, so the game instance has no manager to consult yet.
	EXPECT_FALSE(UCorvainMultiplayerStatics::IsJoiningOnlineSession(World, true)) << "no social manager";
	UStaticsTestSocialManager* Social = Cast<UStaticsTestGameInstance>(GameInstance)->UseSocialManager();
	struct FCase
	{
		const TCHAR* What;
		// Changes the shared manager to suit the row. The lambdas capture by reference, which
		// holds because they run while this function's locals are still alive.
		TFunction<void()> Arrange;
		bool bWithoutConnecting;
		bool bWithConnecting;
	};
	// The connecting row is the one where the two answers differ. Queued join work counts while
	// the state is Offline and no longer once it is Online.
	const FCase Cases[] = {
		{TEXT("nothing under way"), [] {}, false, false},
		{TEXT("connecting"), [&] { Social->SetConnecting(true); }, false, true},
		{TEXT("an invite pending"), [&] { Social->bPendingInvite = true; }, true, true},
		{TEXT("joining a party"), [&] { Social->SetMultiplayerState(ESocialMultiplayerState::JoiningParty); }, true, true},
		{TEXT("joining a game session"), [&] { Social->SetMultiplayerState(ESocialMultiplayerState::JoiningGameSession); }, true, true},
		{TEXT("join work queued while offline"), [&] { Social->bJoinWorkQueued = true; }, true, true},
		{TEXT("a join address pending while offline"), [&] { Social->PendingJoinAddress = TEXT("127.0.0.1:7777"); }, true, true},
		{TEXT("join work queued while online"), [&] { Social->SetMultiplayerState(ESocialMultiplayerState::Online); Social->bJoinWorkQueued = true; }, false, false},
	};
	for (const FCase& Case : Cases)
	{
		// Every row uses the same manager, so each field a row may set is cleared first. Offline
		// is the starting state, which the two offline rows rely on without setting it.
		Social->SetConnecting(false);
		Social->bPendingInvite = false;
		Social->bJoinWorkQueued = false;
		Social->PendingJoinAddress.Empty();
		Social->SetMultiplayerState(ESocialMultiplayerState::Offline);
		Case.Arrange();
		EXPECT_EQ(UCorvainMultiplayerStatics::IsJoiningOnlineSession(World, false), Case.bWithoutConnecting) << Case.What;
		// The flag is left out here, so this line also fixes its default: connecting counts.
		EXPECT_EQ(UCorvainMultiplayerStatics::IsJoiningOnlineSession(World), Case.bWithConnecting) << Case.What;
	}
}

namespace
{
	// The statics world with the project's collision profiles, a 40 m floor (top at z = 0) and
	// navigation bounds round it, its mesh built by one frame.
	class FNavLocationTest : public FStaticsWorldTest
	{
	protected:
		// Runs once for the suite, and the order matters: the project directory tells where the
		// config lies, the engine ini is loaded from there, and the collision profiles are then
		// read from that ini.
		static void SetUpTestSuite()
		{
			FPaths::SetProjectDir((FString(QUILLARK_SOURCE_DIR) + TEXT("/")));
			FConfigCacheIni::LoadGlobalIniFile(GEngineIni, TEXT("Engine"), nullptr, true);
			UCollisionProfile::Get()->LoadProfileConfig();
		}

		// The directories are process-wide, so they are put back for the suites that follow.
		static void TearDownTestSuite() { FPaths::ResetDirectories(); }

		virtual void SetUp() override
		{
			FStaticsWorldTest::SetUp();
			// The scales apply to a brush of 200 units. For the floor, 20 × 200 gives 4000 units
			// across and 0.1 × 200 gives a thickness of 20, which centred at -10 puts the top at
			// 0. The bounds come to 4200 units across, a little wider than the floor.
			World->SpawnActor<ABlockingVolume>(ABlockingVolume::StaticClass(), FTransform(FRotator::ZeroRotator, FVector(0.f, 0.f, -10.f), FVector(20.f, 20.f, 0.1f)));
			World->SpawnActor<ANavMeshBoundsVolume>(ANavMeshBoundsVolume::StaticClass(), FTransform(FRotator::ZeroRotator, FVector::ZeroVector, FVector(21.f, 21.f, 5.f)));
			// Without this frame there would be no navigation mesh for the tests to query.
			Step();
		}
	};
}

// The search goes in steps: a projection within MaxRadius, then a point within the preferred
// radius if that is positive, else one within the maximum. Failure leaves the output alone.
TEST_F(FNavLocationTest, ProjectsFirstThenFallsBackToReachablePointsInThePreferredAndMaximumRadius)
{
	struct FCase
	{
		const TCHAR* What;
		FVector Source;
		float PreferRadius;
		float MaxRadius;
		bool bFound;
		// The horizontal distance the answer may lie from the source.
		float MaxOffset;
	};
	// A source 60 above the floor is within the extent of 100 and lands straight below. At 200 it
	// is beyond 100, and beyond 150 in the third row, so the fallback answers within its radius;
	// the limits 301 and 151 are those radii with one unit to spare. At 3000 the fallback fails
	// too.
	const FCase Cases[] = {
		{TEXT("just above the floor: projected"), FVector(-1000.f, 500.f, 60.f), 300.f, 100.f, true, 1.f},
		// Too high for the extent of MaxRadius, low enough for the default projection of the fallback.
		{TEXT("above the extent: within the preferred radius"), FVector(-1000.f, 500.f, 200.f), 300.f, 100.f, true, 301.f},
		{TEXT("above the extent, no preferred radius: within the maximum"), FVector(-1000.f, 500.f, 200.f), -1.f, 150.f, true, 151.f},
		{TEXT("far above the floor"), FVector(-1000.f, 500.f, 3000.f), 300.f, 100.f, false, 0.f},
	};
	for (const FCase& Case : Cases)
	{
		// A value no search would give, so that a write to the output on failure shows up.
		const FVector Untouched(1.f, 2.f, 3.f);
		FVector Found = Untouched;
		EXPECT_EQ(UStatics::FindNavLocation(World, Case.Source, Case.PreferRadius, Case.MaxRadius, Found), Case.bFound) << Case.What;
		if (Case.bFound)
		{
			// The mesh follows the floor only roughly in height, hence the tolerance of 15.
			EXPECT_NEAR(Found.Z, 0.f, 15.f) << Case.What;
			// The distance is measured flat. With height included, the first row's drop of 60
			// alone would break its limit of 1.
			EXPECT_LE(FVector::Dist2D(Found, Case.Source), Case.MaxOffset) << Case.What << " " << *Found.ToString();
		}
		else
		{
			EXPECT_EQ(Found, Untouched) << Case.What;
		}
	}
	// The world is checked before the output is of any use, so the result is all that is tested
	// here.
	FVector Unused;
	EXPECT_FALSE(UStatics::FindNavLocation(nullptr, FVector::ZeroVector, 100.f, 100.f, Unused)) << "no world";
}

namespace
{
	// An actor tagged as enemy-like at Location, with the components its setup names.
	struct FEnemyLikeSetup
	{
		const TCHAR* What;
		FVector Location;
		bool bTagged;
		int32 Invulnerable; // -1 no health component, 0 vulnerable, 1 invulnerable
		int32 AimAssistable; // -1 no aim-assist target, 0 not assistable, 1 assistable
		// Above zero, the override below replaces the component's own flag; at -1 no override is
		// running.
		float OverrideTimer;
		bool bOverrideAssistable;
	};
}

// The tag and the range select the actors. The targetable flag then drops invulnerable ones and
// those whose aim assist is off, while an actor with neither component passes.
TEST_F(FWorldActionsTest, EnemyLikeActorsAreTheTaggedOnesInRangeAndTargetable)
{
	// The range includes its edge: 500 is in and 501 is out. The last row's timer of 0.00005 is
	// above zero yet counts as run out, so the actor's own flag applies and it stays targetable.
	const FEnemyLikeSetup Setups[] = {
		{TEXT("near, bare"), FVector(100.f, 0.f, 0.f), true, -1, -1, -1.f, false},
		{TEXT("near, untagged"), FVector(100.f, 0.f, 0.f), false, -1, -1, -1.f, false},
		{TEXT("at the range's edge"), FVector(0.f, 500.f, 0.f), true, 0, 1, -1.f, false},
		{TEXT("out of range"), FVector(0.f, 0.f, 501.f), true, -1, -1, -1.f, false},
		{TEXT("invulnerable"), FVector(50.f, 0.f, 0.f), true, 1, -1, -1.f, false},
		{TEXT("not assistable"), FVector(50.f, 0.f, 0.f), true, -1, 0, -1.f, false},
		{TEXT("not assistable, overridden on"), FVector(50.f, 0.f, 0.f), true, -1, 0, 2.f, true},
		{TEXT("assistable, overridden off"), FVector(50.f, 0.f, 0.f), true, -1, 1, 2.f, false},
		{TEXT("assistable, override run out"), FVector(50.f, 0.f, 0.f), true, -1, 1, 0.00005f, false},
	};
	TMap<FString, AActor*> Actors;
	for (const FEnemyLikeSetup& Setup : Setups)
	{
		AActor* Actor = World->SpawnActor<AActor>();
		// A plain AActor has no root component, and without one SetActorLocation has nothing to
		// move.
		USceneComponent* Root = NewObject<USceneComponent>(Actor);
		Actor->SetRootComponent(Root);
		Root->RegisterComponent();
		Actor->SetActorLocation(Setup.Location);
		if (Setup.bTagged)
		{
			Actor->Tags.Add(TEXT("TreatAsEnemy"));
		}
		// At -1 the component is not created at all, which is a different case from one that says
		// no.
		if (Setup.Invulnerable >= 0)
		{
			UHealthComponent* Health = NewObject<UHealthComponent>(Actor);
			Health->RegisterComponent();
			Health->ChangeGodMode(Setup.Invulnerable == 1);
		}
		if (Setup.AimAssistable >= 0)
		{
			UAimAssistTargetComponent* Aim = NewObject<UAimAssistTargetComponent>(Actor);
			Aim->bIsAimAssistable = Setup.AimAssistable == 1;
			Aim->OverrideTimer = Setup.OverrideTimer;
			Aim->OverrideSettings.bEnableAimAssist = Setup.bOverrideAssistable;
			Aim->RegisterComponent();
		}
		Actors.Add(Setup.What, Actor);
	}
	// Walks the map in the order the setups were added, not the order of the result, so the
	// expected lists do not depend on how the search visits actors. Actors outside the map are
	// left out, which is why the host character is checked separately.
	auto Names = [&](const TArray<AActor*>& Found)
	{
		TArray<FString> Out;
		for (const TPair<FString, AActor*>& Entry : Actors)
		{
			if (Found.Contains(Entry.Value))
			{
				Out.Add(Entry.Key);
			}
		}
		return Out;
	};
	// The array starts with an actor that carries no setup, to show that old contents do not
	// survive the call.
	TArray<AActor*> Found = {HostCharacter()};
	UStatics::FindEnemyLikeActorsInRange(World, FVector::ZeroVector, 500.f, false, Found);
	EXPECT_EQ(Names(Found), (TArray<FString>{TEXT("near, bare"), TEXT("at the range's edge"), TEXT("invulnerable"), TEXT("not assistable"),
		TEXT("not assistable, overridden on"), TEXT("assistable, overridden off"), TEXT("assistable, override run out")}));
	EXPECT_FALSE(Found.Contains(HostCharacter())) << "the output is emptied first";

	// Of the seven in range, three fall away: the invulnerable one, the one not assistable, and
	// the one overridden off.
	UStatics::FindEnemyLikeActorsInRange(World, FVector::ZeroVector, 500.f, true, Found);
	EXPECT_EQ(Names(Found), (TArray<FString>{TEXT("near, bare"), TEXT("at the range's edge"), TEXT("not assistable, overridden on"), TEXT("assistable, override run out")}));

	UStatics::FindEnemyLikeActorsInRange(World, FVector::ZeroVector, -1.f, false, Found);
	// Eight of the nine setups are tagged, and the one at 501 is now among them.
	EXPECT_EQ(Found.Num(), 8) << "a negative range keeps every tagged actor";
}

TEST_F(FWorldActionsTest, SpawningFinishesAtTheGivenPlaceOnlyForActorClasses)
{
	// The host character serves as both owner and instigator, and both must be on the actor when
	// it is returned.
	AActor* Spawned = UStatics::SpawnCorvainActorOfClass(World, ARoomObjectTestActor::StaticClass(), FVector(10.f, 20.f, 30.f), FRotator(0.f, 90.f, 0.f),
		ESpawnActorCollisionHandlingMethod::AlwaysSpawn, HostCharacter(), HostCharacter());
	// An assertion, not an expectation, because the lines below use the pointer.
	ASSERT_NE(Spawned, nullptr);
	EXPECT_TRUE(Spawned->IsA<ARoomObjectTestActor>());
	EXPECT_TRUE(Spawned->GetActorLocation().Equals(FVector(10.f, 20.f, 30.f)));
	EXPECT_NEAR(Spawned->GetActorRotation().Yaw, 90.f, 1e-3f);
	EXPECT_EQ(Spawned->GetOwner(), HostCharacter());
	EXPECT_EQ(Spawned->GetInstigator(), HostCharacter());
	EXPECT_TRUE(Spawned->HasActorBegunPlay()) << "construction was finished";

	// A missing class and a missing world each give null and no actor.
	EXPECT_EQ(UStatics::SpawnCorvainActorOfClass(World, nullptr, FVector::ZeroVector, FRotator::ZeroRotator, ESpawnActorCollisionHandlingMethod::AlwaysSpawn, nullptr, nullptr), nullptr);
	EXPECT_EQ(UStatics::SpawnCorvainActorOfClass(nullptr, AActor::StaticClass(), FVector::ZeroVector, FRotator::ZeroRotator, ESpawnActorCollisionHandlingMethod::AlwaysSpawn, nullptr, nullptr), nullptr);
}

namespace
{
	// Adds nothing to the base; googletest names a suite after its fixture, so this gives the
	// helper tests a suite of their own.
	class FHelperWorldTest : public FStaticsWorldTest
	{
	};
}

TEST_F(FHelperWorldTest, TheLevelsMapNameAndTheMapPathWithoutItsStreamingPrefix)
{
	// The level's name is that of the world it belongs to.
	EXPECT_EQ(UCorvainHelperLibrary::GetActorLevelName(HostCharacter()), World->GetFName());
	EXPECT_EQ(UCorvainHelperLibrary::GetActorLevelName(nullptr), NAME_None);
	// An editor session's map: its package and a streamed sublevel's name both carry the prefix.
	UWorld* Map = NewObject<UWorld>(CreatePackage(TEXT("/Game/Maps/UEDPIE_0_Arena/uedpie_0_Rooms")), TEXT("Arena"));
	struct FCase
	{
		const TCHAR* Prefix;
		const TCHAR* Expected;
	};
	// The prefix is removed wherever it occurs and without regard to case: UEDPIE_0_ goes from the
	// package folder and from the lower-case sublevel name. With the prefix "ue" just those two
	// letters go from each, leaving DPIE_0_Arena and dpie_0_Rooms.
	const FCase Cases[] = {
		{TEXT("UEDPIE_0_"), TEXT("/Game/Maps/Arena/Rooms")},
		{TEXT("ue"), TEXT("/Game/Maps/DPIE_0_Arena/dpie_0_Rooms")},
		{TEXT(""), TEXT("/Game/Maps/UEDPIE_0_Arena/uedpie_0_Rooms")},
	};
	for (const FCase& Case : Cases)
	{
		// The prefix is read from the world on each call, so one world serves all the rows.
		Map->StreamingLevelsPrefix = Case.Prefix;
		EXPECT_EQ(UCorvainHelperLibrary::GetCurrentMapPathName(Map), Case.Expected) << Case.Prefix;
	}
	EXPECT_EQ(UCorvainHelperLibrary::GetCurrentMapPathName(nullptr), TEXT(""));
	EXPECT_TRUE(UCorvainHelperLibrary::IsNavigationCause(FFocusEvent(EFocusCause::Navigation)));
	EXPECT_FALSE(UCorvainHelperLibrary::IsNavigationCause(FFocusEvent(EFocusCause::Mouse)));
	EXPECT_EQ(UCorvainHelperLibrary::GetCause(FFocusEvent(EFocusCause::Cleared)), EFocusCause::Cleared);
}

TEST(FDebugCrashTest, CrashesOnlyInADeveloperBuild)
{
	// The two calls below would end the test process in developer mode, so the test stops here if
	// it is on.
	ASSERT_FALSE(UZRNGameBlueprintLibrary::IsDeveloperMode());
	UCorvainDebugLibrary::DebugCrashNullRef();
	UCorvainDebugLibrary::DebugCrashUeFatal();
	// In this style the death test's child process runs the test again from its start, rather than
	// carrying on from a fork.
	GTEST_FLAG_SET(death_test_style, "threadsafe");
	// The statement runs in the child process, so developer mode is switched on there and stays
	// off here.
	EXPECT_DEATH(
		{
			UZRNGameBlueprintLibrary::SetDeveloperMode(true);
			UCorvainDebugLibrary::DebugCrashNullRef();
		},
		"");
	// The mode has to be set again, since the first child's change ended with it.
	EXPECT_DEATH(
		{
			UZRNGameBlueprintLibrary::SetDeveloperMode(true);
			UCorvainDebugLibrary::DebugCrashUeFatal();
		},
		"");
}

// Nothing is rendered, so nothing is ever to precompile; the fast resume sets the mode and ends a
// pause.
TEST(FShaderPipelineCacheTest, NothingToPrecompileAndTheFastResumeEndsAPause)
{
	EXPECT_FALSE(UCorvainHelperLibrary::IsPrecompilationRequired());
	EXPECT_EQ(UCorvainHelperLibrary::NumPrecompilesRemaining(), 0);
	// Background mode and a pause are set up first, so that both results below can only come from
	// the resume.
	FShaderPipelineCache::SetBatchMode(FShaderPipelineCache::BatchMode::Background);
	FShaderPipelineCache::PauseBatching();
	UCorvainHelperLibrary::ResumeBatchingFast();
	EXPECT_EQ(FShaderPipelineCache::GetBatchMode(), FShaderPipelineCache::BatchMode::Fast);
	EXPECT_FALSE(FShaderPipelineCache::IsBatchingPaused());
}
