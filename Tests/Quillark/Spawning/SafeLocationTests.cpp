// The safe location: what ground counts as safe (static or tagged, four probes hitting, nothing
// dangerous, away from damaging beams), the one-tick life of a candidate, and the streaming focus
// kept at the stored place.
#include "Components/CapsuleComponent.h"
#include "EngineUtils.h"
#include "Game/Bullets/BeamInstance.h"
#include "Game/Bullets/BeamManager.h"
#include "Game/Bullets/BeamSpawnParameters.h"
#include "Game/Components/SafeLocationComponent.h"
#include "Game/Damage/CorvainDamageEnums.h"
#include "Game/LevelGen/LevelGenStreamingFocus.h"
#include "Game/Player/PlayerCharacter.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "RoomSideTestTypes.h"
#include "RoomSideWorldTest.h"

namespace
{
	// Puts a player on the floor of room 1 and lets the component store that place. The tests then
	// move the player to room 2, which has ground only where a test spawns it, and look at whether
	// the stored place followed.
	class FSafeLocationTest : public FRoomSideWorldTest
	{
	protected:
		virtual void SetUp() override
		{
			FRoomSideWorldTest::SetUp();
			Player = SpawnPlayer(OnRoomOneFloor());
			Safe = Player->SafeLocationComponent;
			// A candidate is stored on the tick after its probes were issued, so one frame is not
			// enough. Ten leave room for landing as well.
			Step(10);
		}

		// Ground in room 2 with its top at Z 0, from X = Centre.X - 200 to Centre.X + ReachPlusX.
		ARoomSideTestBlock* SpawnGround(float ReachPlusX, bool bMovable = false)
		{
			// A reach of 200 gives a block 400 wide, centred on StandX. A reach of 10 gives one
			// 210 wide, centred 95 below StandX: it still carries the player, but the probe on the
			// +X side finds nothing. The centre at Z -50 with a half height of 50 puts the top at
			// 0.
			const float MinX = StandX() - 200.f;
			const float MaxX = StandX() + ReachPlusX;
			return SpawnBlock(FVector((MinX + MaxX) * 0.5f, 0.f, -50.f), FVector((MaxX - MinX) * 0.5f, 200.f, 50.f), bMovable);
		}

		float StandX() const { return RoomCenter(2).X; }

		// Walks onto the place in room 2 and lets the safe location see it for a few ticks.
		void StandInRoomTwo()
		{
			const float HalfHeight = Player->GetCapsuleComponent()->GetScaledCapsuleHalfHeight();
			Player->SetActorLocation(FVector(StandX(), 0.f, HalfHeight + 1.f));
			// The capsule starts one unit above the ground, and falling mode makes the movement
			// component land it and find its floor anew instead of keeping the one from room 1.
			Player->GetCharacterMovement()->SetMovementMode(MOVE_Falling);
			Step(10);
		}

		// Only X is compared, because the rooms are told apart by it here and the height may
		// differ a little after landing.
		bool MovedToRoomTwo() const { return FMath::IsNearlyEqual(Safe->GetSafeLocation().X, StandX(), 1.f); }

		APlayerCharacter* Player = nullptr;
		USafeLocationComponent* Safe = nullptr;
	};
}

