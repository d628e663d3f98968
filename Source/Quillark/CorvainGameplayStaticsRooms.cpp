// The gameplay statics' room queries: actors of a class in a room, neighbours, bounds and centres.
#include "CorvainGameplayStatics.h"

#include "Collision/CollisionMesh.h"
#include "Engine/Engine.h"
#include "Engine/Level.h"
#include "Engine/LevelStreamingDynamic.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/LevelGen/LevelGenBaseActor.h"
#include "Game/LevelGen/LevelGenMap.h"
#include "Game/LevelGen/LevelGenMapIngame.h"
#include "Game/LevelGen/LevelGenRoomInfo.h"
#include "Game/LevelGen/LevelGenRoomLocator.h"
#include "Game/LevelGen/LevelGenRoomStreamingActor.h"
#include "Game/Player/CorvainPlayerController.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Player/ProgressManager.h"
#include "Game/Spawning/MasterOverseer.h"
#include "Game/Spawning/RoomOverseer.h"
#include "RoomReadyLatentAction.h"

namespace
{
	// Null when no biome map is current or when it has no data, so callers need only one check.
	const ULevelGenMap* CurrentMapData(const UObject* WorldContextObject)
	{
		const ULevelGenMapIngame* Map = UBiomeManager::GetCurrentBiomeMap(WorldContextObject);
		return Map ? Map->MapData : nullptr;
	}

	bool IsActorClass(const TSubclassOf<AActor>& ActorClass)
	{
		return ActorClass.Get() != nullptr && ActorClass->IsChildOf(AActor::StaticClass());
	}

	// A type of None accepts every locator, and so does an empty attribute map. Attributes the
	// locator has beyond the wanted ones are ignored: asking for Side=left matches a locator with
	// Side=Left and Size=2.
	bool LocatorMatches(const ULevelGenRoomLocator& Locator, FName LocatorType, const TMap<FName, FString>& LocatorAttributes)
	{
		if (!LocatorType.IsNone() && Locator.LocatorType != LocatorType)
		{
			return false;
		}
		for (const TPair<FName, FString>& Wanted : LocatorAttributes)
		{
			const FString* Value = Locator.LocatorAttributes.Find(Wanted.Key);
			// Each wanted attribute must be present with equal text, ignoring case; one miss
			// rejects the locator.
			if (Value == nullptr || !Value->Equals(Wanted.Value, ESearchCase::IgnoreCase))
			{
				return false;
			}
		}
		return true;
	}

	// The room's streaming actor when the room is ready for the query, the map view and the
	// index range checked first.
	const ALevelGenRoomStreamingActor* RoomStreamingActor(const ULevelGenMapIngame* Map, int32 RoomIndex)
	{
		// The range check lets callers pass on the -1 of a failed room lookup and get null. With
		// five rooms, 0 to 4 are accepted.
		return Map && RoomIndex >= 0 && RoomIndex < Map->GetRoomCount() ? Map->GetRoomStreamingActor(RoomIndex) : nullptr;
	}

	// Shared by both waiting calls. One passes an actor with a zero location, the other a location
	// with a null actor.
	void AddRoomReadyAction(UWorld* World, AActor* Actor, const FVector& Location, UBiomeManager* BiomeManager, const FLatentActionInfo& LatentInfo)
	{
		FLatentActionManager& Manager = World->GetLatentActionManager();
		// The target and UUID identify one latent node in a script, so triggering it again while
		// it waits does not queue a second action.
		if (BiomeManager == nullptr || Manager.FindExistingAction<FRoomReadyLatentAction>(LatentInfo.CallbackTarget, LatentInfo.UUID) != nullptr)
		{
			return;
		}
		// The latent action manager owns the new action from here on and deletes it once it
		// finishes.
		Manager.AddNewAction(LatentInfo.CallbackTarget, LatentInfo.UUID, new FRoomReadyLatentAction(Actor, Location, BiomeManager, LatentInfo));
	}
}

