// The room kill plane: its height from the room's placed level, when it holds off (biome, drop
// volume, a fall in progress, the "off" reset), and the kill-Z volumes it removes.
#include "Components/BoxComponent.h"
#include "Game/Components/PlayerFellOutOfWorldComponent.h"
#include "Game/Components/RuntimePlayerRoomKillZ.h"
#include "Game/Components/SafeLocationComponent.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Spawning/DropVolume.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "GameFramework/KillZVolume.h"
#include "RoomSideTestTypes.h"
#include "RoomSideWorldTest.h"

namespace
{
	// Moves a flying player below or beside the kill plane and counts the falls that a recorder
	// hears from OnFellOutOfWorld. The plane is checked on the component's tick, so a change of
	// place or setting shows in the count after a Step. A fall runs on for many frames and holds
	// the plane off meanwhile; a test that needs the next fall or a settled player calls
	// FinishTheFall first or broadcasts the completion itself.
	class FRoomKillPlaneTest : public FRoomSideWorldTest
	{
	protected:
		virtual void SetUp() override
		{
			FRoomSideWorldTest::SetUp();
			Player = SpawnPlayer(OnRoomOneFloor());
			KillPlane = Player->FindComponentByClass<URuntimePlayerRoomKillZ>();
			Recorder = NewObject<URoomSideFallRecorder>(GetTransientPackage());
			// The delegate holds its listener weakly; without the root the recorder could be
			// garbage collected.
			Recorder->AddToRoot();
			Rooted.Add(Recorder);
			Player->OnFellOutOfWorld.AddDynamic(Recorder, &URoomSideFallRecorder::OnFell);
			// The plane's falls here are about the plane: none of them hurts.
			Player->FindComponentByClass<UPlayerFellOutOfWorldComponent>()->FellOutOfWorldDamage = 0.f;
			// Gives the plane time to take room 1's height, which the first test reads without
			// stepping.
			Step(2);
		}

		// Below room 1's floor and its kill plane, held there (flying, no fall) for a frame.
		void DropBelowRoomOne()
		{
			// Flying without velocity keeps the player at this height, so a later frame still
			// finds it below the plane.
			Player->GetCharacterMovement()->SetMovementMode(MOVE_Flying);
			Player->GetCharacterMovement()->Velocity = FVector::ZeroVector;
			Player->SetActorLocation(RoomCenter(1) - FVector(0.f, 0.f, 600.f));
		}

		// Steps until the player's fall out of the world has run its phases.
		void FinishTheFall()
		{
			const UPlayerFellOutOfWorldComponent* Fall = Player->FindComponentByClass<UPlayerFellOutOfWorldComponent>();
			// The limit of 600 frames ends the loop even if the fall does not; with no fall under
			// way it returns at once.
			for (int32 Frame = 0; Frame < 600 && Fall->IsHandlingFall(); ++Frame)
			{
				Step();
			}
		}

		ADropVolume* SpawnDropVolume(const FVector& Centre)
		{
			ADropVolume* Volume = World->SpawnActor<ADropVolume>(Centre, FRotator::ZeroRotator);
			UBoxComponent* Box = NewObject<UBoxComponent>(Volume, TEXT("Shaft"));
			Box->InitBoxExtent(FVector(100.f, 100.f, 400.f));
			Box->SetCollisionProfileName(TEXT("DynamicPlayerTrigger"), false);
			Volume->SetRootComponent(Box);
			Box->RegisterComponent();
			// The box replaced the root the volume was spawned with and starts without its place,
			// so the location is set again.
			Volume->SetActorLocation(Centre);
			return Volume;
		}

		APlayerCharacter* Player = nullptr;
		URuntimePlayerRoomKillZ* KillPlane = nullptr;
		URoomSideFallRecorder* Recorder = nullptr;
	};
}

TEST_F(FRoomKillPlaneTest, TheRoomsPlacedLevelSetsThePlaneAndALivingPlayerBelowItFallsOut)
{
	ASSERT_NE(KillPlane, nullptr) << "every player carries one";
	EXPECT_TRUE(KillPlane->IsComponentTickEnabled());
	EXPECT_FLOAT_EQ(KillPlane->GetCachedKillZ(), -500.f) << "room 1's level stands at Z 0, its bounds reach 500 below";
	EXPECT_EQ(Recorder->Falls, 0) << "standing on the floor";

	// Read before the drop, since this is where the fall has to bring the player back.
	const FVector Safe = Player->SafeLocationComponent->GetSafeLocation();
	DropBelowRoomOne();
	Step();
	EXPECT_EQ(Recorder->Falls, 1);
	Step(3);
	EXPECT_EQ(Recorder->Falls, 1) << "once per fall";
	FinishTheFall();
	EXPECT_TRUE(Player->GetActorLocation().Equals(Safe, 1.f)) << "the fall puts the player back at its safe location";
}

