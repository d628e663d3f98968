// The room-volume hazard enabler: its hazard works only while some player is in the hazard's room.
#include "CorvainGameState.h"
#include "Game/Components/RoomVolumeHazardEnablerBehaviour.h"
#include "Game/Damage/HazardBase.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Player/ProgressManager.h"
#include "RoomSideWorldTest.h"

TEST_F(FRoomSideWorldTest, AHazardIsOffWhileNoPlayerIsInItsRoomAndOnWhenOneReturns)
{
	// The player is already in room 1, with a few steps run, before the hazard exists. The enabler
	// therefore finds someone in its room and leaves the hazard on.
	APlayerCharacter* Player = SpawnPlayer(OnRoomOneFloor());
	Step(3);
	AHazardBase* Hazard = World->SpawnActor<AHazardBase>(RoomCenter(1) + FVector(100.f, 0.f, 50.f), FRotator::ZeroRotator);
	URoomVolumeHazardEnablerBehaviour* Enabler = NewObject<URoomVolumeHazardEnablerBehaviour>(Hazard, TEXT("RoomVolumeEnabler"));
	Enabler->RegisterComponent();
	// The room index is known as soon as the component is registered, with no world step in
	// between.
	EXPECT_EQ(Enabler->GetCachedRoomIndex(), 1);
	EXPECT_FALSE(Enabler->IsComponentTickEnabled()) << "it follows the progress manager's room changes";
	EXPECT_TRUE(Hazard->IsHazardActive());
	EXPECT_FALSE(Hazard->IsHazardDisabled());

	struct FCase
	{
		const TCHAR* Name;
		int32 Room;
		bool bOn;
	};
	// Each case starts from the state the last one left, so the hazard is switched off, on and off
	// again.
	const FCase Cases[] = {
		{TEXT("the last player leaves"), 2, false},
		{TEXT("a player returns"), 1, true},
		{TEXT("and leaves again"), 0, false},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		Player->SetActorLocation(Case.Room == 1 ? OnRoomOneFloor() : RoomCenter(Case.Room));
		Step(3);
		EXPECT_EQ(Hazard->IsHazardActive(), Case.bOn);
		EXPECT_EQ(Hazard->IsHazardDisabled(), !Case.bOn);
	}

	// The last case left the player in room 0 and the hazard disabled, so only the deactivation
	// can have enabled it.
	Enabler->SetActive(false);
	EXPECT_FALSE(Hazard->IsHazardDisabled()) << "an inactive enabler gives its hazard back enabled";
}
