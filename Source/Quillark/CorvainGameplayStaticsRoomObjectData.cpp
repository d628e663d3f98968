// The gameplay statics' readers of a room object's record: actor, guid, transform and parameters.
#include "CorvainGameplayStatics.h"

#include "Engine/World.h"
#include "EngineUtils.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/LevelGen/LevelGenMap.h"
#include "Game/LevelGen/LevelGenMapIngame.h"
#include "Game/LevelGen/LevelGenRoomObjectDataComponent.h"
#include "UObject/SoftObjectPath.h"

namespace
{
	// The functions read through a copy: a resolved component is only kept in handles passed by
	// reference, as the reflected signatures say.
	FLevelGenMapRoomObjectDataHandle Copy(const FLevelGenMapRoomObjectDataHandle& Handle)
	{
		return Handle;
	}
}

bool UCorvainGameplayStatics::IsRoomObjectDataValid(UObject* WorldContextObject, const FLevelGenMapRoomObjectDataHandle& Handle)
{
	// The context object is not passed on, so the answer depends on the handle alone and does not
	// say whether its actor is loaded.
	return Handle.IsValid();
}

// Works from the actor back to the record: the actor's own data component supplies the handle to
// compare. An invalid actor, or one without that component, matches nothing.
bool UCorvainGameplayStatics::IsRoomObjectDataActor(UObject* WorldContextObject, const FLevelGenMapRoomObjectDataHandle& Handle, AActor* Actor)
{
	ULevelGenRoomObjectDataComponent* Component = IsValid(Actor) ? Actor->FindComponentByClass<ULevelGenRoomObjectDataComponent>() : nullptr;
	return Component != nullptr && Component->GetDataHandle().IsSame(Handle);
}

AActor* UCorvainGameplayStatics::GetRoomObjectDataActor(UObject* WorldContextObject, const FLevelGenMapRoomObjectDataHandle& Handle)
{
	// Whatever the lookup resolves stays in the temporary copy, so the caller's handle is
	// unchanged and a later call starts from the same state.
	return Copy(Handle).GetActor(WorldContextObject);
}

FGuid UCorvainGameplayStatics::GetRoomObjectDataGuid(UObject* WorldContextObject, const FLevelGenMapRoomObjectDataHandle& Handle)
{
	// A stored field of the handle, so neither a copy nor the world is needed.
	return Handle.SourceGuid;
}

int32 UCorvainGameplayStatics::GetRoomObjectDataRoomIndex(UObject* WorldContextObject, const FLevelGenMapRoomObjectDataHandle& Handle)
{
	return Handle.RoomIndex;
}

FTransform UCorvainGameplayStatics::GetRoomObjectDataTransform(UObject* WorldContextObject, const FLevelGenMapRoomObjectDataHandle& Handle)
{
	return Copy(Handle).GetTransform(WorldContextObject);
}

bool UCorvainGameplayStatics::GetRoomObjectDataParameter(UObject* WorldContextObject, const FLevelGenMapRoomObjectDataHandle& Handle, FName ParameterName, FString& OutParameterValue)
{
	return Copy(Handle).GetParameter(WorldContextObject, ParameterName, OutParameterValue);
}

// When the parameter is missing, OutParameterValue is left untouched and a default set by the
// caller survives.
bool UCorvainGameplayStatics::GetRoomObjectDataBoolParameter(UObject* WorldContextObject, const FLevelGenMapRoomObjectDataHandle& Handle, FName ParameterName, bool& OutParameterValue)
{
	FString Value;
	if (!Copy(Handle).GetParameter(WorldContextObject, ParameterName, Value))
	{
		return false;
	}
	// ToBool takes words such as "true" and "yes" and nonzero numbers as true, and other text as
	// false. The return value still says only that the parameter was found.
	OutParameterValue = Value.ToBool();
	return true;
}

bool UCorvainGameplayStatics::GetRoomObjectDataHandleParameter(UObject* WorldContextObject, const FLevelGenMapRoomObjectDataHandle& Handle, FName ParameterName, FLevelGenMapRoomObjectDataHandle& OutParameterValue)
{
	FString Value;
	if (!Copy(Handle).GetParameter(WorldContextObject, ParameterName, Value))
	{
		return false;
	}
	// Returning true means the text was found, not that it named a usable record; check the handle
	// with IsRoomObjectDataValid.
	OutParameterValue = FLevelGenMapRoomObjectDataHandle::FromString(WorldContextObject, Value);
	return true;
}

bool UCorvainGameplayStatics::HasRoomObjectDataParameter(UObject* WorldContextObject, const FLevelGenMapRoomObjectDataHandle& Handle, FName ParameterName)
{
	// The text is read only to learn whether it exists, so a parameter holding "false" still
	// counts as present.
	FString Value;
	return Copy(Handle).GetParameter(WorldContextObject, ParameterName, Value);
}

bool UCorvainGameplayStatics::HasRoomObjectDataActorTag(UObject* WorldContextObject, const FLevelGenMapRoomObjectDataHandle& Handle, FName Tag)
{
	// Wrapped in a one-element list so that one tag and many tags follow the same matching rule.
	return HasRoomObjectDataActorTagAny(WorldContextObject, Handle, {Tag});
}

