/*
 * Chooses the door of an already selected room that will meet an open door of the map. The context
 * carries the map, the open door's index, the room and the candidate set, and each rule changes
 * that set in place. Picking comes before filtering, as the filters only judge indices already in
 * the set. The Blueprint library hands out rules with their parameters filled in.
 */
#pragma once

#include "CoreMinimal.h"
#include "Game/LevelGen/Radud/RadudGenerationRules.h"
#include "Kismet/BlueprintFunctionLibrary.h"
#include "RadudGenerationRulesRoomDoor.generated.h"

class ULevelGenMap;
class ULevelGenRoomInfo;
class ULevelGenRoomInfos;

// One selection of the door a candidate room joins the chosen open door by: candidates are
// indices into SelectedRoom's Doors.
USTRUCT()
struct QUILLARK_API FRadudRoomDoorSelectRuleContext
{
	GENERATED_BODY()

	UPROPERTY()
	ULevelGenRoomInfos* RoomInfos = nullptr;

	UPROPERTY()
	ULevelGenMap* CurrentMap = nullptr;

	// Position in CurrentMap's OpenDoors, not a lasting identity: once that array is reordered or
	// shortened, the same number may mean another door or none.
	UPROPERTY()
	int32 SelectedMapDoor = -1;

	UPROPERTY()
	ULevelGenRoomInfo* SelectedRoom = nullptr;

	// Holds positions in SelectedRoom->Doors, so it has no meaning for another room and must be
	// refilled when SelectedRoom changes.
	UPROPERTY()
	TSet<int32> SelectedRoomDoors;

	// Unlike the room context, this one requires a map door. Only the lower bound is tested: with
	// three open doors an index of 7 passes, so a rule that reads OpenDoors makes its own
	// IsValidIndex check.
	bool IsValid() const { return RoomInfos != nullptr && CurrentMap != nullptr && SelectedMapDoor >= 0 && SelectedRoom != nullptr; }
};

UCLASS(Abstract)
class QUILLARK_API URadudRoomDoorSelectRule : public URadudRule
{
	GENERATED_BODY()

public:
	// Returns nothing: the changed SelectedRoomDoors in Context is the rule's result.
	virtual void ApplyRule(FRadudRoomDoorSelectRuleContext& Context) PURE_VIRTUAL(URadudRoomDoorSelectRule::ApplyRule, );
};

UCLASS()
class QUILLARK_API URadudRoomDoorSelectRulePickAllDoors : public URadudRoomDoorSelectRule
{
	GENERATED_BODY()

public:
	virtual FString GetDebugDescription() const override;
	virtual void ApplyRule(FRadudRoomDoorSelectRuleContext& Context) override;
};

UCLASS()
class QUILLARK_API URadudRoomDoorSelectRuleFilterByAttribute : public URadudRoomDoorSelectRule
{
	GENERATED_BODY()

public:
	virtual FString GetDebugDescription() const override;
	virtual void ApplyRule(FRadudRoomDoorSelectRuleContext& Context) override;

	UPROPERTY()
	FName AttributeName;

	UPROPERTY()
	FString AttributeValue;

	// Lets one class serve two factories: FilterByDoorAttributeValue sets it,
	// FilterByDoorAttribute writes false.
	UPROPERTY()
	bool bMatchAlsoValue = false;

	UPROPERTY()
	bool bExclude = false;
};

UCLASS()
class QUILLARK_API URadudRoomDoorSelectRuleFilterByDoorType : public URadudRoomDoorSelectRule
{
	GENERATED_BODY()

public:
	virtual FString GetDebugDescription() const override;
	virtual void ApplyRule(FRadudRoomDoorSelectRuleContext& Context) override;

	UPROPERTY()
	FName DoorType;

	UPROPERTY()
	bool bExclude = false;
};

// Without a valid SelectedMapDoor the set stays as it is.
UCLASS()
class QUILLARK_API URadudRoomDoorSelectRuleFilterToSelectedMapDoorType : public URadudRoomDoorSelectRule
{
	GENERATED_BODY()

public:
	virtual FString GetDebugDescription() const override;
	virtual void ApplyRule(FRadudRoomDoorSelectRuleContext& Context) override;
};

// Factories of room-door rules; each takes the rule from the generator's pool, so
// WorldContextObject must be the generator (anything else yields no rule).
UCLASS()
class QUILLARK_API URadudRoomDoorSelectRuleBlueprintLibrary : public UBlueprintFunctionLibrary
{
	GENERATED_BODY()

public:
	// Returned as the base type, so that different kinds of door rule fit into one array, such as
	// the one ReturnRadudRulesToPool takes.
	UFUNCTION(BlueprintCallable, BlueprintPure, Category = "Radud|Rules", meta = (WorldContext = "WorldContextObject"))
	static URadudRoomDoorSelectRule* PickAllDoors(UObject* WorldContextObject);

	UFUNCTION(BlueprintCallable, BlueprintPure, Category = "Radud|Rules", meta = (WorldContext = "WorldContextObject"))
	static URadudRoomDoorSelectRule* FilterByDoorAttribute(UObject* WorldContextObject, FName AttributeName, bool bExclude);

	UFUNCTION(BlueprintCallable, BlueprintPure, Category = "Radud|Rules", meta = (WorldContext = "WorldContextObject"))
	static URadudRoomDoorSelectRule* FilterByDoorAttributeValue(UObject* WorldContextObject, FName AttributeName, const FString& AttributeValue, bool bExclude);

	UFUNCTION(BlueprintCallable, BlueprintPure, Category = "Radud|Rules", meta = (WorldContext = "WorldContextObject"))
	static URadudRoomDoorSelectRule* FilterByDoorType(UObject* WorldContextObject, FName DoorType, bool bExclude);

	UFUNCTION(BlueprintCallable, BlueprintPure, Category = "Radud|Rules", meta = (WorldContext = "WorldContextObject"))
	static URadudRoomDoorSelectRule* FilterToSelectedMapDoorType(UObject* WorldContextObject);
};
