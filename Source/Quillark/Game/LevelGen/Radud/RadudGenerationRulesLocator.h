/*
 * Declares the rules that choose locators on a generated map, the context they work on and the
 * Blueprint functions that create them. A rule carries only its settings; the selection itself
 * lives in the context, so rules are applied one after another to the same context and each sees
 * what the previous one left. Picking therefore comes first, since a filter can only shrink the
 * set, and the order of filters matters. The amount filters also consume the context's random
 * stream, so adding or moving one changes later random results.
 */
#pragma once

#include "CoreMinimal.h"
#include "Game/LevelGen/Radud/RadudGenerationRules.h"
#include "Kismet/BlueprintFunctionLibrary.h"
#include "RadudGenerationRulesLocator.generated.h"

class ULevelGenMap;
class ULevelGenRoomInfos;

// One locator selection: candidates are indices into the map's Locators. The random filters
// draw from the generator's own stream, so they shape the rest of the generation.
USTRUCT()
struct QUILLARK_API FRadudLocatorSelectRuleContext
{
	GENERATED_BODY()

	// The generator's stream; not reflected.
	FRandomStream* RandomStream = nullptr;

	// Reflection makes this pointer visible to garbage collection only where the context itself is
	// reached through reflected data; a context on the stack keeps nothing alive.
	UPROPERTY()
	ULevelGenRoomInfos* RoomInfos = nullptr;

	// The selection's indices refer to this map's Locators array, so the map must not be swapped
	// while a selection is in use.
	UPROPERTY()
	ULevelGenMap* CurrentMap = nullptr;

	// Holds each locator at most once and has no meaningful order, which is why rules that depend
	// on order sort first. The indices go stale if Locators is reordered or shortened.
	UPROPERTY()
	TSet<int32> SelectedMapLocators;

	// Meant for whoever fills the context: the rules do not call it themselves. It says nothing
	// about the selection, which may well be empty in a valid context.
	bool IsValid() const { return RandomStream != nullptr && RoomInfos != nullptr && CurrentMap != nullptr; }
};

// Common base of the locator rules. It adds the call that works on a locator context and two
// helpers that keep random and percentage choices repeatable.
UCLASS(Abstract)
class QUILLARK_API URadudLocatorSelectRule : public URadudRule
{
	GENERATED_BODY()

public:
	// Edits Context.SelectedMapLocators in place and reports nothing back, so an empty set is the
	// only sign that no locator was left. Filtering by type and then to 2 gives up to two of that
	// type; the other way round picks two of any type first and may leave none.
	virtual void ApplyRule(FRadudLocatorSelectRuleContext& Context) PURE_VIRTUAL(URadudLocatorSelectRule::ApplyRule, );

	// Sorts the indices ascending, then swaps each position i with the position of one draw
	// modulo the count: exactly one draw per index, so the result depends only on the members
	// and the stream, never on a set's inner order.
	static void ShuffleIndices(TArray<int32>& Indices, const FRandomStream& Stream);
	// ceil(Count x Percent x 0.01) in single precision, clamped to [0, Count].
	static int32 PercentCount(int32 Count, float Percent);
};

// The one rule here that adds candidates. It selects the locators with no SelectedActorClass, so
// its result shrinks as locators receive their classes.
UCLASS()
class QUILLARK_API URadudLocatorSelectRulePickAllUnassigned : public URadudLocatorSelectRule
{
	GENERATED_BODY()

public:
	virtual FString GetDebugDescription() const override;
	virtual void ApplyRule(FRadudLocatorSelectRuleContext& Context) override;

	// When false the picks are added to the current selection; when true they replace it.
	UPROPERTY()
	bool bClearPreviouslySelected = false;
};

// Tests attributes on the locator's own description. A locator without a description fails, and so
// stays when excluding.
UCLASS()
class QUILLARK_API URadudLocatorSelectRuleFilterByAttribute : public URadudLocatorSelectRule
{
	GENERATED_BODY()

public:
	virtual FString GetDebugDescription() const override;
	virtual void ApplyRule(FRadudLocatorSelectRuleContext& Context) override;

	UPROPERTY()
	FName AttributeName;

	// Compared ignoring case, and only when bMatchAlsoValue is set; otherwise the presence of
	// AttributeName is enough.
	UPROPERTY()
	FString AttributeValue;

