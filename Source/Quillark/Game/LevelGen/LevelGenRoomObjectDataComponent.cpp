#include "Game/LevelGen/LevelGenRoomObjectDataComponent.h"

#include "Components/SceneComponent.h"
#include "CoreGlobals.h"
#include "CorvainGameState.h"
#include "Engine/GameInstance.h"
#include "Engine/World.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/Components/DespawnableActorComponent.h"
#include "Game/LevelGen/LevelGenMap.h"
#include "Game/LevelGen/LevelGenMapIngame.h"
#include "Game/LevelGen/LevelGenRoomObjectData.h"
#include "Game/Spawning/RoomOverseer.h"
#include "GameFramework/Actor.h"
#include "TimerManager.h"
#include "UObject/Class.h"
#include "UObject/Function.h"
#include "UObject/SoftObjectPath.h"

DEFINE_LOG_CATEGORY_STATIC(LogRoomObjectData, Log, All);

namespace
{
	const FName ActorClassParameter(TEXT("ActorClass"));

	bool IsLinkedTo(const FLevelGenMapRoomObjectDataInstance& Instance, const ULevelGenRoomObjectDataComponent* Component)
	{
		return Instance.Comp.Get() == Component;
	}

	// Content calls functions by the names it stores in its data: only what a Blueprint could call
	// itself, without parameters, so a stored name cannot reach native-only functions or read
	// arguments that were never passed.
	bool IsCallableByName(const UFunction* Function)
	{
		return Function != nullptr && Function->HasAnyFunctionFlags(FUNC_BlueprintCallable | FUNC_BlueprintEvent) && Function->NumParms == 0 && Function->ParmsSize == 0;
	}

	void WarnOncePerName(FName EventName, const AActor& Owner)
	{
		static TSet<FName> Warned;
		bool bAlreadyWarned = false;
		Warned.Add(EventName, &bAlreadyWarned);
		if (!bAlreadyWarned)
		{
			UE_LOG(LogRoomObjectData, Warning, TEXT("Room object event %s: %s has no Blueprint function of that name without parameters; dropped"), *EventName.ToString(), *Owner.GetClass()->GetName());
		}
	}
}

ULevelGenRoomObjectDataComponent::ULevelGenRoomObjectDataComponent()
{
	PrimaryComponentTick.bCanEverTick = false;
	bWantsInitializeComponent = true;
}

void ULevelGenRoomObjectDataComponent::InitializeComponent()
{
	Super::InitializeComponent();
	const AActor* Owner = GetOwner();
	if (UDespawnableActorComponent* Despawnable = Owner ? Owner->FindComponentByClass<UDespawnableActorComponent>() : nullptr)
	{
		Despawnable->OnSerializeState.AddUniqueDynamic(this, &ULevelGenRoomObjectDataComponent::HandleSerializeState);
	}
}

void ULevelGenRoomObjectDataComponent::BeginPlay()
{
	Super::BeginPlay();
	if (!Guid.IsValid())
	{
		Guid = FGuid::NewGuid();
	}
	// A respawned actor prepares once its state gave back its Guid (HandleSerializeState):
	// preparing now would link it under a fresh Guid to an instance of its own.
	const AActor* Owner = GetOwner();
	const UDespawnableActorComponent* Despawnable = Owner ? Owner->FindComponentByClass<UDespawnableActorComponent>() : nullptr;
	if (!bManualPrepareData && (Despawnable == nullptr || !Despawnable->bIsRespawning))
	{
		PrepareData();
	}
}

void ULevelGenRoomObjectDataComponent::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	if (FLevelGenMapRoomObjectDataInstance* Instance = CurrentInstance())
	{
		// A second actor of this Guid in the room may hold the link; it keeps it.
		if (IsLinkedTo(*Instance, this))
		{
			Instance->Comp.Reset();
		}
		bPrepared = false;
	}
	if (!IsEngineExitRequested())
	{
		NotifyDependants();
	}
	Super::EndPlay(EndPlayReason);
}

