/*
 * A polled wait: the latent action manager calls UpdateOperation, which passes IsDone's answer to
 * the response, and a true answer triggers the output link and ends the action. IsDone carries
 * Location and RoomIndex from one poll to the next, so the room lookup is not repeated once it has
 * succeeded.
 */
#include "RoomReadyLatentAction.h"

#include "Components/SceneComponent.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/LevelGen/LevelGenMapIngame.h"
#include "Game/LevelGen/LevelGenRoomStreamingActor.h"
#include "Game/Spawning/RoomOverseer.h"
#include "GameFramework/Actor.h"

FRoomReadyLatentAction::FRoomReadyLatentAction(AActor* InActor, const FVector& InLocation, UBiomeManager* InBiomeManager, const FLatentActionInfo& LatentInfo)
	: Actor(InActor)
	, Location(InLocation)
	, BiomeManager(InBiomeManager)
	, ExecutionFunction(LatentInfo.ExecutionFunction)
	, OutputLink(LatentInfo.Linkage)
	, CallbackTarget(LatentInfo.CallbackTarget)
{
}

void FRoomReadyLatentAction::UpdateOperation(FLatentResponse& Response)
{
	Response.FinishAndTriggerIf(IsDone(), ExecutionFunction, OutputLink, CallbackTarget);
}

bool FRoomReadyLatentAction::IsDone()
{
	UBiomeManager* Manager = BiomeManager.Get();
	// This comes before the map is read, because Manager is dereferenced for it, and a vanished
	// manager could never supply one.
	if (Manager == nullptr || Manager->GetAndCacheBootMode() == EBootMode::SingleRoomPIE)
	{
		return true;
	}
	const ULevelGenMapIngame* Map = Manager->m_biomeMap;
	if (Map == nullptr)
	{
		return false;
	}
	if (AActor* LiveActor = Actor.Get())
	{
		const USceneComponent* Root = LiveActor->GetRootComponent();
		Location = Root ? Root->GetComponentLocation() : FVector::ZeroVector;
		if (RoomIndex < 0)
		{
			RoomIndex = ARoomOverseer::GetActorRoomIndex(LiveActor, -1);
		}
	}
	else if (RoomIndex < 0)
	{
		RoomIndex = Map->GetPositionRoomIndex(Location, -1);
	}
	// A failed lookup leaves -1, which ends the wait in this same poll rather than holding the
	// caller forever.
	if (RoomIndex < 0 || RoomIndex >= Map->GetRoomCount())
	{
		return true;
	}
	const ALevelGenRoomStreamingActor* Room = Map->GetRoomStreamingActor(RoomIndex);
	// A room whose streaming actor is absent or invalid counts as not ready, so polling goes on.
	return IsValid(Room) && Room->IsLoaded() && !Room->IsUnloading() && Room->IsShown() && !Room->IsHiding();
}