	UPROPERTY()
	bool bMatchAlsoValue = false;

	// Turns the filter round: locators that pass are removed and those that fail are kept.
	UPROPERTY()
	bool bExclude = false;
};

// Compares the type in the locator's description; the types of its owning and referred rooms have
// their own filters.
UCLASS()
class QUILLARK_API URadudLocatorSelectRuleFilterByLocatorType : public URadudLocatorSelectRule
{
	GENERATED_BODY()

public:
	virtual FString GetDebugDescription() const override;
	virtual void ApplyRule(FRadudLocatorSelectRuleContext& Context) override;

	// Compared as an FName, so letter case does not matter.
	UPROPERTY()
	FName LocatorType;

	UPROPERTY()
	bool bExclude = false;
};

// Keeps locators within a straight-line distance of a point. Rooms and walls in between play no
// part.
UCLASS()
class QUILLARK_API URadudLocatorSelectRuleFilterByDistanceFromPosition : public URadudLocatorSelectRule
{
	GENERATED_BODY()

public:
	virtual FString GetDebugDescription() const override;
	virtual void ApplyRule(FRadudLocatorSelectRuleContext& Context) override;

	// Must be in the same space as the locators' Transform, since the two are compared directly.
	UPROPERTY()
	FVector Position = FVector::ZeroVector;

	// Inclusive limit. Left at 0 it passes only locators exactly at Position.
	UPROPERTY()
	float MaxDistance = 0.f;

	UPROPERTY()
	bool bExclude = false;
};

// Keeps a share of the selection ranked by distance, so unlike the distance filter the result
// depends on which other locators are selected.
UCLASS()
class QUILLARK_API URadudLocatorSelectRuleFilterByPercentAmountFromPosition : public URadudLocatorSelectRule
{
	GENERATED_BODY()

public:
	virtual FString GetDebugDescription() const override;
	virtual void ApplyRule(FRadudLocatorSelectRuleContext& Context) override;

	UPROPERTY()
	FVector Position = FVector::ZeroVector;

	// On a scale where 100 means all members. The resulting count is rounded up and clamped, so
	// values below 0 or above 100 act like 0 and 100.
	UPROPERTY()
	float AmountPercent = 0.f;

	UPROPERTY()
	bool bExclude = false;
};

// Passes locators whose referred room index is not negative, without looking the room up on the
// map.
UCLASS()
class QUILLARK_API URadudLocatorSelectRuleFilterByHasReferredRoom : public URadudLocatorSelectRule
{
	GENERATED_BODY()

public:
	virtual FString GetDebugDescription() const override;
	virtual void ApplyRule(FRadudLocatorSelectRuleContext& Context) override;

	// Set it to keep the locators that refer to no room; the other referred-room filters that look
	// the room up cannot select those.
	UPROPERTY()
	bool bExclude = false;
};

// Passes locators owned by the last entry of the map's Rooms at the time of the call. While the
// map has no rooms nothing passes, so the set empties, or stays whole when excluding.
UCLASS()
class QUILLARK_API URadudLocatorSelectRuleFilterByLastAddedRoom : public URadudLocatorSelectRule
{
	GENERATED_BODY()

public:
	virtual FString GetDebugDescription() const override;
	virtual void ApplyRule(FRadudLocatorSelectRuleContext& Context) override;

	UPROPERTY()
	bool bExclude = false;
};

// Tests the attributes of the room that owns the locator. A locator without a placed owning room
// is removed whatever bExclude says; a room without attributes merely fails.
UCLASS()
class QUILLARK_API URadudLocatorSelectRuleFilterByOwningRoomAttribute : public URadudLocatorSelectRule
{
	GENERATED_BODY()

public:
	virtual FString GetDebugDescription() const override;
	virtual void ApplyRule(FRadudLocatorSelectRuleContext& Context) override;

	UPROPERTY()
	FName AttributeName;

	UPROPERTY()
	FString AttributeValue;

	// When false, AttributeValue plays no part in the test and only shows whether the room has the
	// attribute at all.
	UPROPERTY()
	bool bMatchAlsoValue = false;

	UPROPERTY()
	bool bExclude = false;
};

