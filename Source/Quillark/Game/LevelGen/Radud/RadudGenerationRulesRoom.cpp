/*
 * Chooses which room descriptions may be placed next. Picks add slots from the named-room list to
 * the context's selection, and filters then test the description behind each selected slot, so a
 * pick has to run before any filter can have an effect. Most filters look only at a description's
 * attributes, while two also read the current map: one counts what is already placed, the other
 * matches the door being built onto. The factories at the end draw rules from the pool and return
 * null when it gives none.
 */
#include "RadudGenerationRulesRoom.h"

#include "Game/LevelGen/LevelGenMap.h"
#include "Game/LevelGen/LevelGenRoomAttributes.h"
#include "Game/LevelGen/LevelGenRoomDoor.h"
#include "Game/LevelGen/LevelGenRoomInfo.h"
#include "Game/LevelGen/LevelGenRoomInfos.h"

FString URadudRoomSelectRulePickAllRooms::GetDebugDescription() const
{
	return TEXT("PickAllRooms");
}

void URadudRoomSelectRulePickAllRooms::ApplyRule(FRadudRoomSelectRuleContext& Context)
{
	// Every description is entered under its name, so every name slot is some description's.
	if (Context.RoomInfos != nullptr)
	{
		Context.SelectedRooms.AddAll(Context.RoomInfos->GetNamedRooms().Num());
	}
}

FString URadudRoomSelectRulePickRooms::GetDebugDescription() const
{
	return TEXT("PickRooms: ") + FString::Join(Rooms, TEXT(", "));
}

void URadudRoomSelectRulePickRooms::ApplyRule(FRadudRoomSelectRuleContext& Context)
{
	// Clearing comes before adding, or the rooms picked here would be lost too. It also happens
	// when Rooms is empty, which leaves nothing selected.
	if (bClearPreviouslySelected)
	{
		Context.SelectedRooms.Empty();
	}
	for (const FString& Name : Rooms)
	{
		// A name that resolves to no room has no slot and adds nothing.
		Context.SelectedRooms.Add(Context.RoomInfos ? Context.RoomInfos->FindNamedRoomSlot(Name) : INDEX_NONE);
	}
}

FString URadudRoomSelectRuleFilterByAttribute::GetDebugDescription() const
{
	return AttributeDescription(TEXT("FilterByAttribute"), AttributeName, AttributeValue, bMatchAlsoValue, bExclude);
}

void URadudRoomSelectRuleFilterByAttribute::ApplyRule(FRadudRoomSelectRuleContext& Context)
{
	FilterSelectedRooms(Context.SelectedRooms, Context.RoomInfos, bExclude, [this](const ULevelGenRoomInfo& Room) {
		// A room without attributes counts as not matching; the null check also protects the
		// access behind it.
		return Room.Attributes && AttributeTest(Room.Attributes->RoomAttributes, AttributeName, AttributeValue, bMatchAlsoValue);
	});
}

FString URadudRoomSelectRuleFilterByRoomType::GetDebugDescription() const
{
	return FString::Printf(TEXT("FilterByRoomType: '%s'%s"), *RoomType.ToString(), ExcludeSuffix(bExclude));
}

void URadudRoomSelectRuleFilterByRoomType::ApplyRule(FRadudRoomSelectRuleContext& Context)
{
	FilterSelectedRooms(Context.SelectedRooms, Context.RoomInfos, bExclude, [this](const ULevelGenRoomInfo& Room) {
		// Both sides are FName, so letter case does not matter.
		return Room.Attributes && Room.Attributes->RoomType == RoomType;
	});
}

FString URadudRoomSelectRuleFilterByRoomTheme::GetDebugDescription() const
{
	return FString::Printf(TEXT("FilterByRoomTheme: '%s'%s"), *RoomTheme.ToString(), ExcludeSuffix(bExclude));
}

