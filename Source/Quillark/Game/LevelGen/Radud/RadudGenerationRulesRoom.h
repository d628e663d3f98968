/*
 * Narrows down which room is to be placed next, by way of small rule objects that share one
 * context. A rule reads the catalogue and the map from that context and edits its SelectedRooms in
 * place, so rules work as a chain and their order counts. Pick rules supply candidates and filter
 * rules thin them out, so a filter belongs after a pick. Scripts obtain rules through the
 * Blueprint library at the end, and the level generator's ReturnRadudRuleToPool takes them back
 * for reuse.
 */
#pragma once

#include "CoreMinimal.h"
#include "Game/LevelGen/Radud/RadudGenerationRules.h"
#include "Game/LevelGen/Radud/RadudRoomSelection.h"
#include "Kismet/BlueprintFunctionLibrary.h"
#include "RadudGenerationRulesRoom.generated.h"

class ULevelGenMap;
class ULevelGenRoomInfos;

// One room selection: candidates are the catalogue's rooms by name, names compared ignoring case.
USTRUCT()
struct QUILLARK_API FRadudRoomSelectRuleContext
{
	GENERATED_BODY()

	UPROPERTY()
	ULevelGenRoomInfos* RoomInfos = nullptr;

	// A context filled from the generator's MapInGeneration must not be carried across
	// RestoreGenerationState, which puts a new map object there and leaves this pointer on the old
	// one.
	UPROPERTY()
	ULevelGenMap* CurrentMap = nullptr;

	// The open door the room is for; -1 when the room is placed explicitly.
	UPROPERTY()
	int32 SelectedMapDoor = -1;

	// Slots of RoomInfos' named rooms; not reflected, a set of bits.
	FRadudRoomSelection SelectedRooms;

	// SelectedMapDoor is left out on purpose of the check's meaning: with both pointers set, -1 is
	// still valid, because an explicitly placed room has no open door.
	bool IsValid() const { return RoomInfos != nullptr && CurrentMap != nullptr; }
};

UCLASS(Abstract)
class QUILLARK_API URadudRoomSelectRule : public URadudRule
{
	GENERATED_BODY()

public:
	// The macro supplies a body that ends in a fatal error when called. A true C++ pure virtual
	// would not do, since the engine has to construct a default object even for an abstract
	// UCLASS.
	virtual void ApplyRule(FRadudRoomSelectRuleContext& Context) PURE_VIRTUAL(URadudRoomSelectRule::ApplyRule, );
};

UCLASS()
class QUILLARK_API URadudRoomSelectRulePickAllRooms : public URadudRoomSelectRule
{
	GENERATED_BODY()

public:
	virtual FString GetDebugDescription() const override;
	virtual void ApplyRule(FRadudRoomSelectRuleContext& Context) override;
};

UCLASS()
class QUILLARK_API URadudRoomSelectRulePickRooms : public URadudRoomSelectRule
{
	GENERATED_BODY()

public:
	virtual FString GetDebugDescription() const override;
	virtual void ApplyRule(FRadudRoomSelectRuleContext& Context) override;

	// A bare UPROPERTY is reflected but not exposed to Blueprint, so a script sets this through
	// the factory's argument and cannot change it on the rule afterwards.
	UPROPERTY()
	TArray<FString> Rooms;

	UPROPERTY()
	bool bClearPreviouslySelected = false;
};

UCLASS()
class QUILLARK_API URadudRoomSelectRuleFilterByAttribute : public URadudRoomSelectRule
{
	GENERATED_BODY()

public:
	virtual FString GetDebugDescription() const override;
	virtual void ApplyRule(FRadudRoomSelectRuleContext& Context) override;

	UPROPERTY()
	FName AttributeName;

	UPROPERTY()
	FString AttributeValue;

	UPROPERTY()
	bool bMatchAlsoValue = false;

	UPROPERTY()
	bool bExclude = false;
};

UCLASS()
class QUILLARK_API URadudRoomSelectRuleFilterByRoomType : public URadudRoomSelectRule
{
	GENERATED_BODY()

public:
	virtual FString GetDebugDescription() const override;
	virtual void ApplyRule(FRadudRoomSelectRuleContext& Context) override;

