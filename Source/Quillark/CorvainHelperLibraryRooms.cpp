// The helper library's room helpers: room of an actor, names, attributes, tags, doors and volumes.
#include "CorvainHelperLibrary.h"

#include "CorvainGameState.h"
#include "CorvainLevelScriptActor.h"
#include "Components/SceneComponent.h"
#include "Engine/Level.h"
#include "Game/Components/DespawnableActorComponent.h"
#include "Game/LevelGen/LevelGenMapRoomInstance.h"
#include "Game/LevelGen/LevelGenRoomStreamingActor.h"
#include "Game/LevelGen/Radud/RadudLocatorSpawnInfoComponent.h"
#include "Game/LevelGen/Radud/RadudRoomActivationComponent.h"
#include "Game/Player/PlayerCharacter.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "Game/LevelObjects/Door.h"
#include "Game/Biomes/BiomeBootEnvironment.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/Biomes/BiomeTransitionManager.h"
#include "Game/LevelGen/LevelGenMap.h"
#include "Game/LevelGen/LevelGenMapIngame.h"
#include "Game/LevelGen/LevelGenRoomAttributes.h"
#include "Game/LevelGen/LevelGenRoomInfo.h"
#include "Game/Spawning/RoomOverseer.h"
#include "GameFramework/Volume.h"

// Finds the room an actor belongs to and answers questions about rooms by index, with -1 standing
// for no room. The actor lookup tries several sources on the actor, then repeats them along its
// chain of owners. Attribute and tag queries share FindCurrentRoom, which resolves an index
// against the current biome map, so an index is meaningful only for that map. Door and volume
// queries instead walk the actors of the world. Missing managers, maps or rooms lead to empty
// answers.
int32 UCorvainHelperLibrary::GetRoomIndex(const AActor* Actor, int32 PreferredRoomIndex)
{
	return GetRoomIndexOLD(Actor, PreferredRoomIndex);
}

int32 UCorvainHelperLibrary::GetRoomIndexOLD(const AActor* Actor, int32 PreferredRoomIndex)
{
	const ULevelGenMapIngame* Map = IsValid(Actor) ? UBiomeManager::GetCurrentBiomeMap(Actor) : nullptr;
	if (Map == nullptr)
	{
		return -1;
	}
	// A projectile or a pickup spawned outside every room takes the room of whoever owns it.
	for (const AActor* Link = Actor; Link != nullptr; Link = Link->GetOwner())
	{
		// All sources are tried on one actor before its owner is asked, so an actor's own room
		// wins over its owner's.
		const int32 RoomIndex = GetOwnRoomIndex(*Link, *Map, PreferredRoomIndex);
		if (RoomIndex != -1)
		{
			return RoomIndex;
		}
	}
	return -1;
}

// Asks the sources in a fixed order and the first answer other than -1 wins: the map's record of
// the actor, its position, its spawn info, the room overseer and last its activation component.
// Changing the order changes the room of actors whose sources disagree.
int32 UCorvainHelperLibrary::GetOwnRoomIndex(const AActor& Actor, const ULevelGenMapIngame& Map, int32 PreferredRoomIndex)
{
	int32 RoomIndex = Map.GetActorRoomIndex(&Actor);
	if (RoomIndex != -1)
	{
		return RoomIndex;
	}
	const USceneComponent* Root = Actor.GetRootComponent();
	// An actor without a root is looked up at the world origin.
	RoomIndex = Map.GetPositionRoomIndex(Root != nullptr ? Root->GetComponentLocation() : FVector::ZeroVector, PreferredRoomIndex);
	if (RoomIndex != -1)
	{
		return RoomIndex;
	}
	const URadudLocatorSpawnInfoComponent* SpawnInfo = Actor.FindComponentByClass<URadudLocatorSpawnInfoComponent>();
	// A spawn info component may exist without a room, so its -1 must fall through to the later
	// sources.
	if (IsValid(SpawnInfo) && SpawnInfo->RoomIndex != -1)
	{
		return SpawnInfo->RoomIndex;
	}
	// The overseer is asked only for actors carrying a despawnable component.
	if (IsValid(Actor.FindComponentByClass<UDespawnableActorComponent>()))
	{
		RoomIndex = ARoomOverseer::GetActorRoomIndex(&Actor, -1);
		if (RoomIndex != -1)
		{
			return RoomIndex;
		}
	}
	const URadudRoomActivationComponent* Activation = Actor.FindComponentByClass<URadudRoomActivationComponent>();
	return IsValid(Activation) ? Activation->GetRoomIndex() : -1;
}

// Returns a reference, not a copy: callers should not keep it beyond the life of the game state it
// may point into.
const FLevelGenParameters& UCorvainHelperLibrary::GetLevelGenParameters(const UObject* WorldContextObject)
{
	if (const ACorvainGameState* GameState = ACorvainGameState::Get(WorldContextObject))
	{
		return GameState->GetLevelGenParameters();
	}
	// Static so that the returned reference stays valid after the call; its values are the
	// defaults of the type.
	static const FLevelGenParameters Fallback;
	return Fallback;
}

