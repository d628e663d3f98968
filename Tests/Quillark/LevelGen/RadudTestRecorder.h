/*
 * Overrides the debug hooks so that a generation leaves a readable trace in Calls. Fill
 * DeepCapture before generating, since Begin looks its key up at the moment it is called, and read
 * Calls afterwards. Flags are written as 1 or 0, and results, counts and indices as plain numbers.
 * The start and end of a generation still pass through to the parent; the other overrides replace
 * its handling.
 */
#pragma once

#include "CoreMinimal.h"
#include "Game/LevelGen/Radud/RadudDebugInfo.h"
#include "RadudTestRecorder.generated.h"

// A recorder that notes every hook by name and puts chosen operations under deep capture.
UCLASS()
class URadudTestRecorder : public URadudDebugInfo
{
	GENERATED_BODY()

public:
	virtual void BeginGeneration(int32 Seed) override;
	virtual void EndGeneration(ULevelGenMap* Map) override;
	virtual void BeginPhase(int32 Phase) override { Note(FString::Printf(TEXT("PhaseStart %d"), Phase)); }
	virtual void EndPhase(ULevelGenMap* Map, bool bUnhandledFailure, bool bBlueprintErrors) override;
	virtual void RetryPointStart(ULevelGenMap* Map, FName Name, FColor Color, int32 Extra) override;
	virtual void RetryPointEnd(ULevelGenMap* Map, bool bSuccess) override { Note(FString::Printf(TEXT("RetryEnd %d"), bSuccess ? 1 : 0)); }
	// Writes "BeginAddRoomExplicit" but looks up "AddRoomExplicit", so entries in DeepCapture
	// carry no "Begin".
	virtual bool BeginAddRoomExplicit(ULevelGenMap* Map, FColor Color) override { return Begin(TEXT("AddRoomExplicit")); }
	virtual void EndAddRoomExplicit(bool bSuccess) override { Note(FString::Printf(TEXT("EndAddRoomExplicit %d"), bSuccess ? 1 : 0)); }
	virtual bool BeginAddRoomConnected(ULevelGenMap* Map, FColor Color) override { return Begin(TEXT("AddRoomConnected")); }
	virtual void EndAddRoomConnected(int32 Result) override { Note(FString::Printf(TEXT("EndAddRoomConnected %d"), Result)); }
	virtual bool BeginCloseDoors(ULevelGenMap* Map) override { return Begin(TEXT("CloseDoors")); }
	virtual bool BeginFindRooms(ULevelGenMap* Map) override { return Begin(TEXT("FindRooms")); }
	virtual bool BeginFindMapLocators(ULevelGenMap* Map) override { return Begin(TEXT("FindMapLocators")); }
	virtual bool BeginAssignMapLocators(ULevelGenMap* Map, FName LocatorType, ESpawnActorCollisionHandlingMethod CollisionMethod) override;
	// Unlike BeginAssignMapLocators, this leaves the locator type out of both the line and the
	// key, so one entry covers every type.
	virtual bool BeginRemoveMapLocators(ULevelGenMap* Map, FName LocatorType) override { return Begin(TEXT("RemoveMapLocators")); }
	// The line doesn't name the operation, so match it to its Begin line by position in Calls.
	// Adding a room has End hooks of its own.
	virtual void EndOperation() override { Note(TEXT("EndOperation")); }
	virtual void RecordRuleApplied(URadudMapDoorSelectRule* Rule, const TSet<int32>& Selected) override;
	virtual void RecordRuleApplied(URadudRoomSelectRule* Rule, const TSet<FString>& Selected) override;
	virtual void RecordRuleApplied(URadudRoomDoorSelectRule* Rule, const TSet<int32>& Selected) override;
	virtual void RecordRuleApplied(URadudLocatorSelectRule* Rule, const TSet<int32>& Selected) override;
	virtual void RecordSelectedMapDoor(int32 Index) override { Note(FString::Printf(TEXT("MapDoor %d"), Index)); }
	virtual void RecordSelectedRoom(const FString& RoomName) override { Note(TEXT("Room ") + RoomName); }
	virtual void RecordSelectedRoomDoor(int32 Index) override { Note(FString::Printf(TEXT("RoomDoor %d"), Index)); }

	// Operations named here answer true to their Begin.
	TSet<FString> DeepCapture;
	// In call order, including operations whose Begin answered false.
	TArray<FString> Calls;

private:
	void Note(const FString& Call) { Calls.Add(Call); }
	bool Begin(const TCHAR* Operation);
};
