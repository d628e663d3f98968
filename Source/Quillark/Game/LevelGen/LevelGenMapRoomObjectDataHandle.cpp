/*
 * Reads, writes and signals a room object whether or not its actor is loaded. Calls look up the
 * map instance by Id in the current biome map first, and the instance's stored data or its live
 * component answers. Without an instance they fall back to a component found by GUID among the
 * world's actors, which is then cached weakly in SourceComp. Parameter writes go to the instance
 * where there is one and the live component is then notified, while events for an unloaded actor
 * wait in the instance. The text form carries the same Id, room, actor path and GUID, and parsing
 * it tries the path before the GUID.
 */
#include "Game/LevelGen/LevelGenMapRoomObjectDataHandle.h"

#include "Components/SceneComponent.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/LevelGen/LevelGenMap.h"
#include "Game/LevelGen/LevelGenMapIngame.h"
#include "Game/LevelGen/LevelGenRoomObjectData.h"
#include "Game/LevelGen/LevelGenRoomObjectDataComponent.h"
#include "Game/LevelGen/LevelGenRoomStreamingActor.h"
#include "Game/LevelGen/Radud/RadudRoomActivationManager.h"
#include "Game/Spawning/RoomOverseer.h"
#include "GameFramework/Actor.h"
#include "UObject/SoftObjectPath.h"

namespace
{
	// Walks every actor in the world until one matches, so callers cache the result. Only the
	// first component of this class on an actor is looked at.
	ULevelGenRoomObjectDataComponent* FindComponentByGuid(const UObject* WorldContextObject, const FGuid& Guid, int32 RoomIndex)
	{
		const UWorld* World = WorldContextObject ? WorldContextObject->GetWorld() : nullptr;
		// A zero GUID is refused, as it would match any component whose GUID was never set.
		if (World == nullptr || !Guid.IsValid())
		{
			return nullptr;
		}
		for (TActorIterator<AActor> It(World); It; ++It)
		{
			ULevelGenRoomObjectDataComponent* Component = It->FindComponentByClass<ULevelGenRoomObjectDataComponent>();
			// The room is worked out last, only for a component whose GUID already matches. It
			// also decides between components sharing a GUID: the one in RoomIndex is taken.
			if (Component != nullptr && !Component->IsTemplate() && Component->Guid == Guid && ARoomOverseer::GetActorRoomIndex(*It, RoomIndex) == RoomIndex)
			{
				return Component;
			}
		}
		return nullptr;
	}

	// Null while the instance has no live component, which the callers take to mean that the actor
	// is not loaded.
	ULevelGenRoomObjectDataComponent* InstanceComponent(const FLevelGenMapRoomObjectDataInstance& Instance)
	{
		return Instance.Comp.Get();
	}

	// Falls back to the identity when the component, its owner or the owner's root is missing.
	FTransform OwnerTransform(const ULevelGenRoomObjectDataComponent* Component)
	{
		const AActor* Owner = Component ? Component->GetOwner() : nullptr;
		const USceneComponent* Root = Owner ? Owner->GetRootComponent() : nullptr;
		return Root ? Root->GetComponentTransform() : FTransform::Identity;
	}

	// Handle texts come from files and content: a field is an integer only when it is one whole,
	// in range, and a GUID only as its 32 hexadecimal digits.
	bool ParseInt32(const FString& Text, int32& OutValue)
	{
		const int32 Start = Text.StartsWith(TEXT("-")) ? 1 : 0;
		// Eleven characters are the longest int32, "-2147483648". A lone "-" fails here too, with
		// length 1 and Start 1.
		if (Text.Len() <= Start || Text.Len() > 11)
		{
			return false;
		}
		for (int32 Index = Start; Index < Text.Len(); ++Index)
		{
			if (!FChar::IsDigit(Text[Index]))
			{
				return false;
			}
		}
		// At most eleven digits reach this point, which int64 holds easily, so the range test sees
		// the true value: "2147483648" converts correctly and is then refused as one above the
		// maximum.
		const int64 Value = FCString::Atoi64(*Text);
		if (Value < MIN_int32 || Value > MAX_int32)
		{
			return false;
		}
		OutValue = static_cast<int32>(Value);
		return true;
	}

