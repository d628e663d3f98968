#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "RadudDebugCaptureInfo.generated.h"

class ULevelGenMap;
class URadudLocatorSelectRule;
class URadudMapDoorSelectRule;
class URadudRoomDoorSelectRule;
class URadudRoomSelectRule;

// One map-door rule as it ran in a captured step: its description then and the doors it left.
USTRUCT()
struct QUILLARK_API FRadudDebugMapDoorSelectRule
{
	GENERATED_BODY()

	UPROPERTY()
	URadudMapDoorSelectRule* Rule = nullptr;

	UPROPERTY()
	FString RuleDescription;

	// Indices into the map's open doors.
	UPROPERTY()
	TSet<int32> SelectedMapDoors;
};

USTRUCT()
struct QUILLARK_API FRadudDebugRoomSelectRule
{
	GENERATED_BODY()

	UPROPERTY()
	URadudRoomSelectRule* Rule = nullptr;

	UPROPERTY()
	FString RuleDescription;

	UPROPERTY()
	TSet<FString> SelectedRooms;
};

USTRUCT()
struct QUILLARK_API FRadudDebugRoomDoorSelectRule
{
	GENERATED_BODY()

	UPROPERTY()
	URadudRoomDoorSelectRule* Rule = nullptr;

	UPROPERTY()
	FString RuleDescription;

	// Indices into the selected room's doors.
	UPROPERTY()
	TSet<int32> SelectedRoomDoors;
};

USTRUCT()
struct QUILLARK_API FRadudDebugLocatorSelectRule
{
	GENERATED_BODY()

	UPROPERTY()
	URadudLocatorSelectRule* Rule = nullptr;

	UPROPERTY()
	FString RuleDescription;

	// Indices into the map's locators.
	UPROPERTY()
	TSet<int32> SelectedLocators;
};

/**
 * What the recorder keeps of one step it was asked to look into: the map as the step found it
 * and each rule's result, in the order the rules ran, with the single draws that followed.
 */
UCLASS()
class QUILLARK_API URadudDebugCaptureInfo : public UObject
{
	GENERATED_BODY()

public:
	UPROPERTY()
	ULevelGenMap* CaptureMap = nullptr;

	UPROPERTY()
	TArray<FRadudDebugMapDoorSelectRule> CaptureRulesMapDoor;

	UPROPERTY()
	TArray<FRadudDebugRoomSelectRule> CaptureRulesRoom;

	UPROPERTY()
	TArray<FRadudDebugRoomDoorSelectRule> CaptureRulesRoomDoor;

	UPROPERTY()
	TArray<FRadudDebugLocatorSelectRule> CaptureRulesLocator;

	UPROPERTY()
	int32 SelectedMapDoor = -1;

	UPROPERTY()
	FString SelectedRoom;

	UPROPERTY()
	int32 SelectedRoomDoor = -1;

	// The window's "Show map" box for this capture.
	UPROPERTY()
	bool GuiShowMap = false;
};
