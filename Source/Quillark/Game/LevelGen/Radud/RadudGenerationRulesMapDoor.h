/*
 * Declares the rules that choose among a map's open doors, together with the context they share
 * and the Blueprint factories that create them. Each concrete rule is a small object holding its
 * settings; ApplyRule reads the context and changes SelectedMapDoors in place, so the outcome of a
 * sequence depends on the order in which rules are applied. A pick adds candidates and the filters
 * after it narrow them. GetDebugDescription reports a rule's settings as text, and for door
 * orientation also the last measured result.
 */
#pragma once

#include "CoreMinimal.h"
#include "Game/LevelGen/Radud/RadudGenerationRules.h"
#include "Kismet/BlueprintFunctionLibrary.h"
#include "RadudGenerationRulesMapDoor.generated.h"

// Forward declarations are enough because this header uses both classes only through pointers.
class ULevelGenMap;
class ULevelGenRoomInfos;

// One open-door selection: candidates are indices into the map's OpenDoors.
USTRUCT()
struct QUILLARK_API FRadudMapDoorSelectRuleContext
{
	GENERATED_BODY()

	UPROPERTY()
	ULevelGenRoomInfos* RoomInfos = nullptr;

	// The rules in this family tolerate a null map: the pick adds nothing, and lookups by index
	// find no door.
	UPROPERTY()
	ULevelGenMap* CurrentMap = nullptr;

	// Indices are positions, not identities. Adding or removing entries in OpenDoors between the
	// pick and the use can make a stored index mean another door. Being a set, it holds each index
	// at most once.
	UPROPERTY()
	TSet<int32> SelectedMapDoors;

	// Asks for both pointers, although the map-door rules themselves read only CurrentMap.
	bool IsValid() const { return RoomInfos != nullptr && CurrentMap != nullptr; }
};

// Base of the map-door family. Abstract keeps the engine from creating instances of this class, so
// a usable rule is always a subclass.
UCLASS(Abstract)
class QUILLARK_API URadudMapDoorSelectRule : public URadudRule
{
	GENERATED_BODY()

public:
	// The engine builds a default object even for abstract classes, which rules out a plain C++
	// pure virtual. The macro supplies a body that raises a fatal error if a subclass without an
	// override is called.
	virtual void ApplyRule(FRadudMapDoorSelectRuleContext& Context) PURE_VIRTUAL(URadudMapDoorSelectRule::ApplyRule, );

	// The unit X axis of the door matrix's rotation alone: matrix, rotator, rotation matrix, so
	// scale and shear drop out.
	static FVector DoorForward(const FMatrix& DoorTransform);
	// Degrees between two directions from their dot product, clamped before the arc cosine.
	static float AngleDegrees(const FVector& A, const FVector& B);
};

// Has no settings: it offers every open door and leaves all narrowing to the filters that follow.
UCLASS()
class QUILLARK_API URadudMapDoorSelectRulePickAllOpenDoors : public URadudMapDoorSelectRule
{
	GENERATED_BODY()

public:
	virtual FString GetDebugDescription() const override;
	virtual void ApplyRule(FRadudMapDoorSelectRuleContext& Context) override;
};

UCLASS()
class QUILLARK_API URadudMapDoorSelectRuleFilterByAttribute : public URadudMapDoorSelectRule
{
	GENERATED_BODY()

public:
	virtual FString GetDebugDescription() const override;
	virtual void ApplyRule(FRadudMapDoorSelectRuleContext& Context) override;

	UPROPERTY()
	FName AttributeName;

	// Counts only when bMatchAlsoValue is true; otherwise the match is by name.
	UPROPERTY()
	FString AttributeValue;

	UPROPERTY()
	bool bMatchAlsoValue = false;

	UPROPERTY()
	bool bExclude = false;
};

UCLASS()
class QUILLARK_API URadudMapDoorSelectRuleFilterByDoorType : public URadudMapDoorSelectRule
{
	GENERATED_BODY()

public:
	virtual FString GetDebugDescription() const override;
	virtual void ApplyRule(FRadudMapDoorSelectRuleContext& Context) override;

	UPROPERTY()
	FName DoorType;

	UPROPERTY()
	bool bExclude = false;
};