	bool ParseGuidDigits(const FString& Text, FGuid& OutGuid)
	{
		if (Text.Len() != 32)
		{
			return false;
		}
		for (const TCHAR Char : Text)
		{
			if (!FChar::IsHexDigit(Char))
			{
				return false;
			}
		}
		return FGuid::ParseExact(Text, EGuidFormats::Digits, OutGuid);
	}

	// Written in place: the entry keeps its slot and its text's storage, so a frame of writes
	// to known parameters allocates nothing.
	void SetOrReplace(TMap<FName, FString>& Parameters, FName Name, const FString& Value)
	{
		Parameters.FindOrAdd(Name) = Value;
	}
}

// An instance without a data object gives a zero GUID, so such a handle can be looked up only by
// its Id.
FLevelGenMapRoomObjectDataHandle::FLevelGenMapRoomObjectDataHandle(int32 InId, const FLevelGenMapRoomObjectDataInstance& Instance)
	: Id(InId)
	, RoomIndex(Instance.RoomIndex)
	, SourceGuid(Instance.ObjectData ? Instance.ObjectData->Guid : FGuid())
{
}

bool FLevelGenMapRoomObjectDataHandle::IsValid() const
{
	// Tells whether there is anything to look the object up by, not whether it exists: Id 7 is
	// valid even if the current map holds five instances.
	return Id >= 0 || SourceComp.IsValid() || SourceGuid.IsValid();
}

bool FLevelGenMapRoomObjectDataHandle::IsSame(const FLevelGenMapRoomObjectDataHandle& Other) const
{
	// Each key is checked for validity before it is compared; otherwise two empty handles would
	// match on their shared Id of -1. One matching key is enough, even if the others differ.
	return (Id >= 0 && Id == Other.Id) || (SourceComp.IsValid() && SourceComp == Other.SourceComp) || (SourceGuid.IsValid() && SourceGuid == Other.SourceGuid);
}

void FLevelGenMapRoomObjectDataHandle::Invalidate()
{
	Id = -1;
	RoomIndex = -1;
	SourceComp.Reset();
	SourceGuid.Invalidate();
}

FLevelGenMapRoomObjectDataInstance* FLevelGenMapRoomObjectDataHandle::GetInstance(const UObject* WorldContextObject) const
{
	const ULevelGenMapIngame* Map = UBiomeManager::GetCurrentBiomeMap(WorldContextObject);
	ULevelGenMap* MapData = Map ? Map->MapData : nullptr;
	// The pointer goes into the map's array, so use it at once and don't keep it: adding instances
	// can move them. An Id of -1 fails the index test.
	return MapData && MapData->ObjectDatas.IsValidIndex(Id) ? &MapData->ObjectDatas[Id] : nullptr;
}

ULevelGenRoomObjectDataComponent* FLevelGenMapRoomObjectDataHandle::ResolveComponent(const UObject* WorldContextObject)
{
	// The weak pointer goes stale when the component is destroyed, and the search then runs again.
	// A failed search caches nothing, so every further call walks the actors again.
	if (!SourceComp.IsValid())
	{
		SourceComp = FindComponentByGuid(WorldContextObject, SourceGuid, RoomIndex);
	}
	return SourceComp.Get();
}

ULevelGenRoomObjectDataComponent* FLevelGenMapRoomObjectDataHandle::GetLiveComponent(const UObject* WorldContextObject)
{
	const FLevelGenMapRoomObjectDataInstance* Instance = GetInstance(WorldContextObject);
	if (Instance != nullptr && InstanceComponent(*Instance) != nullptr)
	{
		return InstanceComponent(*Instance);
	}
	return ResolveComponent(WorldContextObject);
}

const FString* FLevelGenMapRoomObjectDataHandle::FindParameter(const FLevelGenMapRoomObjectDataInstance* Instance, const UObject* WorldContextObject, FName Name)
{
	if (Instance != nullptr)
	{
		// With an instance present the GUID search is never tried: a parameter missing from both
		// the instance and its live component is simply not found.
		const ULevelGenRoomObjectDataComponent* Live = InstanceComponent(*Instance);
		const FString* Found = Instance->Parameters.Find(Name);
		return Found ? Found : (Live ? Live->Parameters.Find(Name) : nullptr);
	}
	const ULevelGenRoomObjectDataComponent* Component = ResolveComponent(WorldContextObject);
	return Component ? Component->Parameters.Find(Name) : nullptr;
}