TEST_F(FRoomKillPlaneTest, ThePlaneHoldsOffOutsideItsBiomesInADropVolumeAndDuringAFall)
{
	UPlayerFellOutOfWorldComponent* Fall = Player->FindComponentByClass<UPlayerFellOutOfWorldComponent>();
	ASSERT_NE(Fall, nullptr);

	// The mask has one bit per biome, at the biome's own number; here Swamp's bit is the only one
	// set.
	KillPlane->ActiveInBiomes = 1 << static_cast<int32>(EBiome::Swamp);
	DropBelowRoomOne();
	Step(3);
	EXPECT_EQ(Recorder->Falls, 0) << "AlienForest's bit is clear";
	// Bits 1 to 14 are set, so the plane works in the running biome again. The player is still
	// below it, and no frame may pass before the drop volume stands.
	KillPlane->ActiveInBiomes = 0x7FFE;

	SpawnDropVolume(RoomCenter(1) - FVector(0.f, 0.f, 600.f));
	// The small move makes the player update its overlaps, so that it notices the volume spawned
	// around it.
	Player->SetActorLocation(Player->GetActorLocation() + FVector(0.f, 0.f, 1.f));
	Step(3);
	EXPECT_EQ(KillPlane->GetDropVolumeOverlapCount(), 1);
	EXPECT_EQ(Recorder->Falls, 0) << "a player inside a drop volume is meant to be down there";
	// 300 sideways clears the box, which reaches 100 from its centre, while the height stays below
	// the plane.
	Player->SetActorLocation(Player->GetActorLocation() + FVector(300.f, 0.f, 0.f));
	Step();
	EXPECT_EQ(KillPlane->GetDropVolumeOverlapCount(), 0);
	EXPECT_EQ(Recorder->Falls, 1) << "leaving the volume restores the plane";
	FinishTheFall();

	// A fall handled elsewhere (its start broadcast, no completion yet) holds the plane off.
	Fall->OnFellOutOfWorldStart.Broadcast();
	DropBelowRoomOne();
	// The drop volume still stands where the drop puts the player. Without this shift it would
	// hold the plane off too, and the handled fall would not be what is tested.
	Player->SetActorLocation(Player->GetActorLocation() + FVector(300.f, 0.f, 0.f));
	Step(5);
	EXPECT_EQ(Recorder->Falls, 1) << "once per fall: nothing fires while the fall is handled";
	// The player is still below the plane, so the very next frame starts a new fall.
	Fall->OnFellOutOfWorldComplete.Broadcast();
	Step();
	EXPECT_EQ(Recorder->Falls, 2) << "the next fall counts again";
}

TEST_F(FRoomKillPlaneTest, ResettingToZeroSwitchesThePlaneOffUntilARoomSetsIt)
{
	struct FCase
	{
		const TCHAR* Name;
		float ResetValue;
		int32 ExpectedFalls;
	};
	// Room 2 has no placed level: a reset there is not undone by the room.
	const FCase Cases[] = {
		{TEXT("zero is no plane at all, not the largest float"), 0.f, 0},
		{TEXT("a height above the player"), 10000.f, 1},
		{TEXT("a height below the player"), -10000.f, 0},
	};
	Player->GetCharacterMovement()->SetMovementMode(MOVE_Flying);
	Player->SetActorLocation(RoomCenter(2));
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		// The count starts afresh for each height, as the second case raises it to 1.
		Recorder->Falls = 0;
		KillPlane->ResetKillZ(Case.ResetValue);
		Step();
		EXPECT_EQ(Recorder->Falls, Case.ExpectedFalls);
	}
	// The second case's fall must be over before the player is moved, or its end would put the
	// player elsewhere.
	FinishTheFall();
	KillPlane->ResetKillZ(0.f);
	Player->SetActorLocation(OnRoomOneFloor());
	Step();
	EXPECT_FLOAT_EQ(KillPlane->GetCachedKillZ(), -500.f) << "room 1's level sets the plane again";
	// Without this the next frame would write room 1's -500 over the reset height, as it just did
	// over the zero.
	KillPlane->SetKillZUpdateEnabled(false);
	KillPlane->ResetKillZ(-7.f);
	Step();
	EXPECT_FLOAT_EQ(KillPlane->GetCachedKillZ(), -7.f) << "updates switched off keep the reset height";
}

TEST_F(FRoomKillPlaneTest, KillZVolumesGoInBiomesThatDoNotAllowThemUnlessTaggedToStay)
{
	AKillZVolume* Doomed = World->SpawnActor<AKillZVolume>();
	AKillZVolume* Kept = World->SpawnActor<AKillZVolume>();
	Kept->Tags.Add(TEXT("IgnoreRuntimeRoomKillZ"));

	KillPlane->bDisableKillZVolumes = true;
	KillPlane->KillZVolumesAllowedInBiomes = 1 << static_cast<int32>(EBiome::AlienForest);
	// Called directly for room 1: the volumes are dealt with inside the call, so no Step is needed
	// before the checks.
	KillPlane->OnRoomGameReady(nullptr, 1);
	EXPECT_TRUE(IsValid(Doomed)) << "AlienForest allows them";

	// With no bit set, no biome allows the volumes, and the tag alone saves one.
	KillPlane->KillZVolumesAllowedInBiomes = 0;
	KillPlane->OnRoomGameReady(nullptr, 1);
	EXPECT_FALSE(IsValid(Doomed));
	EXPECT_TRUE(IsValid(Kept));
	KillPlane->KillAllKillZVolumes(false);
	EXPECT_TRUE(IsValid(Kept)) << "the argument changes nothing";
}

TEST_F(FRoomKillPlaneTest, SwitchedOffItStopsTickingUntilSwitchedOnAgain)
{
	KillPlane->SetRuntimeKillZEnabled(false);
	EXPECT_FALSE(KillPlane->IsComponentTickEnabled());
	DropBelowRoomOne();
	Step(2);
	EXPECT_EQ(Recorder->Falls, 0);
	// The player has hung below the plane since the drop, so one frame after the switch is enough
	// for the fall.
	KillPlane->SetRuntimeKillZEnabled(true);
	Step();
	EXPECT_EQ(Recorder->Falls, 1);
}
