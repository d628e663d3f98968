// The locator rules' library of picks and filters.
#include "RadudGenerationRulesLocator.h"

namespace
{
	// Serves the attribute factories for all three sources: the locator itself, its owning room
	// and its referred room. RuleType must have these four fields under these names and derive
	// from URadudLocatorSelectRule, otherwise the instantiation does not compile.
	template <typename RuleType>
	URadudLocatorSelectRule* MakeLocatorAttributeRule(UObject* WorldContextObject, FName AttributeName, const FString& AttributeValue, bool bMatchAlsoValue, bool bExclude)
	{
		// The context object becomes the rule's outer. An outer does not keep its inner objects
		// alive, so whoever receives the rule must hold it in a reference the garbage collector
		// can see if it has to outlast a collection.
		RuleType* Rule = NewObject<RuleType>(WorldContextObject);
		Rule->AttributeName = AttributeName;
		Rule->AttributeValue = AttributeValue;
		Rule->bMatchAlsoValue = bMatchAlsoValue;
		Rule->bExclude = bExclude;
		return Rule;
	}
}

// A pick has no exclude flag. The flag it does have travels with the rule and takes effect when
// the rule is applied; creating the rule leaves the current selection as it is.
URadudLocatorSelectRule* URadudLocatorSelectRuleBlueprintLibrary::PickAllUnassigned(UObject* WorldContextObject, bool bClearPreviouslySelected)
{
	URadudLocatorSelectRulePickAllUnassigned* Rule = NewObject<URadudLocatorSelectRulePickAllUnassigned>(WorldContextObject);
	Rule->bClearPreviouslySelected = bClearPreviouslySelected;
	return Rule;
}

// Asks about the attribute's name alone. The rule class is the same as for the value variant
// below, and bMatchAlsoValue = false is what tells the two apart.
URadudLocatorSelectRule* URadudLocatorSelectRuleBlueprintLibrary::FilterByLocatorAttribute(UObject* WorldContextObject, FName AttributeName, bool bExclude)
{
	return MakeLocatorAttributeRule<URadudLocatorSelectRuleFilterByAttribute>(WorldContextObject, AttributeName, FString(), false, bExclude);
}

// The flag selects value matching, not the content of AttributeValue. For the name Size and the
// value Large the rule carries both and true, where the name-only factory carries just Size and
// false.
URadudLocatorSelectRule* URadudLocatorSelectRuleBlueprintLibrary::FilterByLocatorAttributeValue(UObject* WorldContextObject, FName AttributeName, const FString& AttributeValue, bool bExclude)
{
	return MakeLocatorAttributeRule<URadudLocatorSelectRuleFilterByAttribute>(WorldContextObject, AttributeName, AttributeValue, true, bExclude);
}

// FName equality ignores letter case, so Chest and chest name the same locator type.
URadudLocatorSelectRule* URadudLocatorSelectRuleBlueprintLibrary::FilterByLocatorType(UObject* WorldContextObject, FName LocatorType, bool bExclude)
{
	URadudLocatorSelectRuleFilterByLocatorType* Rule = NewObject<URadudLocatorSelectRuleFilterByLocatorType>(WorldContextObject);
	Rule->LocatorType = LocatorType;
	Rule->bExclude = bExclude;
	return Rule;
}

// Position is copied into the rule, so moving whatever it was read from has no effect afterwards;
// make a new rule for a new centre. MaxDistance is stored without a range check.
URadudLocatorSelectRule* URadudLocatorSelectRuleBlueprintLibrary::FilterByDistanceFromPosition(UObject* WorldContextObject, FVector Position, float MaxDistance, bool bExclude)
{
	URadudLocatorSelectRuleFilterByDistanceFromPosition* Rule = NewObject<URadudLocatorSelectRuleFilterByDistanceFromPosition>(WorldContextObject);
	Rule->Position = Position;
	Rule->MaxDistance = MaxDistance;
	Rule->bExclude = bExclude;
	return Rule;
}

