#pragma once

#include "CoreMinimal.h"
#include "UObject/WeakObjectPtr.h"
#include "LevelGenMapRoomObjectDataHandle.generated.h"

class AActor;
class ULevelGenRoomObjectDataComponent;
struct FLevelGenMapRoomObjectDataInstance;

/*
 * How content refers to a room object across streaming: its instance in the map (Id), its room,
 * its live component while loaded, and its GUID, which finds the component again after the
 * actor was unloaded and loaded anew.
 *
 * Valid when Id >= 0, the component resolves or the GUID is not zero. Two handles denote the same
 * object when they share a non-negative Id, a live component or a non-zero GUID. Text form:
 * "HANDLE|Id|RoomIndex|<owner actor path or NONE>|<GUID, 32 hex digits>".
 */
USTRUCT(BlueprintType)
struct QUILLARK_API FLevelGenMapRoomObjectDataHandle
{
	GENERATED_BODY()

	FLevelGenMapRoomObjectDataHandle() = default;
	// The handle of instance InId of the map: its room and its data object's Guid, no component.
	FLevelGenMapRoomObjectDataHandle(int32 InId, const FLevelGenMapRoomObjectDataInstance& Instance);

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "RoomObjectData")
	int32 Id = -1;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "RoomObjectData")
	int32 RoomIndex = -1;

	UPROPERTY(Transient)
	TWeakObjectPtr<ULevelGenRoomObjectDataComponent> SourceComp;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "RoomObjectData")
	FGuid SourceGuid;

	bool IsValid() const;
	bool IsSame(const FLevelGenMapRoomObjectDataHandle& Other) const;
	void Invalidate();

	// The map instance at Id in the context's current map, or null.
	FLevelGenMapRoomObjectDataInstance* GetInstance(const UObject* WorldContextObject) const;
	// The parameter's current text: the instance's, else its live component's; without an
	// instance the resolved component's. Null when none has it.
	const FString* FindParameter(const FLevelGenMapRoomObjectDataInstance* Instance, const UObject* WorldContextObject, FName Name);
	// SourceComp, else the component of that GUID whose owner is in RoomIndex (then kept in
	// SourceComp); null for a zero GUID.
	ULevelGenRoomObjectDataComponent* ResolveComponent(const UObject* WorldContextObject);
	// The live component: the instance's while it has one, else the resolved one.
	ULevelGenRoomObjectDataComponent* GetLiveComponent(const UObject* WorldContextObject);

	bool GetParameter(const UObject* WorldContextObject, FName Name, FString& OutValue);
	// Nothing for the empty name or a value equal ignoring case; tells the live component.
	void SetParameter(const UObject* WorldContextObject, FName Name, const FString& Value);
	AActor* GetActor(const UObject* WorldContextObject);
	FTransform GetTransform(const UObject* WorldContextObject);
	TArray<FName> GetActorTags(const UObject* WorldContextObject);
	// Queued in the instance while the actor is unloaded, else called on the loaded actor when
	// content may call that function by name (see ULevelGenRoomObjectDataComponent::CallOwnerEvent).
	void ActorEvent(const UObject* WorldContextObject, FName EventName);
	void SetStreamingActive(UObject* WorldContextObject, bool bNewActive);

	FString ToString(const UObject* WorldContextObject);
	// A cheap first test before FromString: the text starts as a handle's does.
	static bool LooksLikeHandleText(const FString& Value);
	// Text that is not five fields (HANDLE, two integers, a path or NONE, 32 hexadecimal digits)
	// gives the empty handle.
	static FLevelGenMapRoomObjectDataHandle FromString(const UObject* WorldContextObject, const FString& Value);
};