TEST_F(FSafeLocationTest, StandingOnTheRoomsStaticFloorStoresThePlaceAndKeepsAStreamingFocusThere)
{
	ASSERT_TRUE(Safe->HasSafeLocation());
	EXPECT_TRUE(Safe->GetSafeLocation().Equals(Player->GetActorLocation(), 1.f)) << TCHAR_TO_UTF8(*Safe->GetSafeLocation().ToString());
	EXPECT_EQ(Safe->GetCandidateRoomIndex(), 1);
	// The first candidate is already stored at this point, so the four pending traces belong to
	// the one after it. Probing goes on while the player stands still.
	EXPECT_EQ(Safe->GetNumPendingGroundTraces(), 4) << "the next candidate is being probed";
	EXPECT_TRUE(Safe->IsComponentTickEnabled());
	EXPECT_EQ(Safe->PrimaryComponentTick.TickGroup, TG_PrePhysics);

	ULevelGenStreamingFocus* Focus = Safe->GetStreamingFocus();
	ASSERT_NE(Focus, nullptr);
	EXPECT_EQ(Focus->GetFName(), FName(TEXT("SafeLocationStreamingFocus")));
	EXPECT_TRUE(Focus->IsActive());
	EXPECT_TRUE(Focus->IsPositionDimensionsOverrideSet());
	EXPECT_TRUE(Focus->PositionOverride.Equals(Safe->GetSafeLocation(), 1.f));
	EXPECT_EQ(Focus->DimensionsOverride, FVector(550.f, 550.f, 700.f));

	Safe->Deactivate();
	EXPECT_FALSE(Safe->IsComponentTickEnabled());
	EXPECT_FALSE(Focus->IsActive()) << "the focus follows the component's activity";
	Safe->Activate();
	EXPECT_TRUE(Safe->IsComponentTickEnabled());
	EXPECT_TRUE(Focus->IsActive());
}

// Each case lays its own ground in room 2, walks the player onto it and checks whether the stored
// place moved there. The cases share one world, so every round first restores the starting state
// and ends by removing its blocks.
TEST_F(FSafeLocationTest, OnlyStaticOrTaggedGroundThatAllFourProbesFindSafeBecomesTheSafeLocation)
{
	struct FCase
	{
		const TCHAR* Name;
		TFunction<void()> Arrange;
		bool bMoves;
	};
	const FCase Cases[] = {
		{TEXT("static ground"), [this] { SpawnGround(200.f); }, true},
		{TEXT("a moving platform"), [this] { SpawnGround(200.f, true); }, false},
		{TEXT("a moving platform tagged safe"), [this] { SpawnGround(200.f, true)->Tags.Add(TEXT("SafeRespawnPositition")); }, true},
		{TEXT("a moving platform whose body is tagged safe"), [this] { SpawnGround(200.f, true)->Box->ComponentTags.Add(TEXT("SafeRespawnPositition")); }, true},
		{TEXT("ground tagged dangerous"), [this] { SpawnGround(200.f)->Tags.Add(TEXT("DangerousRespawnPositition")); }, false},
		{TEXT("one probe on a dangerous block"), [this] {
			 SpawnGround(10.f);
			 // This block runs from StandX + 10 to StandX + 210 and meets the end of the short
			 // ground without a gap. The player stands on good ground, and the probe on the +X
			 // side is the one that finds the dangerous tag.
			 SpawnBlock(FVector(StandX() + 110.f, 0.f, -50.f), FVector(100.f, 200.f, 50.f))->Tags.Add(TEXT("DangerousRespawnPositition"));
		 }, false},
		{TEXT("one probe over nothing"), [this] { SpawnGround(10.f); }, false},
	};
	const FVector Start = Safe->GetSafeLocation();
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		Player->SetActorLocation(OnRoomOneFloor());
		// Lets candidates from the previous round run out before the stored place is reset.
		// Otherwise one of them could overwrite Start on the next tick.
		Step(3);
		Safe->SetSafeLocationAndRotation(Start, FRotator::ZeroRotator);
		// Remembers the blocks that stood before the case, so that the loop at the end destroys
		// just those the case added.
		TArray<AActor*> Before;
		for (TActorIterator<ARoomSideTestBlock> It(World); It; ++It)
		{
			Before.Add(*It);
		}
		Case.Arrange();
		StandInRoomTwo();
		// The negative cases mean something only if the player really stands there. Without this
		// check a player who fell past the ground would also leave the place unchanged, and the
		// case would pass for the wrong reason.
		ASSERT_TRUE(Player->GetCharacterMovement()->IsMovingOnGround());
		EXPECT_EQ(MovedToRoomTwo(), Case.bMoves) << TCHAR_TO_UTF8(*Safe->GetSafeLocation().ToString());
		for (TActorIterator<ARoomSideTestBlock> It(World); It; ++It)
		{
			if (!Before.Contains(*It))
			{
				It->Destroy();
			}
		}
	}
}