// Takes a share where the distance filter takes a radius. The number is stored without scaling or
// clamping: 25 arrives in the rule as 25, not as 0.25.
URadudLocatorSelectRule* URadudLocatorSelectRuleBlueprintLibrary::FilterByPercentAmountFromPosition(UObject* WorldContextObject, FVector Position, float AmountPercent, bool bExclude)
{
	URadudLocatorSelectRuleFilterByPercentAmountFromPosition* Rule = NewObject<URadudLocatorSelectRuleFilterByPercentAmountFromPosition>(WorldContextObject);
	Rule->Position = Position;
	Rule->AmountPercent = AmountPercent;
	Rule->bExclude = bExclude;
	return Rule;
}

// There is no criterion to fill in besides the exclude flag, which alone chooses between the two
// answers to the question.
URadudLocatorSelectRule* URadudLocatorSelectRuleBlueprintLibrary::FilterByHasReferredRoom(UObject* WorldContextObject, bool bExclude)
{
	URadudLocatorSelectRuleFilterByHasReferredRoom* Rule = NewObject<URadudLocatorSelectRuleFilterByHasReferredRoom>(WorldContextObject);
	Rule->bExclude = bExclude;
	return Rule;
}

// No room index is stored here, so the rule is not tied to the room that was last when the rule
// was made.
URadudLocatorSelectRule* URadudLocatorSelectRuleBlueprintLibrary::FilterByLastAddedRoom(UObject* WorldContextObject, bool bExclude)
{
	URadudLocatorSelectRuleFilterByLastAddedRoom* Rule = NewObject<URadudLocatorSelectRuleFilterByLastAddedRoom>(WorldContextObject);
	Rule->bExclude = bExclude;
	return Rule;
}

// Twin of FilterByLocatorAttribute: only the template argument differs, and it decides whose
// attributes are consulted.
URadudLocatorSelectRule* URadudLocatorSelectRuleBlueprintLibrary::FilterByOwningRoomAttribute(UObject* WorldContextObject, FName AttributeName, bool bExclude)
{
	return MakeLocatorAttributeRule<URadudLocatorSelectRuleFilterByOwningRoomAttribute>(WorldContextObject, AttributeName, FString(), false, bExclude);
}

URadudLocatorSelectRule* URadudLocatorSelectRuleBlueprintLibrary::FilterByOwningRoomAttributeValue(UObject* WorldContextObject, FName AttributeName, const FString& AttributeValue, bool bExclude)
{
	return MakeLocatorAttributeRule<URadudLocatorSelectRuleFilterByOwningRoomAttribute>(WorldContextObject, AttributeName, AttributeValue, true, bExclude);
}

// RoomId is passed on unchecked, so an id that matches no room is not reported at this point.
URadudLocatorSelectRule* URadudLocatorSelectRuleBlueprintLibrary::FilterByOwningRoomId(UObject* WorldContextObject, int32 RoomId, bool bExclude)
{
	URadudLocatorSelectRuleFilterByOwningRoomId* Rule = NewObject<URadudLocatorSelectRuleFilterByOwningRoomId>(WorldContextObject);
	Rule->RoomId = RoomId;
	Rule->bExclude = bExclude;
	return Rule;
}

// A tag is a bare name without a value, so one factory is enough where attributes need two.
URadudLocatorSelectRule* URadudLocatorSelectRuleBlueprintLibrary::FilterByOwningRoomTag(UObject* WorldContextObject, FName TagName, bool bExclude)
{
	URadudLocatorSelectRuleFilterByOwningRoomTag* Rule = NewObject<URadudLocatorSelectRuleFilterByOwningRoomTag>(WorldContextObject);
	Rule->TagName = TagName;
	Rule->bExclude = bExclude;
	return Rule;
}

URadudLocatorSelectRule* URadudLocatorSelectRuleBlueprintLibrary::FilterByOwningRoomType(UObject* WorldContextObject, FName RoomType, bool bExclude)
{
	URadudLocatorSelectRuleFilterByOwningRoomType* Rule = NewObject<URadudLocatorSelectRuleFilterByOwningRoomType>(WorldContextObject);
	Rule->RoomType = RoomType;
	Rule->bExclude = bExclude;
	return Rule;
}

