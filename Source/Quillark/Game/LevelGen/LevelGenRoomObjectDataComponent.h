#pragma once

#include "CoreMinimal.h"
#include "ZRNActorComponent.h"
#include "Game/LevelGen/LevelGenMapRoomObjectDataHandle.h"
#include "UObject/ScriptInterface.h"
#include "LevelGenRoomObjectDataComponent.generated.h"

class FTimerManager;
class IDespawnableActorSerializer;
class ULevelGenMap;
class ULevelGenRoomObjectData;
class ULevelGenRoomObjectDataComponent;
enum class EBiome : uint8;
enum class EBiomeState : uint8;
struct FLevelGenMapRoomObjectDataInstance;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FLevelGenRoomObjectDataSignature, ULevelGenRoomObjectDataComponent*, ObjectDataComp);

/*
 * Gives a placed actor data that outlives it: the actor is destroyed whenever its room unloads,
 * but its instance in the current map's ObjectDatas, keyed by this Guid and the actor's room,
 * stays with its parameters and the events sent to it meanwhile.
 *
 * Preparing (at BeginPlay, or when content calls PrepareData for a manual component, once the
 * biome runs) finds or makes the instance and links to it; OnDataInitialized follows at once,
 * OnDataUpdated on the next tick, and the events queued while the actor was away are called on
 * that tick too. Every change within one frame gives one OnDataUpdated on the next tick. Ending
 * play unlinks the instance and tells the objects whose parameters hold a handle to this one.
 * Next-tick timers run on the game instance's timer manager when there is one, else the world's.
 */
UCLASS(ClassGroup = (LevelGen), meta = (BlueprintSpawnableComponent))
class QUILLARK_API ULevelGenRoomObjectDataComponent : public UZRNActorComponent
{
	GENERATED_BODY()

public:
	ULevelGenRoomObjectDataComponent();

	virtual void InitializeComponent() override;
	virtual void BeginPlay() override;
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason) override;

	// Links the component to its instance in the current map (at once, or once the biome runs);
	// once per play.
	UFUNCTION(BlueprintCallable, Category = "Object")
	void PrepareData();

	UFUNCTION(BlueprintPure, Category = "Object")
	bool IsDataInitialized() const;

	// This component's handle: its instance, the instance's room (else the owner's), itself and
	// its Guid.
	UFUNCTION(BlueprintPure, Category = "Object")
	FLevelGenMapRoomObjectDataHandle GetDataHandle() const;

	// An authored parameter; nothing for the empty name or an empty value.
	UFUNCTION(BlueprintCallable, Category = "Object")
	void SetParameter(FName ParameterName, const FString& ParameterValue);

	// A new data object in Outer describing the owner as it stands; null for a template or
	// without an owner.
	ULevelGenRoomObjectData* CreateObjectData(UObject* Outer) const;
	// One OnDataUpdated on the next tick, however often asked within this frame.
	void ScheduleDataUpdated();
	// Calls the owner's function EventName when content may call it by name: Blueprint-callable
	// or a Blueprint event, without parameters. Any other name is dropped (one warning a name).
	void CallOwnerEvent(FName EventName) const;

	UPROPERTY(EditDefaultsOnly, Category = "Object")
	bool bManualPrepareData = false;

	// The defaults of an instance made at run time, and the fallback while none exists.
	UPROPERTY(EditDefaultsOnly, Category = "Object")
	TMap<FName, FString> Parameters;

	// Identity across loads; a new one at BeginPlay while all zero.
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Object")
	FGuid Guid;

	UPROPERTY(BlueprintAssignable, Category = "Object")
	FLevelGenRoomObjectDataSignature OnDataInitialized;

	UPROPERTY(BlueprintAssignable, Category = "Object")
	FLevelGenRoomObjectDataSignature OnDataUpdated;

	// The instance in the current map's ObjectDatas, -1 for none.
	UPROPERTY(Transient)
	int32 ObjectDataIndex = -1;

	UPROPERTY(Transient)
	bool bNotifyDataUpdatePending = false;

	UPROPERTY(Transient)
	bool bPrepared = false;

private:
	UFUNCTION()
	void BroadcastDataUpdated();
	UFUNCTION()
	void CallActorEvents();
	UFUNCTION()
	void HandleBiomeStateChanged(EBiome Biome, EBiomeState NewBiomeState);
	UFUNCTION()
	void HandleSerializeState(TScriptInterface<IDespawnableActorSerializer> Serializer);

	void RunPreparation();
	// Schedules OnDataUpdated of every linked object whose parameters hold a handle to this one.
	void NotifyDependants();
	ULevelGenMap* CurrentMapData() const;
	// The instance at ObjectDataIndex in the current map, or null.
	FLevelGenMapRoomObjectDataInstance* CurrentInstance() const;
	FTimerManager* NextTickTimerManager() const;
};