void URadudRoomSelectRuleFilterByRoomTheme::ApplyRule(FRadudRoomSelectRuleContext& Context)
{
	FilterSelectedRooms(Context.SelectedRooms, Context.RoomInfos, bExclude, [this](const ULevelGenRoomInfo& Room) {
		// Works like the type filter but compares RoomTheme, so a room can pass one and fail the
		// other.
		return Room.Attributes && Room.Attributes->RoomTheme == RoomTheme;
	});
}

FString URadudRoomSelectRuleFilterByMaxRoomCount::GetDebugDescription() const
{
	return TEXT("FilterByMaxRoomCount");
}

// Keeps the rooms that may still be placed at least once more. The third argument is fixed to
// false because this rule has no exclude option.
void URadudRoomSelectRuleFilterByMaxRoomCount::ApplyRule(FRadudRoomSelectRuleContext& Context)
{
	const ULevelGenMap* Map = Context.CurrentMap;
	FilterSelectedRooms(Context.SelectedRooms, Context.RoomInfos, false, [Map](const ULevelGenRoomInfo& Room) {
		// A limit of 0 or less means no limit, and a room without attributes is given 0 and so is
		// unlimited as well. Without a map nothing can be counted, and every room passes.
		const int32 Maximum = Room.Attributes ? Room.Attributes->MaximumToPlace : 0;
		if (Maximum <= 0 || Map == nullptr)
		{
			return true;
		}
		int32 Placed = 0;
		// Walks all placed rooms for each selected description, so the cost grows with the product
		// of the two counts.
		for (const FLevelGenMapRoomInstance& Instance : Map->Rooms)
		{
			// Counted by identity: two descriptions of one name are two rooms.
			Placed += Instance.Room == &Room ? 1 : 0;
		}
		// Strictly less, because the question is whether one more fits: with a maximum of 2, one
		// placed room gives 1 < 2 and passes, while two give 2 < 2 and fail.
		return Placed < Maximum;
	});
}

FString URadudRoomSelectRuleFilterToRoomsWithSameTypeDoorsAsSelectedMapDoor::GetDebugDescription() const
{
	return TEXT("FilterToRoomsWithSameTypeDoorsAsSelectedMapDoor");
}

void URadudRoomSelectRuleFilterToRoomsWithSameTypeDoorsAsSelectedMapDoor::ApplyRule(FRadudRoomSelectRuleContext& Context)
{
	// Without a map or a valid selected door there is no type to match, and the selection is left
	// as it was, not emptied. The same holds below when the door has no description.
	if (Context.CurrentMap == nullptr || !Context.CurrentMap->OpenDoors.IsValidIndex(Context.SelectedMapDoor))
	{
		return;
	}
	const ULevelGenRoomDoor* OpenDoor = Context.CurrentMap->OpenDoors[Context.SelectedMapDoor].Door;
	if (OpenDoor == nullptr)
	{
		return;
	}
	// Read once and captured by value, so the test does not have to go back to the map for each
	// room.
	const FName DoorType = OpenDoor->DoorType;
	FilterSelectedRooms(Context.SelectedRooms, Context.RoomInfos, false, [DoorType](const ULevelGenRoomInfo& Room) {
		// One door of the right type is enough; the room's other doors may be of any type.
		return Room.ContainsDoorOfType(DoorType);
	});
}

URadudRoomSelectRule* URadudRoomSelectRuleBlueprintLibrary::PickAllRooms(UObject* WorldContextObject)
{
	return URadudRule::GetRadudRuleFromPool<URadudRoomSelectRulePickAllRooms>(WorldContextObject);
}

