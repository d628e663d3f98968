/*
 * Probes for rooms along the owner's facing, first backwards for the near room, then forwards for
 * a different one. The search stores both indices in MyRoomIndex and ConnectedRoom, and
 * HandleConnectingRoomFound reads them from there, so it has to run after a successful search.
 */
#include "Game/Components/RoomConnectorFinder.h"

#include "Game/LevelGen/Radud/RadudRoomActivationManager.h"
#include "Game/Spawning/MasterOverseer.h"
#include "GameFramework/Actor.h"

namespace
{
	// Samples every 1000 units, up to eight steps either way, nearest first: the passage joins
	// the rooms next to it, not rooms farther along the line.
	constexpr float SampleStep = 1000.f;
	// Step 0 is the owner's own position, so the reach is 8000 units each way.
	constexpr int32 FarthestSample = 8;
}

URoomConnectorFinder::URoomConnectorFinder()
{
	PrimaryComponentTick.bCanEverTick = true;
	PrimaryComponentTick.bStartWithTickEnabled = true;
	PrimaryComponentTick.TickInterval = 1.0f;
	// Placed in a passage, it works from the start.
	bAutoActivate = true;
}

void URoomConnectorFinder::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
	Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
	if (TryFindConnectingRoom() != -1)
	{
		HandleConnectingRoomFound();
		SetComponentTickEnabled(false);
	}
}

void URoomConnectorFinder::Deactivate()
{
	Super::Deactivate();
	// An inactive finder gets -1 from every search, so ticking on would be wasted.
	SetComponentTickEnabled(false);
}

int32 URoomConnectorFinder::TryFindConnectingRoom()
{
	const AActor* Owner = GetOwner();
	if (!IsActive() || Owner == nullptr)
	{
		return -1;
	}
	const FVector Location = Owner->GetActorLocation();
	const FVector Forward = Owner->GetActorRotation().Vector();
	for (int32 Step = 0; Step <= FarthestSample; ++Step)
	{
		const int32 Room = UMasterOverseer::GetRoomIndexAtPosition(this, Location - Forward * SampleStep * Step, -1);
		if (Room != -1)
		{
			MyRoomIndex = Room;
			break;
		}
	}
	for (int32 Step = 0; Step <= FarthestSample; ++Step)
	{
		const int32 Room = UMasterOverseer::GetRoomIndexAtPosition(this, Location + Forward * SampleStep * Step, -1);
		// Samples still inside the near room are passed over: with MyRoomIndex 4 and samples 4,
		// -1, 7 the result is 7.
		if (Room != -1 && Room != MyRoomIndex)
		{
			ConnectedRoom = Room;
			return Room;
		}
	}
	return -1;
}

void URoomConnectorFinder::HandleConnectingRoomFound()
{
	URadudRoomActivationManager* Manager = IsActive() ? URadudRoomActivationManager::Get(this) : nullptr;
	// Two passages may join the same pair of rooms; the second finds them connected and leaves
	// them alone.
	if (IsValid(Manager) && !Manager->AreRoomsManuallyConnected(MyRoomIndex, ConnectedRoom))
	{
		Manager->ManuallyConnectRooms(MyRoomIndex, ConnectedRoom);
	}
}
