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
	ULevelGenRoomObjectDataComponent* FindComponentByGuid(const UObject* WorldContextObject, const FGuid& Guid, int32 RoomIndex)
	{
		const UWorld* World = WorldContextObject ? WorldContextObject->GetWorld() : nullptr;
		if (World == nullptr || !Guid.IsValid())
		{
			return nullptr;
		}
		for (TActorIterator<AActor> It(World); It; ++It)
		{
			ULevelGenRoomObjectDataComponent* Component = It->FindComponentByClass<ULevelGenRoomObjectDataComponent>();
			if (Component != nullptr && !Component->IsTemplate() && Component->Guid == Guid && ARoomOverseer::GetActorRoomIndex(*It, RoomIndex) == RoomIndex)
			{
				return Component;
			}
		}
		return nullptr;
	}

	ULevelGenRoomObjectDataComponent* InstanceComponent(const FLevelGenMapRoomObjectDataInstance& Instance)
	{
		return Cast<ULevelGenRoomObjectDataComponent>(Instance.Comp.Get());
	}

	FTransform OwnerTransform(const ULevelGenRoomObjectDataComponent* Component)
	{
		const AActor* Owner = Component ? Component->GetOwner() : nullptr;
		const USceneComponent* Root = Owner ? Owner->GetRootComponent() : nullptr;
		return Root ? Root->GetComponentTransform() : FTransform::Identity;
	}

	void SetOrReplace(TMap<FName, FString>& Parameters, FName Name, const FString& Value)
	{
		Parameters.Remove(Name);
		Parameters.Add(Name, Value);
	}
}

bool FLevelGenMapRoomObjectDataHandle::IsValid() const
{
	return Id >= 0 || SourceComp.IsValid() || SourceGuid.IsValid();
}

bool FLevelGenMapRoomObjectDataHandle::IsSame(const FLevelGenMapRoomObjectDataHandle& Other) const
{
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
	return MapData && MapData->ObjectDatas.IsValidIndex(Id) ? &MapData->ObjectDatas[Id] : nullptr;
}

ULevelGenRoomObjectDataComponent* FLevelGenMapRoomObjectDataHandle::ResolveComponent(const UObject* WorldContextObject)
{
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

bool FLevelGenMapRoomObjectDataHandle::GetParameter(const UObject* WorldContextObject, FName Name, FString& OutValue)
{
	OutValue.Reset();
	const FString* Found = nullptr;
	if (const FLevelGenMapRoomObjectDataInstance* Instance = GetInstance(WorldContextObject))
	{
		const ULevelGenRoomObjectDataComponent* Live = InstanceComponent(*Instance);
		Found = Instance->Parameters.Find(Name);
		Found = Found ? Found : (Live ? Live->Parameters.Find(Name) : nullptr);
	}
	else if (const ULevelGenRoomObjectDataComponent* Component = ResolveComponent(WorldContextObject))
	{
		Found = Component->Parameters.Find(Name);
	}
	if (Found != nullptr)
	{
		OutValue = *Found;
	}
	return Found != nullptr;
}

void FLevelGenMapRoomObjectDataHandle::SetParameter(const UObject* WorldContextObject, FName Name, const FString& Value)
{
	FString Current;
	if (Name.IsNone() || (GetParameter(WorldContextObject, Name, Current) && Current.Equals(Value, ESearchCase::IgnoreCase)))
	{
		return;
	}
	if (FLevelGenMapRoomObjectDataInstance* Instance = GetInstance(WorldContextObject))
	{
		SetOrReplace(Instance->Parameters, Name, Value);
		if (ULevelGenRoomObjectDataComponent* Live = InstanceComponent(*Instance))
		{
			Live->BroadcastDataChanged();
		}
	}
	else if (ULevelGenRoomObjectDataComponent* Component = ResolveComponent(WorldContextObject))
	{
		SetOrReplace(Component->Parameters, Name, Value);
		Component->BroadcastDataChanged();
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
		return;
	}
	const ULevelGenRoomObjectDataComponent* Component = GetLiveComponent(WorldContextObject);
	AActor* Owner = Component ? Component->GetOwner() : nullptr;
	UFunction* Function = Owner && !EventName.IsNone() ? Owner->FindFunction(EventName) : nullptr;
	if (Function != nullptr && Function->ParmsSize == 0)
	{
		Owner->ProcessEvent(Function, nullptr);
	}
}

void FLevelGenMapRoomObjectDataHandle::SetStreamingActive(UObject* WorldContextObject, bool bNewActive)
{
	const FLevelGenMapRoomObjectDataInstance* Instance = GetInstance(WorldContextObject);
	const int32 Room = Instance ? Instance->RoomIndex : RoomIndex;
	if (Room < 0)
	{
		return;
	}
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
	const FGuid& Guid = Component ? Component->Guid : SourceGuid;
	return FString::Printf(TEXT("HANDLE|%d|%d|%s|%s"), Id, RoomIndex, *OwnerPath, *Guid.ToString(EGuidFormats::Digits));
}

FLevelGenMapRoomObjectDataHandle FLevelGenMapRoomObjectDataHandle::FromString(const UObject* WorldContextObject, const FString& Value)
{
	FLevelGenMapRoomObjectDataHandle Handle;
	TArray<FString> Fields;
	Value.ParseIntoArray(Fields, TEXT("|"), true);
	if (Fields.Num() != 5 || !Fields[0].Equals(TEXT("HANDLE"), ESearchCase::IgnoreCase))
	{
		return Handle;
	}
	Handle.Id = FCString::Atoi(*Fields[1]);
	Handle.RoomIndex = FCString::Atoi(*Fields[2]);
	if (!Fields[3].Equals(TEXT("NONE"), ESearchCase::IgnoreCase))
	{
		const AActor* Owner = Cast<AActor>(FSoftObjectPath(Fields[3]).ResolveObject());
		Handle.SourceComp = Owner ? Owner->FindComponentByClass<ULevelGenRoomObjectDataComponent>() : nullptr;
	}
	FGuid::Parse(Fields[4], Handle.SourceGuid);
	if (Handle.SourceComp.IsValid())
	{
		Handle.SourceGuid = Handle.SourceComp->Guid;
	}
	else
	{
		Handle.ResolveComponent(WorldContextObject);
	}
	return Handle;
}