// Gap is the free space between the surface of the beam and the surface of the capsule. At 60 the
// beam blocks the place, at exactly 70 it no longer does, so the limit itself counts as far
// enough.
TEST_F(FSafeLocationTest, ADamagingBeamWithinSeventyUnitsOfTheCapsuleKeepsThePreviousPlace)
{
	ABeamManager* Beams = World->SpawnActor<ABeamManager>();
	SpawnGround(200.f);
	const UCapsuleComponent* Capsule = Player->GetCapsuleComponent();
	const FVector Start = Safe->GetSafeLocation();
	for (const float Gap : {60.f, 70.f})
	{
		SCOPED_TRACE(Gap);
		Safe->SetSafeLocationAndRotation(Start, FRotator::ZeroRotator);
		FBeamSpawnParameters Params;
		Params.BeamType = EBeamType::DirectBeam;
		Params.MaxDistance = 600.f;
		Params.DamageTarget = static_cast<uint8>(EDamageTarget::Player);
		Params.CollisionRadius = 10.f;
		// A beam along X beside the capsule, at the capsule's centre height.
		const float Y = Gap + Params.CollisionRadius + Capsule->GetScaledCapsuleRadius();
		// Y adds both radii to the gap: for a capsule radius of 40 and a gap of 60 it is 60 + 10 +
		// 40 = 110. Z matches the height at which StandInRoomTwo sets the capsule down, so the
		// distance is purely sideways.
		const float Z = Capsule->GetScaledCapsuleHalfHeight() + 1.f;
		Params.Origin = FVector(StandX() - 300.f, Y, Z);
		UBeamInstance* Beam = Beams->SpawnBeam(Player, Params);
		ASSERT_NE(Beam, nullptr);
		Beam->SetActive(true);
		// The beam runs from 300 before the player to 300 past him, which is the 600 of
		// MaxDistance, so its nearest point lies beside the capsule and not at an end.
		Beam->SetInitialBeamMaxEndLocation(FVector(StandX() + 300.f, Y, Z));
		StandInRoomTwo();
		EXPECT_EQ(MovedToRoomTwo(), Gap >= 70.f);
		// The beam goes before the next round, or the one at 60 would still block the place when
		// 70 is tried.
		Beams->DestroyBeam(Beam);
		Player->SetActorLocation(OnRoomOneFloor());
		Step(3);
	}
}

TEST_F(FSafeLocationTest, ACandidateLivesOneTickAndStaleProbesAreNeverRead)
{
	SpawnGround(200.f);
	const FVector Start = Safe->GetSafeLocation();
	StandInRoomTwo();
	// Shows that this ground is acceptable, so that the unchanged place further down can only come
	// from the stale probes.
	ASSERT_TRUE(MovedToRoomTwo());

	// Probes issued, then the component sleeps two frames: their answers are gone when it wakes.
	Player->SetActorLocation(OnRoomOneFloor());
	Step(3);
	Safe->SetSafeLocationAndRotation(Start, FRotator::ZeroRotator);
	// Moves the player without StandInRoomTwo, because the ticks are counted from here and its ten
	// steps would already store the place.
	Player->SetActorLocation(FVector(StandX(), 0.f, Player->GetActorLocation().Z));
	Step();
	Safe->Deactivate();
	Step(2);
	Safe->Activate();
	// This tick finds probes that are three frames old, drops them and issues new ones. The stored
	// place therefore still has to be Start.
	Step();
	EXPECT_TRUE(Safe->GetSafeLocation().Equals(Start, 1.f)) << "a result from an earlier frame is never taken as fresh";
	Step();
	EXPECT_TRUE(MovedToRoomTwo()) << "the fresh candidate of the waking tick is stored on the next";

	Player->GetCharacterMovement()->SetMovementMode(MOVE_Flying);
	Step();
	EXPECT_FALSE(Safe->IsCandidatePending()) << "no candidate off the ground";
	EXPECT_EQ(Safe->GetNumPendingGroundTraces(), 0);
}