// One shared tag is enough. For an actor tagged A and B, asking for C and B succeeds on B. An
// empty Tags list gives false.
bool UCorvainGameplayStatics::HasRoomObjectDataActorTagAny(UObject* WorldContextObject, const FLevelGenMapRoomObjectDataHandle& Handle, const TArray<FName>& Tags)
{
	const TArray<FName> ActorTags = Copy(Handle).GetActorTags(WorldContextObject);
	return Tags.ContainsByPredicate([&ActorTags](FName Tag) { return ActorTags.Contains(Tag); });
}

void UCorvainGameplayStatics::SetRoomObjectDataParameter(UObject* WorldContextObject, FLevelGenMapRoomObjectDataHandle& Handle, FName ParameterName, const FString& ParameterValue)
{
	// Works on the caller's handle, not on a copy, so a component resolved on the way is kept for
	// later calls.
	Handle.SetParameter(WorldContextObject, ParameterName, ParameterValue);
}

void UCorvainGameplayStatics::SetRoomObjectDataBoolParameter(UObject* WorldContextObject, FLevelGenMapRoomObjectDataHandle& Handle, FName ParameterName, bool ParameterValue)
{
	// Written as words that ToBool in the bool reader turns back into the same value.
	Handle.SetParameter(WorldContextObject, ParameterName, ParameterValue ? TEXT("true") : TEXT("false"));
}

void UCorvainGameplayStatics::SetRoomObjectDataHandleParameter(UObject* WorldContextObject, FLevelGenMapRoomObjectDataHandle& Handle, FName ParameterName, FLevelGenMapRoomObjectDataHandle ParameterValue)
{
	// A handle is stored as text, which the handle reader turns back with FromString. Both
	// conversions must keep the same format.
	Handle.SetParameter(WorldContextObject, ParameterName, ParameterValue.ToString(WorldContextObject));
}

void UCorvainGameplayStatics::SetRoomObjectDataStreamingActive(UObject* WorldContextObject, FLevelGenMapRoomObjectDataHandle& Handle, bool bNewActive)
{
	Handle.SetStreamingActive(WorldContextObject, bNewActive);
}

void UCorvainGameplayStatics::RoomObjectDataActorEvent(UObject* WorldContextObject, FLevelGenMapRoomObjectDataHandle& Handle, FName EventName)
{
	Handle.ActorEvent(WorldContextObject, EventName);
}

void UCorvainGameplayStatics::InvalidateRoomObjectData(UObject* WorldContextObject, FLevelGenMapRoomObjectDataHandle& Handle)
{
	Handle.Invalidate();
}

FLevelGenMapRoomObjectDataHandle UCorvainGameplayStatics::MakeRoomObjectDataFromString(UObject* WorldContextObject, const FString& Value) const
{
	return FLevelGenMapRoomObjectDataHandle::FromString(WorldContextObject, Value);
}

FString UCorvainGameplayStatics::RoomObjectDataToString(UObject* WorldContextObject, const FLevelGenMapRoomObjectDataHandle& Handle)
{
	return Copy(Handle).ToString(WorldContextObject);
}

// Merges two sources: the records of the current biome map, then the live actors in the world. The
// output is emptied first, so earlier contents are lost even when the class is null.
void UCorvainGameplayStatics::GetAllRoomObjectDatasOfActorClass(UObject* WorldContextObject, TSubclassOf<AActor> ActorClass, TArray<FLevelGenMapRoomObjectDataHandle>& OutDatas)
{
	OutDatas.Reset();
	if (ActorClass.Get() == nullptr)
	{
		return;
	}
	const ULevelGenMapIngame* Map = UBiomeManager::GetCurrentBiomeMap(WorldContextObject);
	if (const ULevelGenMap* MapData = Map ? Map->MapData : nullptr)
	{
		// Records hold their class as text, so the wanted class is turned into its path once,
		// before the loop. Only the exact class matches in this pass; a record of a subclass does
		// not.
		const FString ClassPath = FSoftObjectPath(ActorClass.Get()).ToString();
		for (int32 Index = 0; Index < MapData->ObjectDatas.Num(); ++Index)
		{
			FLevelGenMapRoomObjectDataHandle Handle(Index, MapData->ObjectDatas[Index]);
			FString InstanceClass;
			if (Handle.GetParameter(WorldContextObject, TEXT("ActorClass"), InstanceClass) && InstanceClass.Equals(ClassPath, ESearchCase::IgnoreCase))
			{
				OutDatas.Add(Handle);
			}
		}
	}
	const UWorld* World = WorldContextObject ? WorldContextObject->GetWorld() : nullptr;
	// The iterator also accepts subclasses, so this pass can add actors that the text comparison
	// left out, along with actors whose record is not in the map's list.
	for (TActorIterator<AActor> It(World, ActorClass); It; ++It)
	{
		ULevelGenRoomObjectDataComponent* Component = It->FindComponentByClass<ULevelGenRoomObjectDataComponent>();
		if (Component == nullptr)
		{
			continue;
		}
		const FLevelGenMapRoomObjectDataHandle Handle = Component->GetDataHandle();
		// An actor whose record was already found in the map must not be listed twice. IsSame
		// decides this, and each candidate is compared with the whole list so far.
		if (!OutDatas.ContainsByPredicate([&Handle](const FLevelGenMapRoomObjectDataHandle& Listed) { return Listed.IsSame(Handle); }))
		{
			OutDatas.Add(Handle);
		}
	}
}
