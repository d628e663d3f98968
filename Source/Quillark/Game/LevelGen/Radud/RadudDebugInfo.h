#pragma once

#include "CoreMinimal.h"
#include "Engine/EngineTypes.h"
#include "UObject/Object.h"
#include "RadudDebugInfo.generated.h"

class ULevelGenMap;
class ULevelGenMapIngame;
class ULevelGenRoomInfos;
class URadudLocatorSelectRule;
class URadudMapDoorSelectRule;
class URadudRoomDoorSelectRule;
class URadudRoomSelectRule;

/**
 * The generator's recorder: every step of a generation is reported here, and each Begin hook
 * answers whether the step runs under deep capture (the generator then reports each applied
 * rule and each draw until the matching End). This recorder keeps the catalogue, the seed, the
 * final map and the marked player room; it captures nothing, so every Begin answers false.
 * Hooks are virtual so a recorder that captures can take its place.
 */
UCLASS()
class QUILLARK_API URadudDebugInfo : public UObject
{
	GENERATED_BODY()

public:
	virtual void SetAllRoomInfos(ULevelGenRoomInfos* RoomInfos);
	virtual void DebugGenerationStart(int32 Seed);
	virtual void DebugGenerationEnd(ULevelGenMap* Map);
	virtual void DebugPhaseStart(int32 Phase) {}
	virtual void DebugPhaseEnd(ULevelGenMap* Map, bool bUnhandledFailure, bool bBlueprintErrors) {}

	virtual void DebugRetryStart(ULevelGenMap* Map, FName Name, FColor Color, int32 Extra) {}
	virtual void DebugRetryNext() {}
	virtual void DebugRetryEnd(ULevelGenMap* Map, bool bSuccess) {}

	virtual bool BeginAddRoomExplicit(ULevelGenMap* Map, FColor Color) { return false; }
	virtual void EndAddRoomExplicit(bool bSuccess) {}
	virtual bool BeginAddRoomConnected(ULevelGenMap* Map, FColor Color) { return false; }
	// Result: 0 added, 1 no map door, 2 no room, 3 no room door, 4 overlap.
	virtual void EndAddRoomConnected(int32 Result) {}
	virtual bool BeginCloseDoors(ULevelGenMap* Map) { return false; }
	virtual bool BeginFindRooms(ULevelGenMap* Map) { return false; }
	virtual bool BeginFindMapLocators(ULevelGenMap* Map) { return false; }
	virtual bool BeginAssignMapLocators(ULevelGenMap* Map, FName LocatorType, ESpawnActorCollisionHandlingMethod CollisionMethod) { return false; }
	virtual bool BeginRemoveMapLocators(ULevelGenMap* Map, FName LocatorType) { return false; }
	// Ends a find, close, assign or remove step.
	virtual void EndEvent() {}

	virtual void CaptureMapDoorRule(URadudMapDoorSelectRule* Rule, const TSet<int32>& Selected) {}
	virtual void CaptureRoomRule(URadudRoomSelectRule* Rule, const TSet<FString>& Selected) {}
	virtual void CaptureRoomDoorRule(URadudRoomDoorSelectRule* Rule, const TSet<int32>& Selected) {}
	virtual void CaptureLocatorRule(URadudLocatorSelectRule* Rule, const TSet<int32>& Selected) {}
	virtual void SetCapturedMapDoor(int32 Index) {}
	virtual void SetCapturedRoom(const FString& RoomName) {}
	virtual void SetCapturedRoomDoor(int32 Index) {}

	virtual void SetDebugPlayerRoom(int32 RoomIndex) { DebugPlayerRoom = RoomIndex; }
	virtual void DrawDebugWindow(ULevelGenMapIngame* MapIngame) {}
	// True once after a regeneration was asked for; reading clears the request.
	virtual bool ConsumeRegenerateRequest();
	void RequestRegenerate() { bRegenerateRequested = true; }

	int32 GetRandomSeed() const { return RandomSeed; }
	int32 GetDebugPlayerRoom() const { return DebugPlayerRoom; }

	UPROPERTY()
	ULevelGenMap* FinalMap = nullptr;

	UPROPERTY()
	ULevelGenRoomInfos* AllRoomInfos = nullptr;

private:
	int32 RandomSeed = 0;
	int32 DebugPlayerRoom = -1;
	bool bRegenerateRequested = false;
};