void ULevelGenRoomObjectDataComponent::PrepareData()
{
	if (bPrepared)
	{
		return;
	}
	bPrepared = true;
	const UWorld* World = GetWorld();
	const ACorvainGameState* GameState = World ? World->GetGameState<ACorvainGameState>() : nullptr;
	if (GameState == nullptr || !GameState->IsGeneratedMap())
	{
		ScheduleDataUpdated();
		return;
	}
	UBiomeManager* Biomes = UBiomeManager::Get(this);
	if (Biomes != nullptr && Biomes->GetCurrentBiomeState() == EBiomeState::Running)
	{
		RunPreparation();
	}
	else if (Biomes != nullptr)
	{
		Biomes->OnBiomeStateChanged.AddUniqueDynamic(this, &ULevelGenRoomObjectDataComponent::HandleBiomeStateChanged);
	}
}

void ULevelGenRoomObjectDataComponent::HandleBiomeStateChanged(EBiome Biome, EBiomeState NewBiomeState)
{
	if (NewBiomeState != EBiomeState::Running)
	{
		return;
	}
	if (UBiomeManager* Biomes = UBiomeManager::Get(this))
	{
		Biomes->OnBiomeStateChanged.RemoveDynamic(this, &ULevelGenRoomObjectDataComponent::HandleBiomeStateChanged);
	}
	RunPreparation();
}

void ULevelGenRoomObjectDataComponent::RunPreparation()
{
	ObjectDataIndex = -1;
	if (ULevelGenMap* Map = CurrentMapData())
	{
		const int32 Room = ARoomOverseer::GetActorRoomIndex(GetOwner(), -1);
		ObjectDataIndex = Map->ObjectDatas.IndexOfByPredicate([this, Room](const FLevelGenMapRoomObjectDataInstance& Instance) {
			return Instance.ObjectData != nullptr && Instance.ObjectData->Guid == Guid && Instance.RoomIndex == Room;
		});
		ULevelGenRoomObjectData* Data = ObjectDataIndex == INDEX_NONE ? CreateObjectData(Map) : nullptr;
		if (Data != nullptr)
		{
			Map->RuntimeObjectDatas.Add(Data);
			FLevelGenMapRoomObjectDataInstance& Instance = Map->ObjectDatas.AddDefaulted_GetRef();
			Instance.ObjectData = Data;
			Instance.RoomIndex = Room;
			Instance.Transform = Data->Transform;
			Instance.Parameters = Data->Parameters;
			ObjectDataIndex = Map->ObjectDatas.Num() - 1;
		}
	}
	if (FLevelGenMapRoomObjectDataInstance* Instance = CurrentInstance())
	{
		Instance->Comp = this;
		ScheduleDataUpdated();
		if (FTimerManager* Timers = NextTickTimerManager())
		{
			Timers->SetTimerForNextTick(this, &ULevelGenRoomObjectDataComponent::CallActorEvents);
		}
	}
	OnDataInitialized.Broadcast(this);
	NotifyDependants();
}

ULevelGenRoomObjectData* ULevelGenRoomObjectDataComponent::CreateObjectData(UObject* Outer) const
{
	const AActor* Owner = GetOwner();
	if (IsTemplate() || Owner == nullptr)
	{
		return nullptr;
	}
	ULevelGenRoomObjectData* Data = NewObject<ULevelGenRoomObjectData>(Outer);
	Data->Guid = Guid;
	const USceneComponent* Root = Owner->GetRootComponent();
	Data->Transform = Root ? Root->GetComponentTransform() : FTransform::Identity;
	Data->ActorTags = Owner->Tags;
	Data->ComponentTags = ComponentTags;
	Data->Parameters = Parameters;
	Data->Parameters.Add(ActorClassParameter, FSoftObjectPath(Owner->GetClass()).ToString());
	return Data;
}

void ULevelGenRoomObjectDataComponent::ScheduleDataUpdated()
{
	if (bNotifyDataUpdatePending)
	{
		return;
	}
	FTimerManager* Timers = NextTickTimerManager();
	if (Timers == nullptr)
	{
		return;
	}
	bNotifyDataUpdatePending = true;
	Timers->SetTimerForNextTick(this, &ULevelGenRoomObjectDataComponent::BroadcastDataUpdated);
}

void ULevelGenRoomObjectDataComponent::BroadcastDataUpdated()
{
	bNotifyDataUpdatePending = false;
	OnDataUpdated.Broadcast(this);
}