// Passes locators owned by one given room. The comparison is by index alone, so a locator without
// an owning room fails instead of being dropped.
UCLASS()
class QUILLARK_API URadudLocatorSelectRuleFilterByOwningRoomId : public URadudLocatorSelectRule
{
	GENERATED_BODY()

public:
	virtual FString GetDebugDescription() const override;
	virtual void ApplyRule(FRadudLocatorSelectRuleContext& Context) override;

	// A script id, not a bare index: room index 5 is 10000005. The default 0 names no room, so a
	// rule left unset empties the selection, or leaves it untouched when excluding.
	UPROPERTY()
	int32 RoomId = 0;

	UPROPERTY()
	bool bExclude = false;
};

// Passes locators whose owning room carries a tag given to that placement during generation.
// Locators without a placed owning room are dropped.
UCLASS()
class QUILLARK_API URadudLocatorSelectRuleFilterByOwningRoomTag : public URadudLocatorSelectRule
{
	GENERATED_BODY()

public:
	virtual FString GetDebugDescription() const override;
	virtual void ApplyRule(FRadudLocatorSelectRuleContext& Context) override;

	UPROPERTY()
	FName TagName;

	// Keeps locators whose owning room lacks the tag; those with no placed owning room still go.
	UPROPERTY()
	bool bExclude = false;
};

// Passes locators by the type in their owning room's attributes. A placed room without attributes
// fails, and so stays when excluding.
UCLASS()
class QUILLARK_API URadudLocatorSelectRuleFilterByOwningRoomType : public URadudLocatorSelectRule
{
	GENERATED_BODY()

public:
	virtual FString GetDebugDescription() const override;
	virtual void ApplyRule(FRadudLocatorSelectRuleContext& Context) override;

	UPROPERTY()
	FName RoomType;

	UPROPERTY()
	bool bExclude = false;
};

// Works as the owning-room attribute filter does, but on the room the locator refers to, so
// locators that refer to no placed room are removed in both modes.
UCLASS()
class QUILLARK_API URadudLocatorSelectRuleFilterByReferredRoomAttribute : public URadudLocatorSelectRule
{
	GENERATED_BODY()

public:
	virtual FString GetDebugDescription() const override;
	virtual void ApplyRule(FRadudLocatorSelectRuleContext& Context) override;

	UPROPERTY()
	FName AttributeName;

	UPROPERTY()
	FString AttributeValue;

	UPROPERTY()
	bool bMatchAlsoValue = false;

	UPROPERTY()
	bool bExclude = false;
};

// Passes locators that refer to one given room, whichever room owns them.
UCLASS()
class QUILLARK_API URadudLocatorSelectRuleFilterByReferredRoomId : public URadudLocatorSelectRule
{
	GENERATED_BODY()

public:
	virtual FString GetDebugDescription() const override;
	virtual void ApplyRule(FRadudLocatorSelectRuleContext& Context) override;

	// Uses the same id range as the owning-room filter; an id outside it matches no locator.
	UPROPERTY()
	int32 RoomId = 0;

	// Also keeps the locators that refer to no room at all, since they do not match the id.
	UPROPERTY()
	bool bExclude = false;
};

// Tests the tags of the referred room as they are when the rule is applied, so a tag added to the
// room later has no effect on an earlier selection.
UCLASS()
class QUILLARK_API URadudLocatorSelectRuleFilterByReferredRoomTag : public URadudLocatorSelectRule
{
	GENERATED_BODY()

public:
	virtual FString GetDebugDescription() const override;
	virtual void ApplyRule(FRadudLocatorSelectRuleContext& Context) override;

	UPROPERTY()
	FName TagName;

	UPROPERTY()
	bool bExclude = false;
};

// Passes locators by the type of the room they refer to. To keep those that refer to no room, use
// the has-referred-room filter instead.
UCLASS()
class QUILLARK_API URadudLocatorSelectRuleFilterByReferredRoomType : public URadudLocatorSelectRule
{
	GENERATED_BODY()

public:
	virtual FString GetDebugDescription() const override;
	virtual void ApplyRule(FRadudLocatorSelectRuleContext& Context) override;

	UPROPERTY()
	FName RoomType;

	UPROPERTY()
	bool bExclude = false;
};

// Cuts the selection to a fixed number of members chosen at random from the context's stream.
UCLASS()
class QUILLARK_API URadudLocatorSelectRuleFilterMaxAmount : public URadudLocatorSelectRule
{
	GENERATED_BODY()

public:
	virtual FString GetDebugDescription() const override;
	virtual void ApplyRule(FRadudLocatorSelectRuleContext& Context) override;