// From here the referred-room factories repeat the owning-room ones with the same parameters.
// Calling the wrong group still compiles, so check which of the two rooms is meant.
URadudLocatorSelectRule* URadudLocatorSelectRuleBlueprintLibrary::FilterByReferredRoomAttribute(UObject* WorldContextObject, FName AttributeName, bool bExclude)
{
	return MakeLocatorAttributeRule<URadudLocatorSelectRuleFilterByReferredRoomAttribute>(WorldContextObject, AttributeName, FString(), false, bExclude);
}

URadudLocatorSelectRule* URadudLocatorSelectRuleBlueprintLibrary::FilterByReferredRoomAttributeValue(UObject* WorldContextObject, FName AttributeName, const FString& AttributeValue, bool bExclude)
{
	return MakeLocatorAttributeRule<URadudLocatorSelectRuleFilterByReferredRoomAttribute>(WorldContextObject, AttributeName, AttributeValue, true, bExclude);
}

URadudLocatorSelectRule* URadudLocatorSelectRuleBlueprintLibrary::FilterByReferredRoomId(UObject* WorldContextObject, int32 RoomId, bool bExclude)
{
	URadudLocatorSelectRuleFilterByReferredRoomId* Rule = NewObject<URadudLocatorSelectRuleFilterByReferredRoomId>(WorldContextObject);
	Rule->RoomId = RoomId;
	Rule->bExclude = bExclude;
	return Rule;
}

URadudLocatorSelectRule* URadudLocatorSelectRuleBlueprintLibrary::FilterByReferredRoomTag(UObject* WorldContextObject, FName TagName, bool bExclude)
{
	URadudLocatorSelectRuleFilterByReferredRoomTag* Rule = NewObject<URadudLocatorSelectRuleFilterByReferredRoomTag>(WorldContextObject);
	Rule->TagName = TagName;
	Rule->bExclude = bExclude;
	return Rule;
}

URadudLocatorSelectRule* URadudLocatorSelectRuleBlueprintLibrary::FilterByReferredRoomType(UObject* WorldContextObject, FName RoomType, bool bExclude)
{
	URadudLocatorSelectRuleFilterByReferredRoomType* Rule = NewObject<URadudLocatorSelectRuleFilterByReferredRoomType>(WorldContextObject);
	Rule->RoomType = RoomType;
	Rule->bExclude = bExclude;
	return Rule;
}

// The parameter is called MaximumAmount but the field is MaxAmount; the reflected parameter name
// is what Blueprint graphs see.
URadudLocatorSelectRule* URadudLocatorSelectRuleBlueprintLibrary::FilterMaxAmount(UObject* WorldContextObject, int32 MaximumAmount, bool bExclude)
{
	URadudLocatorSelectRuleFilterMaxAmount* Rule = NewObject<URadudLocatorSelectRuleFilterMaxAmount>(WorldContextObject);
	Rule->MaxAmount = MaximumAmount;
	Rule->bExclude = bExclude;
	return Rule;
}

// As with the other percentage filter, the value is neither scaled nor clamped on its way into the
// rule.
URadudLocatorSelectRule* URadudLocatorSelectRuleBlueprintLibrary::FilterMaxAmountPercent(UObject* WorldContextObject, float AmountPercent, bool bExclude)
{
	URadudLocatorSelectRuleFilterMaxAmountPercent* Rule = NewObject<URadudLocatorSelectRuleFilterMaxAmountPercent>(WorldContextObject);
	Rule->AmountPercent = AmountPercent;
	Rule->bExclude = bExclude;
	return Rule;
}

// Fills a field called MaxAmount, just as FilterMaxAmount does. Only the rule class separates a
// limit per owning room from a limit on the whole selection.
URadudLocatorSelectRule* URadudLocatorSelectRuleBlueprintLibrary::FilterMaxAmountPerOwningRoom(UObject* WorldContextObject, int32 MaximumAmountPerRoom, bool bExclude)
{
	URadudLocatorSelectRuleFilterMaxAmountPerOwningRoom* Rule = NewObject<URadudLocatorSelectRuleFilterMaxAmountPerOwningRoom>(WorldContextObject);
	Rule->MaxAmount = MaximumAmountPerRoom;
	Rule->bExclude = bExclude;
	return Rule;
}