// Goes from the actor to the level that is its outer, and from there to that level's script actor,
// which holds the link. Null if the level's script is of another class or the link is unset.
ALevelGenRoomStreamingActor* UCorvainHelperLibrary::GetLevelGenRoomStreamingActor(const AActor* Actor)
{
	const ULevel* Level = IsValid(Actor) ? Cast<ULevel>(Actor->GetOuter()) : nullptr;
	const ACorvainLevelScriptActor* Script = Level != nullptr ? Cast<ACorvainLevelScriptActor>(Level->GetLevelScriptActor()) : nullptr;
	return Script != nullptr ? Script->LevelGenRoomStreamingActor : nullptr;
}

// Searches the room levels of the current map, so the actor serves only to find that map and need
// not be in the room itself.
ALevelGenRoomStreamingActor* UCorvainHelperLibrary::GetLevelGenRoomStreamingActorByRoomIndex(const AActor* Actor, int32 RoomIndex)
{
	const ULevelGenMapIngame* Map = IsValid(Actor) ? UBiomeManager::GetCurrentBiomeMap(Actor) : nullptr;
	if (!IsValid(Map))
	{
		return nullptr;
	}
	for (ALevelGenRoomStreamingActor* Streaming : Map->RoomLevels)
	{
		if (IsValid(Streaming) && Streaming->RoomIndex == RoomIndex)
		{
			return Streaming;
		}
	}
	return nullptr;
}

// Reloads the room level that contains the actor, which may therefore be unloaded along with it.
// False means there was no streaming actor to ask.
bool UCorvainHelperLibrary::TriggerForceLevelReload(const AActor* Actor)
{
	ALevelGenRoomStreamingActor* Streaming = GetLevelGenRoomStreamingActor(Actor);
	if (Streaming == nullptr)
	{
		return false;
	}
	Streaming->TriggerForceReload();
	return true;
}

// Results in angle brackets are messages for a reader and not room names, so code should not look
// rooms up by them. The checks run from the context object to the map, so the message names the
// first thing that is absent.
FName UCorvainHelperLibrary::GetRoomNameByIndex(const UObject* WorldContextObject, int32 RoomIndex)
{
	if (!IsValid(WorldContextObject))
	{
		return FName(TEXT("<WorldContextObject was not valid>"));
	}
	if (ACorvainGameState::Get(WorldContextObject) == nullptr)
	{
		return FName(TEXT("<GameState was not valid>"));
	}
	// Comes before the map lookup so that a single-room session is labelled with its world's name
	// rather than as having no biome.
	if (ARoomOverseer::IsSingleRoomPIE(WorldContextObject))
	{
		const UWorld* World = WorldContextObject->GetWorld();
		return IsValid(World) ? FName(*FString::Printf(TEXT("<Single room PIE> '%s'"), *World->GetName())) : FName(TEXT("<Single room PIE>"));
	}
	const ULevelGenMapIngame* Map = UBiomeManager::GetCurrentBiomeMap(WorldContextObject);
	if (!IsValid(Map))
	{
		return FName(TEXT("<No biome>"));
	}
	return FName(*Map->GetRoomName(RoomIndex));
}

namespace
{
	// The placed room of that index in the current map; null for an index the map does not hold
	// (callers pass indices of an earlier map too) or without a map.
	const FLevelGenMapRoomInstance* FindCurrentRoom(const UObject* WorldContextObject, int32 RoomIndex)
	{
		const ULevelGenMapIngame* Map = RoomIndex >= 0 ? UBiomeManager::GetCurrentBiomeMap(WorldContextObject) : nullptr;
		const ULevelGenMap* Data = IsValid(Map) ? Map->MapData : nullptr;
		// Points into the map's own array, so the pointer must not be kept while rooms may be
		// added or removed.
		return Data != nullptr && Data->Rooms.IsValidIndex(RoomIndex) ? &Data->Rooms[RoomIndex] : nullptr;
	}

	// Null covers a missing room, room info or attribute set alike. The map returned belongs to
	// the room's attributes and is meant for immediate use.
	const TMap<FName, FString>* FindRoomAttributes(const UObject* WorldContextObject, int32 RoomIndex)
	{
		const FLevelGenMapRoomInstance* Room = FindCurrentRoom(WorldContextObject, RoomIndex);
		const ULevelGenRoomInfo* Info = Room != nullptr ? Room->Room : nullptr;
		return Info != nullptr && Info->Attributes != nullptr ? &Info->Attributes->RoomAttributes : nullptr;
	}
}

// Hands out a copy, which callers may change without touching the room. The two attribute tests
// below read in place instead.
TMap<FName, FString> UCorvainHelperLibrary::GetRoomAttributesByIndex(const UObject* WorldContextObject, int32 RoomId)
{
	const TMap<FName, FString>* Attributes = FindRoomAttributes(WorldContextObject, RoomId);
	return Attributes != nullptr ? *Attributes : TMap<FName, FString>();
}