	// The default 0 empties the selection, and an amount above its size keeps everything.
	UPROPERTY()
	int32 MaxAmount = 0;

	// Removes that many random members instead of keeping them: of 5 members with MaxAmount 2, 3
	// stay.
	UPROPERTY()
	bool bExclude = false;
};

// Random cut like the fixed-amount filter, but sized from the number of members at the time of the
// call, so applying it twice at 50 percent takes 8 members to 4 and then to 2.
UCLASS()
class QUILLARK_API URadudLocatorSelectRuleFilterMaxAmountPercent : public URadudLocatorSelectRule
{
	GENERATED_BODY()

public:
	virtual FString GetDebugDescription() const override;
	virtual void ApplyRule(FRadudLocatorSelectRuleContext& Context) override;

	// Rounded up, so a small positive share such as 1 percent of 7 members still keeps one.
	UPROPERTY()
	float AmountPercent = 0.f;

	UPROPERTY()
	bool bExclude = false;
};

// Limits how many selected locators each owning room keeps, chosen at random. Rooms do not compete
// with each other, and locators sharing a negative room index are counted together as one room.
UCLASS()
class QUILLARK_API URadudLocatorSelectRuleFilterMaxAmountPerOwningRoom : public URadudLocatorSelectRule
{
	GENERATED_BODY()

public:
	virtual FString GetDebugDescription() const override;
	virtual void ApplyRule(FRadudLocatorSelectRuleContext& Context) override;

	// Applies to each room separately: with 2, rooms holding 3 and 1 members keep 2 and 1, so 3 in
	// all.
	UPROPERTY()
	int32 MaxAmount = 0;

	// Keeps only the surplus beyond each room's quota; rooms at or under it then have no members
	// left.
	UPROPERTY()
	bool bExclude = false;
};

// Factories of locator rules. Unlike the other families these make a new rule on every call,
// owned by WorldContextObject, and never use the generator's pool.
UCLASS()
class QUILLARK_API URadudLocatorSelectRuleBlueprintLibrary : public UBlueprintFunctionLibrary
{
	GENERATED_BODY()

public:
	// A returned rule has touched no selection yet; it acts only when ApplyRule is given a
	// context. Being owned by WorldContextObject does not by itself keep a rule alive through
	// garbage collection, so code that stores one needs its own reflected reference.
	UFUNCTION(BlueprintCallable, BlueprintPure, Category = "Radud|Rules", meta = (WorldContext = "WorldContextObject"))
	static URadudLocatorSelectRule* PickAllUnassigned(UObject* WorldContextObject, bool bClearPreviouslySelected);

	UFUNCTION(BlueprintCallable, BlueprintPure, Category = "Radud|Rules", meta = (WorldContext = "WorldContextObject"))
	static URadudLocatorSelectRule* FilterByLocatorAttribute(UObject* WorldContextObject, FName AttributeName, bool bExclude);

	UFUNCTION(BlueprintCallable, BlueprintPure, Category = "Radud|Rules", meta = (WorldContext = "WorldContextObject"))
	static URadudLocatorSelectRule* FilterByLocatorAttributeValue(UObject* WorldContextObject, FName AttributeName, const FString& AttributeValue, bool bExclude);

	UFUNCTION(BlueprintCallable, BlueprintPure, Category = "Radud|Rules", meta = (WorldContext = "WorldContextObject"))
	static URadudLocatorSelectRule* FilterByLocatorType(UObject* WorldContextObject, FName LocatorType, bool bExclude);

	UFUNCTION(BlueprintCallable, BlueprintPure, Category = "Radud|Rules", meta = (WorldContext = "WorldContextObject"))
	static URadudLocatorSelectRule* FilterByDistanceFromPosition(UObject* WorldContextObject, FVector Position, float MaxDistance, bool bExclude);

	UFUNCTION(BlueprintCallable, BlueprintPure, Category = "Radud|Rules", meta = (WorldContext = "WorldContextObject"))
	static URadudLocatorSelectRule* FilterByPercentAmountFromPosition(UObject* WorldContextObject, FVector Position, float AmountPercent, bool bExclude);

	UFUNCTION(BlueprintCallable, BlueprintPure, Category = "Radud|Rules", meta = (WorldContext = "WorldContextObject"))
	static URadudLocatorSelectRule* FilterByHasReferredRoom(UObject* WorldContextObject, bool bExclude);