bool FLevelGenMapRoomObjectDataHandle::GetParameter(const UObject* WorldContextObject, FName Name, FString& OutValue)
{
	// Cleared first, so a caller that ignores the result gets empty text rather than an old value.
	OutValue.Reset();
	const FString* Found = FindParameter(GetInstance(WorldContextObject), WorldContextObject, Name);
	if (Found != nullptr)
	{
		OutValue = *Found;
	}
	return Found != nullptr;
}

void FLevelGenMapRoomObjectDataHandle::SetParameter(const UObject* WorldContextObject, FName Name, const FString& Value)
{
	if (Name.IsNone())
	{
		return;
	}
	FLevelGenMapRoomObjectDataInstance* Instance = GetInstance(WorldContextObject);
	// Compared with what a read would return, so a value the live component already supplies is
	// not copied into the instance.
	const FString* Current = FindParameter(Instance, WorldContextObject, Name);
	if (Current != nullptr && Current->Equals(Value, ESearchCase::IgnoreCase))
	{
		return;
	}
	if (Instance != nullptr)
	{
		// Stored in the instance alone, not in the live component's own map. Reads ask the
		// instance first, so this value wins, and it stays there when the actor unloads.
		SetOrReplace(Instance->Parameters, Name, Value);
		if (ULevelGenRoomObjectDataComponent* Live = InstanceComponent(*Instance))
		{
			Live->ScheduleDataUpdated();
		}
	}
	else if (ULevelGenRoomObjectDataComponent* Component = ResolveComponent(WorldContextObject))
	{
		SetOrReplace(Component->Parameters, Name, Value);
		Component->ScheduleDataUpdated();
	}
}

AActor* FLevelGenMapRoomObjectDataHandle::GetActor(const UObject* WorldContextObject)
{
	if (!IsValid())
	{
		return nullptr;
	}
	if (const FLevelGenMapRoomObjectDataInstance* Instance = GetInstance(WorldContextObject))
	{
		const ULevelGenRoomObjectDataComponent* Live = InstanceComponent(*Instance);
		// An instance whose actor is unloaded gives null without a GUID search.
		return Live ? Live->GetOwner() : nullptr;
	}
	const ULevelGenRoomObjectDataComponent* Component = ResolveComponent(WorldContextObject);
	return Component ? Component->GetOwner() : nullptr;
}

FTransform FLevelGenMapRoomObjectDataHandle::GetTransform(const UObject* WorldContextObject)
{
	if (const FLevelGenMapRoomObjectDataInstance* Instance = GetInstance(WorldContextObject))
	{
		const ULevelGenRoomObjectDataComponent* Live = InstanceComponent(*Instance);
		// While the actor is unloaded, the placement stored in the instance stands in for it.
		return Live ? OwnerTransform(Live) : Instance->Transform;
	}
	return OwnerTransform(ResolveComponent(WorldContextObject));
}

TArray<FName> FLevelGenMapRoomObjectDataHandle::GetActorTags(const UObject* WorldContextObject)
{
	const ULevelGenRoomObjectDataComponent* Component = nullptr;
	if (const FLevelGenMapRoomObjectDataInstance* Instance = GetInstance(WorldContextObject))
	{
		Component = InstanceComponent(*Instance);
		if (Component == nullptr)
		{
			// The tags recorded in the data object answer for an unloaded actor; a loaded one
			// gives its current tags, including changes made during play.
			return Instance->ObjectData ? Instance->ObjectData->ActorTags : TArray<FName>();
		}
	}
	else
	{
		Component = ResolveComponent(WorldContextObject);
	}
	const AActor* Owner = Component ? Component->GetOwner() : nullptr;
	return Owner ? Owner->Tags : TArray<FName>();
}

void FLevelGenMapRoomObjectDataHandle::ActorEvent(const UObject* WorldContextObject, FName EventName)
{
	FLevelGenMapRoomObjectDataInstance* Instance = GetInstance(WorldContextObject);
	if (Instance != nullptr && InstanceComponent(*Instance) == nullptr)
	{
		Instance->ActorEvents.Add(EventName);
		// Returns here so that a queued event is not also called on a component found by GUID.
		return;
	}
	// Reached with a live instance or with no instance at all. In the second case the GUID search
	// applies, and the event is dropped if it finds nothing.
	if (const ULevelGenRoomObjectDataComponent* Component = GetLiveComponent(WorldContextObject))
	{
		Component->CallOwnerEvent(EventName);
	}
}