bool UCorvainHelperLibrary::HasRoomAttributeByIndex(const UObject* WorldContextObject, int32 RoomIndex, FName Attribute)
{
	const TMap<FName, FString>* Attributes = FindRoomAttributes(WorldContextObject, RoomIndex);
	return Attributes != nullptr && Attributes->Contains(Attribute);
}

bool UCorvainHelperLibrary::HasRoomAttributeValueByIndex(const UObject* WorldContextObject, int32 RoomIndex, FName AttributeName, const FString& AttibuteValue)
{
	const TMap<FName, FString>* Attributes = FindRoomAttributes(WorldContextObject, RoomIndex);
	const FString* Value = Attributes != nullptr ? Attributes->Find(AttributeName) : nullptr;
	// Ignores case in the value, so "True" matches "true". A missing attribute never matches, not
	// even an empty value.
	return Value != nullptr && Value->Equals(AttibuteValue, ESearchCase::IgnoreCase);
}

bool UCorvainHelperLibrary::HasRoomGenerationTagByIndex(const UObject* WorldContextObject, int32 RoomIndex, FName Tag)
{
	// An unset tag is refused before any lookup, so it cannot match a room that lists one.
	const FLevelGenMapRoomInstance* Room = Tag.IsNone() ? nullptr : FindCurrentRoom(WorldContextObject, RoomIndex);
	return Room != nullptr && Room->GenerationTags.Contains(Tag);
}

// One shared tag is enough. An empty set gives false, since there is nothing to share.
bool UCorvainHelperLibrary::HasRoomGenerationTagAnyByIndex(const UObject* WorldContextObject, int32 RoomIndex, const TSet<FName>& Tags)
{
	const FLevelGenMapRoomInstance* Room = Tags.Num() == 0 ? nullptr : FindCurrentRoom(WorldContextObject, RoomIndex);
	if (Room == nullptr)
	{
		return false;
	}
	for (const FName& Tag : Tags)
	{
		if (Room->GenerationTags.Contains(Tag))
		{
			return true;
		}
	}
	return false;
}

bool UCorvainHelperLibrary::IsPlayerInRoomWithAttribute(const UObject* WorldContextObject, APlayerCharacter* PlayerCharacter, FName Attribute)
{
	const int32 RoomIndex = GetRoomIndex(PlayerCharacter, -1);
	// The room is found through the player and the attribute through the context object, so both
	// should belong to the same world.
	return RoomIndex != -1 && HasRoomAttributeByIndex(WorldContextObject, RoomIndex, Attribute);
}

// Adds to OutDoors without clearing it, so calls for several rooms can gather into one array; a
// door that connects two of them is then listed twice.
void UCorvainHelperLibrary::GetDoorsFromRoomIndex(const UObject* WorldContextObject, int32 RoomIndex, TArray<ADoor*>& OutDoors)
{
	UWorld* World = IsValid(WorldContextObject) ? WorldContextObject->GetWorld() : nullptr;
	if (RoomIndex < 0 || World == nullptr)
	{
		return;
	}
	for (TActorIterator<ADoor> It(World); It; ++It)
	{
		if (IsValid(*It) && It->IsConnectedToRoom(RoomIndex))
		{
			OutDoors.Add(*It);
		}
	}
}

// True at the first volume of the class, or of a class derived from it, that contains the point.
// Each call walks the world's volumes anew.
bool UCorvainHelperLibrary::IsPointInVolume(const UObject* WorldContextObject, const FVector& Point, TSubclassOf<AVolume> VolumeClass)
{
	const UWorld* World = IsValid(WorldContextObject) ? WorldContextObject->GetWorld() : nullptr;
	// The class is checked before the iterator is given it, so a missing class is a plain false
	// and does not widen the search to all volumes.
	if (World == nullptr || VolumeClass == nullptr || !VolumeClass->IsChildOf(AVolume::StaticClass()))
	{
		return false;
	}
	for (TActorIterator<AVolume> It(World, VolumeClass); It; ++It)
	{
		if (It->EncompassesPoint(Point))
		{
			return true;
		}
	}
	return false;
}

// Asks the boot environment of the transition's destination, so without one the answer is false
// for every actor.
bool UCorvainHelperLibrary::IsActorPartOfDestinationBootlayer(const AActor* Actor)
{
	if (!IsValid(Actor) || Actor->IsActorBeingDestroyed())
	{
		return false;
	}
	const UBiomeManager* Biomes = UBiomeManager::Get(Actor);
	const UBiomeTransitionManager* Transitions = IsValid(Biomes) ? Biomes->GetBiomeTransitionManager() : nullptr;
	const UBiomeBootEnvironment* Destination = IsValid(Transitions) ? Transitions->GetDestinationBootEnvironment() : nullptr;
	return IsValid(Destination) && Destination->IsActorPartOfBootLayer(Actor);
}