// Actors are placed through the room overseer, levels through the current biome map. Anything
// else, null included, gives -1.
int32 UCorvainGameplayStatics::GetObjectRoomIndex(UObject* Object)
{
	if (const AActor* Actor = Cast<AActor>(Object))
	{
		return ARoomOverseer::GetActorRoomIndex(Actor, -1);
	}
	if (const ULevel* Level = Cast<ULevel>(Object))
	{
		const ULevelGenMapIngame* Map = UBiomeManager::GetCurrentBiomeMap(Level);
		return Map ? Map->GetLevelRoomIndex(Level) : -1;
	}
	return -1;
}

// Matches are appended, so a caller who wants only this room's actors must pass an empty array.
void UCorvainGameplayStatics::GetAllActorsOfClassInRoom(AActor* ContextActor, TSubclassOf<AActor> ActorClass, TArray<AActor*>& OutActors, int32 RoomIndex)
{
	if (!IsValid(ContextActor) || !IsActorClass(ActorClass) || RoomIndex == -1)
	{
		return;
	}
	for (AActor* Actor : UMasterOverseer::GetRoomActors(ContextActor, RoomIndex))
	{
		// An actor that has not begun play yet is left out, unlike in the same-room query below.
		if (IsValid(Actor) && Actor->HasActorBegunPlay() && Actor->IsA(ActorClass))
		{
			OutActors.Add(Actor);
		}
	}
}

// Walks the actors of the class in the whole world and keeps those in the context actor's room.
// Results are appended to OutActors.
void UCorvainGameplayStatics::GetAllActorsOfClassInSameRoom(AActor* RoomContextActor, TSubclassOf<AActor> ActorClass, TArray<AActor*>& OutActors)
{
	if (!IsValid(RoomContextActor) || !IsActorClass(ActorClass))
	{
		return;
	}
	const int32 RoomIndex = ARoomOverseer::GetActorRoomIndex(RoomContextActor, -1);
	for (TActorIterator<AActor> It(RoomContextActor->GetWorld(), ActorClass); It; ++It)
	{
		// The default passed in is the wanted room itself, not -1, so an actor that gets the
		// default back is counted in.
		if (ARoomOverseer::GetActorRoomIndex(*It, RoomIndex) == RoomIndex)
		{
			OutActors.Add(*It);
		}
	}
}

void UCorvainGameplayStatics::GetAllActorsOfClassInSameRoomOfTarget(AActor* RoomTargetActor, TSubclassOf<AActor> ActorClass, TArray<AActor*>& OutActors)
{
	GetAllActorsOfClassInSameRoom(RoomTargetActor, ActorClass, OutActors);
}

void UCorvainGameplayStatics::GetAllActorsOfClassInPlayerRoom(UObject* WorldContextRoomObject, int32 PlayerIndex, TSubclassOf<AActor> ActorClass, TArray<AActor*>& OutActors)
{
	// Without a local third-person character the call receives null and returns with OutActors
	// unchanged.
	GetAllActorsOfClassInSameRoom(GetLocalThirdPersonPlayerCharacter(WorldContextRoomObject), ActorClass, OutActors);
}

bool UCorvainGameplayStatics::AreRoomsNeighbors(UObject* WorldContextObject, int32 RoomIndexA, int32 RoomIndexB)
{
	const ULevelGenMapIngame* Map = UBiomeManager::GetCurrentBiomeMap(WorldContextObject);
	ULevelGenMap* MapData = Map ? Map->MapData : nullptr;
	// Both indices are checked against the room array before the neighbour test is given them; a
	// bad index means not neighbours.
	if (MapData == nullptr || !MapData->Rooms.IsValidIndex(RoomIndexA) || !MapData->Rooms.IsValidIndex(RoomIndexB))
	{
		return false;
	}
	return MapData->CheckIfRoomNeighbors(RoomIndexA, RoomIndexB);
}