void FLevelGenMapRoomObjectDataHandle::SetStreamingActive(UObject* WorldContextObject, bool bNewActive)
{
	const FLevelGenMapRoomObjectDataInstance* Instance = GetInstance(WorldContextObject);
	// The instance's room takes precedence over the one stored in the handle, which serves only
	// without an instance.
	const int32 Room = Instance ? Instance->RoomIndex : RoomIndex;
	if (Room < 0)
	{
		return;
	}
	// The activation manager and the streaming actor are told independently, so a missing one
	// doesn't keep the other from being updated.
	if (URadudRoomActivationManager* Activation = URadudRoomActivationManager::Get(WorldContextObject))
	{
		bNewActive ? Activation->RegisterManualAdjacentRoom(Room) : Activation->UnregisterManualAdjacentRoom(Room);
	}
	const ULevelGenMapIngame* Map = UBiomeManager::GetCurrentBiomeMap(WorldContextObject);
	if (ALevelGenRoomStreamingActor* Streaming = Map ? Map->GetRoomStreamingActor(Room) : nullptr)
	{
		Streaming->ModifyActiveCount(WorldContextObject, bNewActive, TEXT("LevelGenMapRoomObjectDataHandle"));
	}
}

FString FLevelGenMapRoomObjectDataHandle::ToString(const UObject* WorldContextObject)
{
	const ULevelGenRoomObjectDataComponent* Component = GetLiveComponent(WorldContextObject);
	const AActor* Owner = Component ? Component->GetOwner() : nullptr;
	const FString OwnerPath = Owner ? FSoftObjectPath(Owner).ToString() : FString(TEXT("NONE"));
	// A live component's GUID is preferred to the stored one. For Id 4 in room 2 with no loaded
	// actor the text is "HANDLE|4|2|NONE|" and the 32 digits of SourceGuid.
	const FGuid& Guid = Component ? Component->Guid : SourceGuid;
	return FString::Printf(TEXT("HANDLE|%d|%d|%s|%s"), Id, RoomIndex, *OwnerPath, *Guid.ToString(EGuidFormats::Digits));
}

bool FLevelGenMapRoomObjectDataHandle::LooksLikeHandleText(const FString& Value)
{
	return Value.StartsWith(TEXT("HANDLE|"), ESearchCase::IgnoreCase);
}

FLevelGenMapRoomObjectDataHandle FLevelGenMapRoomObjectDataHandle::FromString(const UObject* WorldContextObject, const FString& Value)
{
	FLevelGenMapRoomObjectDataHandle Handle;
	TArray<FString> Fields;
	// Empty fields are kept, so an empty path still counts as one of the five. A path containing
	// "|" makes more than five and the text is refused.
	Value.ParseIntoArray(Fields, TEXT("|"), false);
	FLevelGenMapRoomObjectDataHandle Parsed;
	// Parsed into a separate handle, because a later field can fail after earlier ones were
	// stored: "HANDLE|4|x|..." sets Id to 4 before the room fails, yet the caller gets the empty
	// handle.
	if (Fields.Num() != 5 || !Fields[0].Equals(TEXT("HANDLE"), ESearchCase::IgnoreCase) || !ParseInt32(Fields[1], Parsed.Id) || !ParseInt32(Fields[2], Parsed.RoomIndex) || !ParseGuidDigits(Fields[4], Parsed.SourceGuid))
	{
		return Handle;
	}
	Handle = Parsed;
	if (!Fields[3].Equals(TEXT("NONE"), ESearchCase::IgnoreCase))
	{
		// Finds the actor only if it is already in memory; nothing is loaded for it.
		const AActor* Owner = Cast<AActor>(FSoftObjectPath(Fields[3]).ResolveObject());
		// The leading :: is needed, since the handle's own IsValid() would otherwise hide the
		// engine's function.
		Handle.SourceComp = ::IsValid(Owner) ? Owner->FindComponentByClass<ULevelGenRoomObjectDataComponent>() : nullptr;
	}
	if (Handle.SourceComp.IsValid())
	{
		// A component found by path overrides the GUID in the text, so the two can't disagree
		// afterwards.
		Handle.SourceGuid = Handle.SourceComp->Guid;
	}
	else
	{
		// Tries the GUID within the parsed room and caches a hit. A miss still returns a handle
		// with its Id and GUID, which later calls can resolve once the actor is loaded.
		Handle.ResolveComponent(WorldContextObject);
	}
	return Handle;
}