// Same settings as the door attribute filter, applied to the room that owns the door. A door whose
// room cannot be found is dropped.
UCLASS()
class QUILLARK_API URadudMapDoorSelectRuleFilterByConnectedRoomAttribute : public URadudMapDoorSelectRule
{
	GENERATED_BODY()

public:
	virtual FString GetDebugDescription() const override;
	virtual void ApplyRule(FRadudMapDoorSelectRuleContext& Context) override;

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
class QUILLARK_API URadudMapDoorSelectRuleFilterByConnectedRoomId : public URadudMapDoorSelectRule
{
	GENERATED_BODY()

public:
	virtual FString GetDebugDescription() const override;
	virtual void ApplyRule(FRadudMapDoorSelectRuleContext& Context) override;

	// Refers to a position in the map's list of placed rooms. 0 is the first room, so the default
	// is a real index and not a mark for an unset value.
	UPROPERTY()
	int32 RoomId = 0;

	UPROPERTY()
	bool bExclude = false;
};

UCLASS()
class QUILLARK_API URadudMapDoorSelectRuleFilterByConnectedRoomTag : public URadudMapDoorSelectRule
{
	GENERATED_BODY()

public:
	virtual FString GetDebugDescription() const override;
	virtual void ApplyRule(FRadudMapDoorSelectRuleContext& Context) override;

	// Looked up in the tags of the placed room, which belong to that placement and not to the room
	// description.
	UPROPERTY()
	FName TagName;

	UPROPERTY()
	bool bExclude = false;
};

UCLASS()
class QUILLARK_API URadudMapDoorSelectRuleFilterByConnectedRoomType : public URadudMapDoorSelectRule
{
	GENERATED_BODY()

public:
	virtual FString GetDebugDescription() const override;
	virtual void ApplyRule(FRadudMapDoorSelectRuleContext& Context) override;

	UPROPERTY()
	FName RoomType;

	UPROPERTY()
	bool bExclude = false;
};

// Matches a door when either of its two room indices is the newest room. On a map without rooms no
// door matches.
UCLASS()
class QUILLARK_API URadudMapDoorSelectRuleFilterByLastAddedRoom : public URadudMapDoorSelectRule
{
	GENERATED_BODY()

public:
	virtual FString GetDebugDescription() const override;
	virtual void ApplyRule(FRadudMapDoorSelectRuleContext& Context) override;

	UPROPERTY()
	bool bExclude = false;
};

// Written for every door tested; after the rule, FoundDirection and FoundAngle are the last door's.
UCLASS()
class QUILLARK_API URadudMapDoorSelectRuleFilterByDoorOrientation : public URadudMapDoorSelectRule
{
	GENERATED_BODY()

public:
	virtual FString GetDebugDescription() const override;
	virtual void ApplyRule(FRadudMapDoorSelectRuleContext& Context) override;

	// Expected to have unit length. Left at the zero vector, it measures 90 degrees against every
	// door.
	UPROPERTY()
	FVector TargetDirection = FVector::ZeroVector;

	// Largest accepted angle in degrees, inclusive. The default 0 accepts only a door that
	// measures exactly 0.
	UPROPERTY()
	float EpsilonAngle = 0.f;

	// Output of the rule, not a setting: written during ApplyRule and read by the debug
	// description.
	UPROPERTY()
	FVector FoundDirection = FVector::ZeroVector;

	UPROPERTY()
	float FoundAngle = 0.f;

	UPROPERTY()
	bool bExclude = false;
};

// TargetRoomLocation keeps its value when no placed room bears TargetRoomName.
UCLASS()
class QUILLARK_API URadudMapDoorSelectRuleFilterByDoorOrientationTowardsRoom : public URadudMapDoorSelectRule
{
	GENERATED_BODY()

public:
	virtual FString GetDebugDescription() const override;
	virtual void ApplyRule(FRadudMapDoorSelectRuleContext& Context) override;

	UPROPERTY()
	FString TargetRoomName;

	// Filled in by ApplyRule from the placed room's transform; the factory does not set it. The
	// zero default stands for the map origin.
	UPROPERTY()
	FVector TargetRoomLocation = FVector::ZeroVector;

	UPROPERTY()
	float EpsilonAngle = 0.f;

	// Angle between the door's forward axis and the line from the target room to the door, in
	// degrees, for the door tested last.
	UPROPERTY()
	float FoundAngle = 0.f;