void ULevelGenRoomObjectDataComponent::CallActorEvents()
{
	FLevelGenMapRoomObjectDataInstance* Instance = CurrentInstance();
	if (Instance == nullptr)
	{
		return;
	}
	// A called event may send further events to this object; they wait for its next preparation
	// or run at once, as any other event does.
	const TArray<FName> Events = MoveTemp(Instance->ActorEvents);
	Instance->ActorEvents.Reset();
	for (const FName EventName : Events)
	{
		CallOwnerEvent(EventName);
	}
}

void ULevelGenRoomObjectDataComponent::CallOwnerEvent(FName EventName) const
{
	AActor* Owner = GetOwner();
	if (Owner == nullptr || EventName.IsNone())
	{
		return;
	}
	UFunction* Function = Owner->FindFunction(EventName);
	if (IsCallableByName(Function))
	{
		Owner->ProcessEvent(Function, nullptr);
		return;
	}
	WarnOncePerName(EventName, *Owner);
}

void ULevelGenRoomObjectDataComponent::NotifyDependants()
{
	const ULevelGenMap* Map = CurrentMapData();
	if (Map == nullptr)
	{
		return;
	}
	const FLevelGenMapRoomObjectDataHandle Own = GetDataHandle();
	for (const FLevelGenMapRoomObjectDataInstance& Instance : Map->ObjectDatas)
	{
		ULevelGenRoomObjectDataComponent* Other = Instance.Comp.Get();
		if (Other == nullptr || (Instance.ObjectData != nullptr && Instance.ObjectData->Guid == Guid))
		{
			continue;
		}
		for (const TPair<FName, FString>& Parameter : Instance.Parameters)
		{
			if (FLevelGenMapRoomObjectDataHandle::LooksLikeHandleText(Parameter.Value) && FLevelGenMapRoomObjectDataHandle::FromString(this, Parameter.Value).IsSame(Own))
			{
				Other->ScheduleDataUpdated();
				break;
			}
		}
	}
}

void ULevelGenRoomObjectDataComponent::HandleSerializeState(TScriptInterface<IDespawnableActorSerializer> Serializer)
{
	IDespawnableActorSerializer* State = Serializer.GetInterface();
	if (State == nullptr)
	{
		return;
	}
	State->SerializeGuid(Guid);
	if (State->IsRespawn() && Guid.IsValid() && !bManualPrepareData)
	{
		PrepareData();
	}
}

bool ULevelGenRoomObjectDataComponent::IsDataInitialized() const
{
	return CurrentInstance() != nullptr;
}

FLevelGenMapRoomObjectDataHandle ULevelGenRoomObjectDataComponent::GetDataHandle() const
{
	FLevelGenMapRoomObjectDataHandle Handle;
	Handle.Id = ObjectDataIndex;
	const FLevelGenMapRoomObjectDataInstance* Instance = CurrentInstance();
	Handle.RoomIndex = Instance ? Instance->RoomIndex : ARoomOverseer::GetActorRoomIndex(GetOwner(), -1);
	Handle.SourceComp = const_cast<ULevelGenRoomObjectDataComponent*>(this);
	Handle.SourceGuid = Guid;
	return Handle;
}

void ULevelGenRoomObjectDataComponent::SetParameter(FName ParameterName, const FString& ParameterValue)
{
	if (!ParameterName.IsNone() && !ParameterValue.IsEmpty())
	{
		Parameters.Add(ParameterName, ParameterValue);
	}
}

ULevelGenMap* ULevelGenRoomObjectDataComponent::CurrentMapData() const
{
	const ULevelGenMapIngame* Map = UBiomeManager::GetCurrentBiomeMap(this);
	return Map ? Map->MapData : nullptr;
}

FLevelGenMapRoomObjectDataInstance* ULevelGenRoomObjectDataComponent::CurrentInstance() const
{
	ULevelGenMap* Map = CurrentMapData();
	return Map && Map->ObjectDatas.IsValidIndex(ObjectDataIndex) ? &Map->ObjectDatas[ObjectDataIndex] : nullptr;
}

FTimerManager* ULevelGenRoomObjectDataComponent::NextTickTimerManager() const
{
	// The game instance's timers tick with its current world only: a world it does not run (a
	// tool's or a test's) keeps to its own.
	const UWorld* World = GetWorld();
	const UGameInstance* GameInstance = World ? World->GetGameInstance() : nullptr;
	if (GameInstance != nullptr && GameInstance->GetWorld() == World)
	{
		return &GameInstance->GetTimerManager();
	}
	return World ? &World->GetTimerManager() : nullptr;
}