bool UCorvainGameplayStatics::GetRoomBounds(UObject* WorldContextObject, FName RoomName, FVector& OutBoundsMin, FVector& OutBoundsMax)
{
	// On failure the caller is left with a box 100 units wide around the origin, not with an empty
	// one.
	OutBoundsMin = FVector(-50.f, -50.f, -50.f);
	OutBoundsMax = FVector(50.f, 50.f, 50.f);
	const UBiomeManager* BiomeManager = UBiomeManager::Get(WorldContextObject);
	const ALevelGenBaseActor* LevelGen = BiomeManager ? BiomeManager->m_biomeLevelGen : nullptr;
	const ULevelGenRoomInfo* Room = IsValid(LevelGen) ? LevelGen->FindRoomInfo(RoomName.ToString()) : nullptr;
	if (Room == nullptr)
	{
		return false;
	}
	// Room-local: the description's own triangles, no placement applied.
	const FBox Bounds(Room->Triangles);
	// A room without triangles gives an invalid box, whose corners are replaced by zero. The call
	// still returns true because the room was found.
	OutBoundsMin = Bounds.IsValid ? Bounds.Min : FVector::ZeroVector;
	OutBoundsMax = Bounds.IsValid ? Bounds.Max : FVector::ZeroVector;
	return true;
}

bool UCorvainGameplayStatics::GetRoomCenterLocationByGenerationTag(UObject* WorldContextObject, FName GenerationTag, FVector& OutLocation)
{
	OutLocation = FVector::ZeroVector;
	const ULevelGenMap* MapData = CurrentMapData(WorldContextObject);
	if (MapData == nullptr)
	{
		return false;
	}
	for (const FLevelGenMapRoomInstance& Instance : MapData->Rooms)
	{
		// The first room carrying the tag wins; later ones with the same tag are not looked at.
		if (Instance.GenerationTags.Contains(GenerationTag))
		{
			// The midpoint of the box: corners (0, 0, 0) and (400, 200, 100) give (200, 100, 50).
			OutLocation = (Instance.Collision.AABB.Min + Instance.Collision.AABB.Max) * 0.5f;
			return true;
		}
	}
	return false;
}

bool UCorvainGameplayStatics::BoxIntersectsRoom(UObject* WorldContextObject, FVector Location, FVector Extent, const TSet<FName>& IgnoreGenerationTags)
{
	const ULevelGenMap* MapData = CurrentMapData(WorldContextObject);
	if (MapData == nullptr)
	{
		return false;
	}
	// Extent is half the size: a location of 100 with an extent of 50 covers 50 to 150 on that
	// axis.
	const FBox Query(Location - Extent, Location + Extent);
	for (const FLevelGenMapRoomInstance& Instance : MapData->Rooms)
	{
		// One shared tag is enough to leave a room out; an empty ignore set leaves out none.
		if (Instance.Room == nullptr || Instance.GenerationTags.Intersect(IgnoreGenerationTags).Num() > 0)
		{
			continue;
		}
		// Tests against the room's placed triangles rather than a bounding box. The mesh is built
		// anew for each room on each call, so the cost grows with the triangle count.
		if (FCollisionMesh(Instance.Room->Triangles, Instance.Transform).Intersect(Query))
		{
			return true;
		}
	}
	return false;
}

// Returns the first matching locator in room order, then locator order. On failure
// OutWorldTransform is left as the caller had it.
bool UCorvainGameplayStatics::GetRoomLocatorWorldTransform(UObject* WorldContextObject, FName RoomName, FName LocatorType, const TMap<FName, FString>& LocatorAttributes, FTransform& OutWorldTransform)
{
	const ULevelGenMap* MapData = CurrentMapData(WorldContextObject);
	if (MapData == nullptr)
	{
		return false;
	}
	const FString RoomNameText = RoomName.ToString();
	for (const FLevelGenMapRoomInstance& Instance : MapData->Rooms)
	{
		// A RoomName of None searches every room. Otherwise the name must match including case,
		// unlike the attribute values.
		if (Instance.Room == nullptr || (!RoomName.IsNone() && !Instance.Room->RoomName.Equals(RoomNameText, ESearchCase::CaseSensitive)))
		{
			continue;
		}
		for (const ULevelGenRoomLocator* Locator : Instance.Room->Locators)
		{
			if (Locator != nullptr && LocatorMatches(*Locator, LocatorType, LocatorAttributes))
			{
				// Unreal applies the left transform first: locator to room, then room to world. In
				// an unrotated, unscaled room at X 1000, a locator at X 100 ends up at 1100.
				// Swapping the operands would misplace locators in rotated rooms.
				OutWorldTransform = Locator->Tranform * FTransform(Instance.RoomTrn);
				return true;
			}
		}
	}
	return false;
}