	UFUNCTION(BlueprintCallable, BlueprintPure, Category = "Radud|Rules", meta = (WorldContext = "WorldContextObject"))
	static URadudLocatorSelectRule* FilterByLastAddedRoom(UObject* WorldContextObject, bool bExclude);

	UFUNCTION(BlueprintCallable, BlueprintPure, Category = "Radud|Rules", meta = (WorldContext = "WorldContextObject"))
	static URadudLocatorSelectRule* FilterByOwningRoomAttribute(UObject* WorldContextObject, FName AttributeName, bool bExclude);

	UFUNCTION(BlueprintCallable, BlueprintPure, Category = "Radud|Rules", meta = (WorldContext = "WorldContextObject"))
	static URadudLocatorSelectRule* FilterByOwningRoomAttributeValue(UObject* WorldContextObject, FName AttributeName, const FString& AttributeValue, bool bExclude);

	// Expects a room id as the script knows it, not an index into the map's rooms.
	UFUNCTION(BlueprintCallable, BlueprintPure, Category = "Radud|Rules", meta = (WorldContext = "WorldContextObject"))
	static URadudLocatorSelectRule* FilterByOwningRoomId(UObject* WorldContextObject, int32 RoomId, bool bExclude);

	UFUNCTION(BlueprintCallable, BlueprintPure, Category = "Radud|Rules", meta = (WorldContext = "WorldContextObject"))
	static URadudLocatorSelectRule* FilterByOwningRoomTag(UObject* WorldContextObject, FName TagName, bool bExclude);

	UFUNCTION(BlueprintCallable, BlueprintPure, Category = "Radud|Rules", meta = (WorldContext = "WorldContextObject"))
	static URadudLocatorSelectRule* FilterByOwningRoomType(UObject* WorldContextObject, FName RoomType, bool bExclude);

	UFUNCTION(BlueprintCallable, BlueprintPure, Category = "Radud|Rules", meta = (WorldContext = "WorldContextObject"))
	static URadudLocatorSelectRule* FilterByReferredRoomAttribute(UObject* WorldContextObject, FName AttributeName, bool bExclude);

	UFUNCTION(BlueprintCallable, BlueprintPure, Category = "Radud|Rules", meta = (WorldContext = "WorldContextObject"))
	static URadudLocatorSelectRule* FilterByReferredRoomAttributeValue(UObject* WorldContextObject, FName AttributeName, const FString& AttributeValue, bool bExclude);

	UFUNCTION(BlueprintCallable, BlueprintPure, Category = "Radud|Rules", meta = (WorldContext = "WorldContextObject"))
	static URadudLocatorSelectRule* FilterByReferredRoomId(UObject* WorldContextObject, int32 RoomId, bool bExclude);

	UFUNCTION(BlueprintCallable, BlueprintPure, Category = "Radud|Rules", meta = (WorldContext = "WorldContextObject"))
	static URadudLocatorSelectRule* FilterByReferredRoomTag(UObject* WorldContextObject, FName TagName, bool bExclude);

	UFUNCTION(BlueprintCallable, BlueprintPure, Category = "Radud|Rules", meta = (WorldContext = "WorldContextObject"))
	static URadudLocatorSelectRule* FilterByReferredRoomType(UObject* WorldContextObject, FName RoomType, bool bExclude);

	UFUNCTION(BlueprintCallable, BlueprintPure, Category = "Radud|Rules", meta = (WorldContext = "WorldContextObject"))
	static URadudLocatorSelectRule* FilterMaxAmount(UObject* WorldContextObject, int32 MaximumAmount, bool bExclude);

	UFUNCTION(BlueprintCallable, BlueprintPure, Category = "Radud|Rules", meta = (WorldContext = "WorldContextObject"))
	static URadudLocatorSelectRule* FilterMaxAmountPercent(UObject* WorldContextObject, float AmountPercent, bool bExclude);

	UFUNCTION(BlueprintCallable, BlueprintPure, Category = "Radud|Rules", meta = (WorldContext = "WorldContextObject"))
	static URadudLocatorSelectRule* FilterMaxAmountPerOwningRoom(UObject* WorldContextObject, int32 MaximumAmountPerRoom, bool bExclude);
};