	UPROPERTY()
	bool bExclude = false;
};

// Factories of map-door rules; each takes the rule from the generator's pool, so
// WorldContextObject must be the generator (anything else yields no rule).
UCLASS()
class QUILLARK_API URadudMapDoorSelectRuleBlueprintLibrary : public UBlueprintFunctionLibrary
{
	GENERATED_BODY()

public:
	// BlueprintPure nodes have no execution pin and are evaluated again for each node that reads
	// them. One factory node wired to two consumers can therefore ask the pool for two rules.
	UFUNCTION(BlueprintCallable, BlueprintPure, Category = "Radud|Rules", meta = (WorldContext = "WorldContextObject"))
	static URadudMapDoorSelectRule* PickAllOpenDoors(UObject* WorldContextObject);

	UFUNCTION(BlueprintCallable, BlueprintPure, Category = "Radud|Rules", meta = (WorldContext = "WorldContextObject"))
	static URadudMapDoorSelectRule* FilterByDoorAttribute(UObject* WorldContextObject, FName AttributeName, bool bExclude);

	UFUNCTION(BlueprintCallable, BlueprintPure, Category = "Radud|Rules", meta = (WorldContext = "WorldContextObject"))
	static URadudMapDoorSelectRule* FilterByDoorAttributeValue(UObject* WorldContextObject, FName AttributeName, const FString& AttributeValue, bool bExclude);

	UFUNCTION(BlueprintCallable, BlueprintPure, Category = "Radud|Rules", meta = (WorldContext = "WorldContextObject"))
	static URadudMapDoorSelectRule* FilterByDoorType(UObject* WorldContextObject, FName DoorType, bool bExclude);

	UFUNCTION(BlueprintCallable, BlueprintPure, Category = "Radud|Rules", meta = (WorldContext = "WorldContextObject"))
	static URadudMapDoorSelectRule* FilterByConnectedRoomAttribute(UObject* WorldContextObject, FName AttributeName, bool bExclude);

	UFUNCTION(BlueprintCallable, BlueprintPure, Category = "Radud|Rules", meta = (WorldContext = "WorldContextObject"))
	static URadudMapDoorSelectRule* FilterByConnectedRoomAttributeValue(UObject* WorldContextObject, FName AttributeName, const FString& AttributeValue, bool bExclude);

	UFUNCTION(BlueprintCallable, BlueprintPure, Category = "Radud|Rules", meta = (WorldContext = "WorldContextObject"))
	static URadudMapDoorSelectRule* FilterByConnectedRoomId(UObject* WorldContextObject, int32 RoomId, bool bExclude);

	UFUNCTION(BlueprintCallable, BlueprintPure, Category = "Radud|Rules", meta = (WorldContext = "WorldContextObject"))
	static URadudMapDoorSelectRule* FilterByConnectedRoomTag(UObject* WorldContextObject, FName TagName, bool bExclude);

	UFUNCTION(BlueprintCallable, BlueprintPure, Category = "Radud|Rules", meta = (WorldContext = "WorldContextObject"))
	static URadudMapDoorSelectRule* FilterByConnectedRoomType(UObject* WorldContextObject, FName RoomType, bool bExclude);

	UFUNCTION(BlueprintCallable, BlueprintPure, Category = "Radud|Rules", meta = (WorldContext = "WorldContextObject"))
	static URadudMapDoorSelectRule* FilterByLastAddedRoom(UObject* WorldContextObject, bool bExclude);

	// EpsilonAngle is in degrees, and TargetDirection should be a unit vector because it is used
	// in a dot product as given.
	UFUNCTION(BlueprintCallable, BlueprintPure, Category = "Radud|Rules", meta = (WorldContext = "WorldContextObject"))
	static URadudMapDoorSelectRule* FilterByDoorOrientation(UObject* WorldContextObject, FVector TargetDirection, float EpsilonAngle);

	// The name is matched against placed rooms without regard to letter case, at the time the rule
	// is applied.
	UFUNCTION(BlueprintCallable, BlueprintPure, Category = "Radud|Rules", meta = (WorldContext = "WorldContextObject"))
	static URadudMapDoorSelectRule* FilterByDoorOrientationTowardsRoom(UObject* WorldContextObject, const FString& TargetRoomName, float EpsilonAngle);
};