URadudRoomSelectRule* URadudRoomSelectRuleBlueprintLibrary::PickRooms(UObject* WorldContextObject, const TArray<FString>& Rooms, bool bClearPreviouslySelected)
{
	URadudRoomSelectRulePickRooms* Rule = URadudRule::GetRadudRuleFromPool<URadudRoomSelectRulePickRooms>(WorldContextObject);
	if (Rule)
	{
		// Assigning a TArray copies its elements, so later changes to the caller's list do not
		// reach the rule.
		Rule->Rooms = Rooms;
		Rule->bClearPreviouslySelected = bClearPreviouslySelected;
	}
	return Rule;
}

namespace
{
	// Not a template, unlike its map-door counterpart, because only one room rule class works with
	// attributes. Null from the pool is returned unchanged.
	URadudRoomSelectRule* MakeRoomAttributeRule(UObject* WorldContextObject, FName AttributeName, const FString& AttributeValue, bool bMatchAlsoValue, bool bExclude)
	{
		URadudRoomSelectRuleFilterByAttribute* Rule = URadudRule::GetRadudRuleFromPool<URadudRoomSelectRuleFilterByAttribute>(WorldContextObject);
		if (Rule)
		{
			Rule->AttributeName = AttributeName;
			Rule->AttributeValue = AttributeValue;
			Rule->bMatchAlsoValue = bMatchAlsoValue;
			Rule->bExclude = bExclude;
		}
		return Rule;
	}
}

// Name-only form; the false flag makes the value argument irrelevant.
URadudRoomSelectRule* URadudRoomSelectRuleBlueprintLibrary::FilterByRoomAttribute(UObject* WorldContextObject, FName AttributeName, bool bExclude)
{
	return MakeRoomAttributeRule(WorldContextObject, AttributeName, FString(), false, bExclude);
}

URadudRoomSelectRule* URadudRoomSelectRuleBlueprintLibrary::FilterByRoomAttributeValue(UObject* WorldContextObject, FName AttributeName, const FString& AttributeValue, bool bExclude)
{
	return MakeRoomAttributeRule(WorldContextObject, AttributeName, AttributeValue, true, bExclude);
}

URadudRoomSelectRule* URadudRoomSelectRuleBlueprintLibrary::FilterByRoomType(UObject* WorldContextObject, FName RoomType, bool bExclude)
{
	URadudRoomSelectRuleFilterByRoomType* Rule = URadudRule::GetRadudRuleFromPool<URadudRoomSelectRuleFilterByRoomType>(WorldContextObject);
	if (Rule)
	{
		Rule->RoomType = RoomType;
		Rule->bExclude = bExclude;
	}
	return Rule;
}

// The exclude flag is stored with the theme and is handed to the filter when the rule is applied.
URadudRoomSelectRule* URadudRoomSelectRuleBlueprintLibrary::FilterByRoomTheme(UObject* WorldContextObject, FName RoomTheme, bool bExclude)
{
	URadudRoomSelectRuleFilterByRoomTheme* Rule = URadudRule::GetRadudRuleFromPool<URadudRoomSelectRuleFilterByRoomTheme>(WorldContextObject);
	if (Rule)
	{
		Rule->RoomTheme = RoomTheme;
		Rule->bExclude = bExclude;
	}
	return Rule;
}

// Needs no settings, since the limit comes from each room's own attributes and the count from the
// map.
URadudRoomSelectRule* URadudRoomSelectRuleBlueprintLibrary::FilterByMaxRoomCount(UObject* WorldContextObject)
{
	return URadudRule::GetRadudRuleFromPool<URadudRoomSelectRuleFilterByMaxRoomCount>(WorldContextObject);
}

// Takes no door parameter: the door is read from the context's SelectedMapDoor, which must be set
// before the rule is applied for it to narrow anything.
URadudRoomSelectRule* URadudRoomSelectRuleBlueprintLibrary::FilterToRoomsWithSameTypeDoorsAsSelectedMapDoor(UObject* WorldContextObject)
{
	return URadudRule::GetRadudRuleFromPool<URadudRoomSelectRuleFilterToRoomsWithSameTypeDoorsAsSelectedMapDoor>(WorldContextObject);
}