// Where a partner is brought beside the player: the safe location, unless it lies within two
// capsule widths of the player (R = 2 x 40 + 1 = 81 at scale 1); then at R in its direction at
// the player's height, or R behind the player when it lies straight below.
TEST_F(FSafeLocationTest, TheTeleportSafeLocationKeepsTwoCapsuleWidthsFromThePlayer)
{
	UCapsuleComponent* Capsule = Player->GetCapsuleComponent();
	// Fixes the radius at 40 whatever the player class uses, since the expected offsets below are
	// worked out from it.
	Capsule->SetCapsuleSize(40.f, Capsule->GetUnscaledCapsuleHalfHeight());
	Safe->Deactivate();
	const FVector At(1000.f, 2000.f, 300.f);
	Player->GetCharacterMovement()->SetMovementMode(MOVE_Flying);
	// A yaw of 90 faces +Y, so behind the player is -Y. That is why the case straight below
	// expects -81 on Y.
	Player->SetActorLocationAndRotation(At, FRotator(0.f, 90.f, 0.f));
	struct FCase
	{
		const TCHAR* Name;
		FVector SafeOffset;
		FVector Scale;
		FVector Expected;
	};
	// The distance is measured in the horizontal plane: 50 to the side and 50 down counts as 50,
	// which is below 81. The last case scales the radius by the smaller of 2 and 0.5, giving 2 x
	// 20 + 1 = 41; the Z scale of 3 plays no part.
	const FCase Cases[] = {
		{TEXT("500 away, unchanged with its height"), FVector(500.f, 0.f, -50.f), FVector::OneVector, At + FVector(500.f, 0.f, -50.f)},
		{TEXT("50 away, pushed out to 81 at the player's height"), FVector(0.f, 50.f, -50.f), FVector::OneVector, At + FVector(0.f, 81.f, 0.f)},
		{TEXT("exactly 81 away: the player's height"), FVector(81.f, 0.f, -50.f), FVector::OneVector, At + FVector(81.f, 0.f, 0.f)},
		{TEXT("straight below: 81 behind the facing"), FVector(0.f, 0.f, -200.f), FVector::OneVector, At + FVector(0.f, -81.f, 0.f)},
		{TEXT("non-uniform scale: the smaller of X and Y"), FVector(10.f, 0.f, 0.f), FVector(2.f, 0.5f, 3.f), At + FVector(41.f, 0.f, 0.f)},
	};
	for (const FCase& Case : Cases)
	{
		Player->SetActorScale3D(Case.Scale);
		Safe->SetSafeLocationAndRotation(At + Case.SafeOffset, FRotator::ZeroRotator);
		EXPECT_TRUE(Safe->GetTeleportSafeLocation().Equals(Case.Expected, 0.01f)) << TCHAR_TO_UTF8(Case.Name) << ": " << TCHAR_TO_UTF8(*Safe->GetTeleportSafeLocation().ToString());
	}
	Player->SetActorScale3D(FVector::OneVector);
	Player->Destroy();
	// A destroyed actor's objects stay in memory until garbage collection, so the component can
	// still be asked. The last case left an offset of 10, and it now comes back as it is, not
	// pushed out to 41.
	EXPECT_TRUE(Safe->GetTeleportSafeLocation().Equals(At + Cases[4].SafeOffset, 0.01f)) << "the stored place once the player is going";
}

TEST_F(FSafeLocationTest, BeforeAnySafeLocationTheTeleportSafeLocationIsTheOwnersPlace)
{
	APlayerCharacter* Fresh = SpawnPlayer(OnRoomOneFloor() + FVector(0.f, 300.f, 0.f));
	// This component is never registered and so never ticks, which keeps it without a stored place
	// however the player stands.
	USafeLocationComponent* FreshSafe = NewObject<USafeLocationComponent>(Fresh);
	EXPECT_FALSE(FreshSafe->HasSafeLocation());
	EXPECT_TRUE(FreshSafe->GetTeleportSafeLocation().Equals(Fresh->GetActorLocation(), 0.01f));
}