bool UCorvainGameplayStatics::GetRoomLocatorWorldLocation(UObject* WorldContextObject, FName RoomName, FName LocatorType, const TMap<FName, FString>& LocatorAttributes, FVector& OutWorldLocation)
{
	FTransform WorldTransform;
	if (!GetRoomLocatorWorldTransform(WorldContextObject, RoomName, LocatorType, LocatorAttributes, WorldTransform))
	{
		return false;
	}
	OutWorldLocation = WorldTransform.GetLocation();
	return true;
}

int32 UCorvainGameplayStatics::GetRoomExitCount(AActor* PlayerActor, int32 RoomIndex)
{
	const UProgressManager* Progress = UProgressManager::Get(PlayerActor);
	// Set membership, not a tally: the result is 1 once the room is listed as exited, however
	// often that happened.
	return Progress && Progress->ExitedRooms.Contains(RoomIndex) ? 1 : 0;
}

int32 UCorvainGameplayStatics::GetRoomVisitCount(AActor* PlayerActor, int32 RoomIndex)
{
	const UProgressManager* Progress = UProgressManager::Get(PlayerActor);
	// Follows the same rule for explored rooms: 0 or 1.
	return Progress && Progress->ExploredRooms.Contains(RoomIndex) ? 1 : 0;
}

bool UCorvainGameplayStatics::IsAnyPlayerInRoom(UObject* WorldContextObject, int32 RoomIndex)
{
	// Without this check, a player whose own room index is -1 would count as being in "room -1".
	if (RoomIndex == -1)
	{
		return false;
	}
	if (ARoomOverseer::IsSingleRoomPIE(WorldContextObject))
	{
		return RoomIndex == 0;
	}
	const UProgressManager* Progress = UProgressManager::Get(WorldContextObject);
	return Progress != nullptr && (Progress->GetLocalPlayerRoomIndex() == RoomIndex || Progress->GetRemotePlayerRoom() == RoomIndex);
}

bool UCorvainGameplayStatics::IsRoomLoaded(UObject* WorldContextObject, int32 RoomIndex)
{
	const ULevelGenMapIngame* Map = UBiomeManager::GetCurrentBiomeMap(WorldContextObject);
	if (Map == nullptr)
	{
		return false;
	}
	// An index of -1 counts as loaded as soon as a biome map exists; without a map even that is
	// false.
	if (RoomIndex == -1)
	{
		return true;
	}
	const ALevelGenRoomStreamingActor* Room = RoomStreamingActor(Map, RoomIndex);
	// A room on its way out may still be shown, so hiding has to be ruled out separately.
	return IsValid(Room) && Room->IsShown() && !Room->IsHiding();
}

// Answers true when there is no room to wait for: no biome manager, a single-room session, no map,
// or a location outside every room.
bool UCorvainGameplayStatics::IsRoomReadyAtLocation(UObject* WorldContextObject, FVector Location)
{
	UBiomeManager* BiomeManager = UBiomeManager::Get(WorldContextObject);
	if (BiomeManager == nullptr || BiomeManager->GetAndCacheBootMode() == EBootMode::SingleRoomPIE || BiomeManager->m_biomeMap == nullptr)
	{
		return true;
	}
	const ULevelGenMapIngame* Map = BiomeManager->m_biomeMap;
	const int32 RoomIndex = Map->GetPositionRoomIndex(Location, -1);
	if (RoomIndex < 0)
	{
		return true;
	}
	const ALevelGenRoomStreamingActor* Room = RoomStreamingActor(Map, RoomIndex);
	// A location inside a room needs that room both loaded and shown; a missing streaming actor
	// counts as not ready.
	return IsValid(Room) && Room->IsLoaded() && Room->IsShown();
}

