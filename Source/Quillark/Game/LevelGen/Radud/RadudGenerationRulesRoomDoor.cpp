/*
 * Decides by which of its doors a candidate room can be joined on. PickAllDoors fills the
 * context's index set, and the filters shrink it through FilterRoomDoors, which turns an index
 * into a door description before a rule's own test sees it. The factories take a rule from the
 * pool and write its parameters. ApplyRule only reads those, so one rule can be applied many times
 * with the same settings.
 */
#include "RadudGenerationRulesRoomDoor.h"

#include "Game/LevelGen/LevelGenMap.h"
#include "Game/LevelGen/LevelGenRoomDoor.h"
#include "Game/LevelGen/LevelGenRoomInfo.h"

namespace
{
	// A test on the candidate room's door description; an index without a door fails it.
	template <typename TestType>
	void FilterRoomDoors(FRadudRoomDoorSelectRuleContext& Context, bool bExclude, TestType&& Test)
	{
		// bExclude goes to the shared helper and not into the test, so each rule here writes its
		// test in the positive form.
		URadudRule::FilterSelectedIndices(Context.SelectedRoomDoors, bExclude, [&](int32 Index) {
			// The room is checked before its array is touched, and the array entry may itself be
			// null. For a room with two doors, index 5 gives a null Door, and the && below then
			// skips Test, which needs a real object to refer to.
			const ULevelGenRoomDoor* Door = Context.SelectedRoom && Context.SelectedRoom->Doors.IsValidIndex(Index) ? Context.SelectedRoom->Doors[Index] : nullptr;
			return URadudRule::PassIf(Door && Test(*Door));
		});
	}
}

FString URadudRoomDoorSelectRulePickAllDoors::GetDebugDescription() const
{
	return TEXT("PickAllDoors");
}

void URadudRoomDoorSelectRulePickAllDoors::ApplyRule(FRadudRoomDoorSelectRuleContext& Context)
{
	const int32 Count = Context.SelectedRoom ? Context.SelectedRoom->Doors.Num() : 0;
	for (int32 Index = 0; Index < Count; ++Index)
	{
		// Adds without clearing, and the set ignores duplicates: with {1} selected and three
		// doors, the result is {0, 1, 2}. Run after a filter, this brings back the doors the
		// filter removed.
		Context.SelectedRoomDoors.Add(Index);
	}
}

FString URadudRoomDoorSelectRuleFilterByAttribute::GetDebugDescription() const
{
	return AttributeDescription(TEXT("FilterByAttribute"), AttributeName, AttributeValue, bMatchAlsoValue, bExclude);
}

void URadudRoomDoorSelectRuleFilterByAttribute::ApplyRule(FRadudRoomDoorSelectRuleContext& Context)
{
	FilterRoomDoors(Context, bExclude, [this](const ULevelGenRoomDoor& Door) {
		return AttributeTest(Door.DoorAttributes, AttributeName, AttributeValue, bMatchAlsoValue);
	});
}

FString URadudRoomDoorSelectRuleFilterByDoorType::GetDebugDescription() const
{
	return FString::Printf(TEXT("FilterByDoorType: '%s'%s"), *DoorType.ToString(), ExcludeSuffix(bExclude));
}

void URadudRoomDoorSelectRuleFilterByDoorType::ApplyRule(FRadudRoomDoorSelectRuleContext& Context)
{
	// FName equality ignores case, so door types that differ only in case match.
	FilterRoomDoors(Context, bExclude, [this](const ULevelGenRoomDoor& Door) { return Door.DoorType == DoorType; });
}

FString URadudRoomDoorSelectRuleFilterToSelectedMapDoorType::GetDebugDescription() const
{
	return TEXT("FilterToSelectedMapDoorType");
}

void URadudRoomDoorSelectRuleFilterToSelectedMapDoorType::ApplyRule(FRadudRoomDoorSelectRuleContext& Context)
{
	if (Context.CurrentMap == nullptr || !Context.CurrentMap->OpenDoors.IsValidIndex(Context.SelectedMapDoor))
	{
		return;
	}
	const ULevelGenRoomDoor* OpenDoor = Context.CurrentMap->OpenDoors[Context.SelectedMapDoor].Door;
	// A missing door description also leaves the candidates untouched; it does not empty the set.
	if (OpenDoor == nullptr)
	{
		return;
	}
	const FName DoorType = OpenDoor->DoorType;
	FilterRoomDoors(Context, false, [DoorType](const ULevelGenRoomDoor& Door) { return Door.DoorType == DoorType; });
}

namespace
{
	URadudRoomDoorSelectRule* MakeRoomDoorAttributeRule(UObject* WorldContextObject, FName AttributeName, const FString& AttributeValue, bool bMatchAlsoValue, bool bExclude)
	{
		URadudRoomDoorSelectRuleFilterByAttribute* Rule = URadudRule::GetRadudRuleFromPool<URadudRoomDoorSelectRuleFilterByAttribute>(WorldContextObject);
		// Null when no rule could be had. It is passed on to the caller, and ReturnRadudRuleToPool
		// accepts it.
		if (Rule)
		{
			// ReturnRadudRuleToPool does not reset a rule's parameters, so all four are written on
			// each request. A parameter added to the class needs its line here too.
			Rule->AttributeName = AttributeName;
			Rule->AttributeValue = AttributeValue;
			Rule->bMatchAlsoValue = bMatchAlsoValue;
			Rule->bExclude = bExclude;
		}
		return Rule;
	}
}

URadudRoomDoorSelectRule* URadudRoomDoorSelectRuleBlueprintLibrary::PickAllDoors(UObject* WorldContextObject)
{
	return URadudRule::GetRadudRuleFromPool<URadudRoomDoorSelectRulePickAllDoors>(WorldContextObject);
}

URadudRoomDoorSelectRule* URadudRoomDoorSelectRuleBlueprintLibrary::FilterByDoorAttribute(UObject* WorldContextObject, FName AttributeName, bool bExclude)
{
	return MakeRoomDoorAttributeRule(WorldContextObject, AttributeName, FString(), false, bExclude);
}

URadudRoomDoorSelectRule* URadudRoomDoorSelectRuleBlueprintLibrary::FilterByDoorAttributeValue(UObject* WorldContextObject, FName AttributeName, const FString& AttributeValue, bool bExclude)
{
	// The flag, not the value, is what sets this request apart from FilterByDoorAttribute.
	return MakeRoomDoorAttributeRule(WorldContextObject, AttributeName, AttributeValue, true, bExclude);
}

URadudRoomDoorSelectRule* URadudRoomDoorSelectRuleBlueprintLibrary::FilterByDoorType(UObject* WorldContextObject, FName DoorType, bool bExclude)
{
	URadudRoomDoorSelectRuleFilterByDoorType* Rule = URadudRule::GetRadudRuleFromPool<URadudRoomDoorSelectRuleFilterByDoorType>(WorldContextObject);
	if (Rule)
	{
		Rule->DoorType = DoorType;
		Rule->bExclude = bExclude;
	}
	return Rule;
}

URadudRoomDoorSelectRule* URadudRoomDoorSelectRuleBlueprintLibrary::FilterToSelectedMapDoorType(UObject* WorldContextObject)
{
	return URadudRule::GetRadudRuleFromPool<URadudRoomDoorSelectRuleFilterToSelectedMapDoorType>(WorldContextObject);
}