	UPROPERTY()
	FName RoomType;

	UPROPERTY()
	bool bExclude = false;
};

UCLASS()
class QUILLARK_API URadudRoomSelectRuleFilterByRoomTheme : public URadudRoomSelectRule
{
	GENERATED_BODY()

public:
	virtual FString GetDebugDescription() const override;
	virtual void ApplyRule(FRadudRoomSelectRuleContext& Context) override;

	UPROPERTY()
	FName RoomTheme;

	UPROPERTY()
	bool bExclude = false;
};

// Keeps a room while the map holds fewer instances of that very description than it allows.
UCLASS()
class QUILLARK_API URadudRoomSelectRuleFilterByMaxRoomCount : public URadudRoomSelectRule
{
	GENERATED_BODY()

public:
	virtual FString GetDebugDescription() const override;
	virtual void ApplyRule(FRadudRoomSelectRuleContext& Context) override;
};

// Has no parameters of its own, so whatever it compares must come from the context, where
// SelectedMapDoor may be -1.
UCLASS()
class QUILLARK_API URadudRoomSelectRuleFilterToRoomsWithSameTypeDoorsAsSelectedMapDoor : public URadudRoomSelectRule
{
	GENERATED_BODY()

public:
	virtual FString GetDebugDescription() const override;
	virtual void ApplyRule(FRadudRoomSelectRuleContext& Context) override;
};

// Factories of room rules; each takes the rule from the generator's pool, so
// WorldContextObject must be the generator (anything else yields no rule).
UCLASS()
class QUILLARK_API URadudRoomSelectRuleBlueprintLibrary : public UBlueprintFunctionLibrary
{
	GENERATED_BODY()

public:
	// A pure node has no execution pin and is evaluated again for each executing node that reads
	// it, so one factory node wired to two such nodes requests two rules.
	UFUNCTION(BlueprintCallable, BlueprintPure, Category = "Radud|Rules", meta = (WorldContext = "WorldContextObject"))
	static URadudRoomSelectRule* PickAllRooms(UObject* WorldContextObject);

	UFUNCTION(BlueprintCallable, BlueprintPure, Category = "Radud|Rules", meta = (WorldContext = "WorldContextObject"))
	static URadudRoomSelectRule* PickRooms(UObject* WorldContextObject, const TArray<FString>& Rooms, bool bClearPreviouslySelected);

	UFUNCTION(BlueprintCallable, BlueprintPure, Category = "Radud|Rules", meta = (WorldContext = "WorldContextObject"))
	static URadudRoomSelectRule* FilterByRoomAttribute(UObject* WorldContextObject, FName AttributeName, bool bExclude);

	UFUNCTION(BlueprintCallable, BlueprintPure, Category = "Radud|Rules", meta = (WorldContext = "WorldContextObject"))
	static URadudRoomSelectRule* FilterByRoomAttributeValue(UObject* WorldContextObject, FName AttributeName, const FString& AttributeValue, bool bExclude);

	UFUNCTION(BlueprintCallable, BlueprintPure, Category = "Radud|Rules", meta = (WorldContext = "WorldContextObject"))
	static URadudRoomSelectRule* FilterByRoomType(UObject* WorldContextObject, FName RoomType, bool bExclude);

	UFUNCTION(BlueprintCallable, BlueprintPure, Category = "Radud|Rules", meta = (WorldContext = "WorldContextObject"))
	static URadudRoomSelectRule* FilterByRoomTheme(UObject* WorldContextObject, FName RoomTheme, bool bExclude);

	UFUNCTION(BlueprintCallable, BlueprintPure, Category = "Radud|Rules", meta = (WorldContext = "WorldContextObject"))
	static URadudRoomSelectRule* FilterByMaxRoomCount(UObject* WorldContextObject);

	UFUNCTION(BlueprintCallable, BlueprintPure, Category = "Radud|Rules", meta = (WorldContext = "WorldContextObject"))
	static URadudRoomSelectRule* FilterToRoomsWithSameTypeDoorsAsSelectedMapDoor(UObject* WorldContextObject);
};