bool UCorvainGameplayStatics::IsRoomMPGameplayReadByRoomIndex(UObject* WorldContextObject, int32 RoomIndex)
{
	const UWorld* World = GEngine && WorldContextObject ? GEngine->GetWorldFromContextObject(WorldContextObject, EGetWorldErrorMode::ReturnNull) : nullptr;
	// Asks the world's first player controller, which on a client is its own. A controller of
	// another type means not ready.
	const ACorvainPlayerController* Controller = World ? Cast<ACorvainPlayerController>(World->GetFirstPlayerController()) : nullptr;
	return Controller != nullptr && Controller->IsRoomMPGameReadyByRoomIndex(RoomIndex);
}

void UCorvainGameplayStatics::WaitUntilActorRoomReady(AActor* Actor, FLatentActionInfo LatentInfo)
{
	UWorld* World = IsValid(Actor) ? Actor->GetWorld() : nullptr;
	if (World != nullptr)
	{
		// The zero location is only a filler, since the actor is given.
		AddRoomReadyAction(World, Actor, FVector::ZeroVector, UBiomeManager::Get(Actor), LatentInfo);
	}
}

void UCorvainGameplayStatics::WaitUntilRoomAtLocationReady(UObject* WorldContextObject, FVector Location, FLatentActionInfo LatentInfo)
{
	UBiomeManager* BiomeManager = UBiomeManager::Get(WorldContextObject);
	UWorld* World = BiomeManager ? BiomeManager->GetWorld() : nullptr;
	if (World != nullptr)
	{
		AddRoomReadyAction(World, nullptr, Location, BiomeManager, LatentInfo);
	}
}

void UCorvainGameplayStatics::ModifyRoomActiveCountAtLocation(UObject* WorldContextObject, FVector Location, bool bActivate)
{
	UBiomeManager* BiomeManager = UBiomeManager::Get(WorldContextObject);
	if (BiomeManager == nullptr || BiomeManager->GetAndCacheBootMode() == EBootMode::SingleRoomPIE || BiomeManager->m_biomeMap == nullptr)
	{
		return;
	}
	const ULevelGenMapIngame* Map = BiomeManager->m_biomeMap;
	// The shared lookup returns a const actor, but changing its active count needs a mutable one.
	// A location outside every room yields null, and the call does nothing.
	ALevelGenRoomStreamingActor* Room = const_cast<ALevelGenRoomStreamingActor*>(RoomStreamingActor(Map, Map->GetPositionRoomIndex(Location, -1)));
	if (IsValid(Room))
	{
		Room->ModifyActiveCount(WorldContextObject, bActivate, TEXT("UCorvainGameplayStatics::ModifyRoomActiveCountAtLocation"));
	}
}

bool UCorvainGameplayStatics::IsActorInNeverLODLevel(AActor* Actor)
{
	const ULevel* Level = IsValid(Actor) ? Actor->GetLevel() : nullptr;
	const ULevelGenMapIngame* Map = IsValid(Level) ? UBiomeManager::GetCurrentBiomeMap(Actor) : nullptr;
	if (!IsValid(Map))
	{
		return false;
	}
	const ALevelGenRoomStreamingActor* Room = RoomStreamingActor(Map, Map->GetLevelRoomIndex(Level));
	// The actor's level must be the loaded full level of a chunk marked NeverLODs. Sitting in a
	// room that merely has such a chunk is not enough.
	return IsValid(Room) && Room->StreamingHandles.ContainsByPredicate([Level](const FLevelChunk& Chunk) { return Chunk.NeverLODs && Chunk.FullLevel != nullptr && Chunk.FullLevel->GetLoadedLevel() == Level; });
}
