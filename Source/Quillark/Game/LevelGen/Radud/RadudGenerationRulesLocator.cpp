/*
 * Applies the locator rules: each ApplyRule edits Context.SelectedMapLocators, a set of indices
 * into the current map's Locators, either adding indices or rebuilding the set with fewer. Filters
 * that judge a member on its own go through the base class's FilterSelectedIndices; those that
 * keep an amount first put the members in order, by distance or by shuffle, and walk it from the
 * front. The shuffle draws from the context's shared RandomStream, so the number of draws made
 * here affects whatever uses the stream next. A missing map or locator is handled inside the
 * helpers, so the rules do not check the context first.
 */
#include "RadudGenerationRulesLocator.h"

#include "Game/LevelGen/LevelGenMap.h"
#include "Game/LevelGen/LevelGenRoomAttributes.h"
#include "Game/LevelGen/LevelGenRoomInfo.h"
#include "Game/LevelGen/LevelGenRoomLocator.h"

namespace
{
	// The result points into the map's own array, so it is good only until Locators is resized.
	// Null covers both a missing map and an index the map does not have, which lets the callers
	// treat the two alike.
	const FLevelGenMapLocatorInstance* FindSelectableLocator(const FRadudLocatorSelectRuleContext& Context, int32 Index)
	{
		return Context.CurrentMap && Context.CurrentMap->Locators.IsValidIndex(Index) ? &Context.CurrentMap->Locators[Index] : nullptr;
	}

	// A test on the locator description; an index without one fails it.
	template <typename TestType>
	void FilterLocatorsByDescription(FRadudLocatorSelectRuleContext& Context, bool bExclude, TestType&& Test)
	{
		// A member with no description gives Fail, not Drop, so it leaves in a normal run but
		// stays when bExclude is set.
		URadudRule::FilterSelectedIndices(Context.SelectedMapLocators, bExclude, [&](int32 Index) {
			const FLevelGenMapLocatorInstance* Locator = FindSelectableLocator(Context, Index);
			return URadudRule::PassIf(Locator && Locator->Locator && Test(*Locator->Locator));
		});
	}

	// A test on the owning (or referred) room; a locator without that room is dropped.
	template <typename TestType>
	void FilterLocatorsByRoom(FRadudLocatorSelectRuleContext& Context, bool bReferred, bool bExclude, TestType&& Test)
	{
		URadudRule::FilterSelectedIndices(Context.SelectedMapLocators, bExclude, [&](int32 Index) {
			const FLevelGenMapLocatorInstance* Locator = FindSelectableLocator(Context, Index);
			// INDEX_NONE stands in for a missing locator; FindPlacedRoom turns a negative index
			// into null, so this case ends in the Drop below.
			const int32 RoomIndex = Locator ? (bReferred ? Locator->ReferredRoomIndex : Locator->RoomIndex) : INDEX_NONE;
			const FLevelGenMapRoomInstance* Room = URadudRule::FindPlacedRoom(Context.CurrentMap, RoomIndex);
			// Drop ignores bExclude. A locator whose ReferredRoomIndex is -1 is removed by
			// "referred room is of type X" and by its excluding form alike; a Fail here would let
			// it through the second.
			return Room ? URadudRule::PassIf(Test(*Room)) : ERadudRuleTest::Drop;
		});
	}

	// A placed room that lacks its description or attributes fails the test but is not dropped, so
	// an excluding filter keeps its locators.
	bool LocatorRoomAttributeTest(const FLevelGenMapRoomInstance& Room, FName Name, const FString& Value, bool bMatchAlsoValue)
	{
		return Room.Room && Room.Room->Attributes && URadudRule::AttributeTest(Room.Room->Attributes->RoomAttributes, Name, Value, bMatchAlsoValue);
	}

	// Gives false for a placed room without description or attributes whatever RoomType is, so
	// such a room does not match even an unset type name.
	bool LocatorRoomTypeTest(const FLevelGenMapRoomInstance& Room, FName RoomType)
	{
		return Room.Room && Room.Room->Attributes && Room.Room->Attributes->RoomType == RoomType;
	}

	// For tests that need only the index: unlike FilterLocatorsByRoom, nothing looks the room up,
	// so the result may be negative or name no placed room, and callers must allow for that.
	int32 LocatorRoomIndex(const FRadudLocatorSelectRuleContext& Context, int32 Index, bool bReferred)
	{
		const FLevelGenMapLocatorInstance* Locator = FindSelectableLocator(Context, Index);
		return Locator ? (bReferred ? Locator->ReferredRoomIndex : Locator->RoomIndex) : INDEX_NONE;
	}

	// The members in the shuffled order of the generator's stream; draws once per member.
	TArray<int32> RandomLocatorOrder(const FRadudLocatorSelectRuleContext& Context)
	{
		// Callers empty the set after this call, so the order has to be a copy of it.
		TArray<int32> Order = Context.SelectedMapLocators.Array();
		// Without a stream the members come back in the set's own order, unsorted, and the amount
		// filters still run on that.
		if (Context.RandomStream)
		{
			URadudLocatorSelectRule::ShuffleIndices(Order, *Context.RandomStream);
		}
		return Order;
	}

	// Order must hold its own copy of the indices, because the set is emptied before they are
	// read. A Count of zero or less leaves the set empty; one past the end takes every entry.
	void SelectFirstLocators(FRadudLocatorSelectRuleContext& Context, const TArray<int32>& Order, int32 Count)
	{
		Context.SelectedMapLocators.Empty();
		for (int32 Index = 0; Index < Count && Index < Order.Num(); ++Index)
		{
			Context.SelectedMapLocators.Add(Order[Index]);
		}
	}
}

// The partner position comes from the whole range, not just from the part still ahead, so changing
// the range or the loop changes what a given stream selects. Members {7, 2, 5} sort to 2, 5, 7;
// draws 4, 5, 3 give positions 1, 2, 0, and the order goes 5, 2, 7, then 5, 7, 2, then 2, 7, 5.
void URadudLocatorSelectRule::ShuffleIndices(TArray<int32>& Indices, const FRandomStream& Stream)
{
	Indices.Sort();
	// Unsigned to match the draw, so the remainder cannot be negative. An empty array never enters
	// the loop, which also keeps the modulo away from zero.
	const uint32 Count = (uint32)Indices.Num();
	for (uint32 I = 0; I < Count; ++I)
	{
		const uint32 J = Stream.GetUnsignedInt() % Count;
		// Only the swap is skipped when both positions are the same; the draw has already been
		// made, so the stream advances equally in either case.
		if (J != I)
		{
			Indices.Swap((int32)I, (int32)J);
		}
	}
}

// Rounds up, so a small share of a non-empty selection still counts one: 7 members at 30 percent
// are 2.1 and give 3, at 1 percent 0.07 and give 1. A negative percentage gives 0 and 150 percent
// of 7 gives 7.
int32 URadudLocatorSelectRule::PercentCount(int32 Count, float Percent)
{
	const float Exact = (float)Count * Percent * 0.01f;
	// Clamped while still a float: a huge percentage must not overflow the conversion.
	return (int32)FMath::Clamp(FMath::CeilToFloat(Exact), 0.f, (float)Count);
}

FString URadudLocatorSelectRulePickAllUnassigned::GetDebugDescription() const
{
	return FString::Printf(TEXT("PickAllUnassigned%s"), bClearPreviouslySelected ? TEXT(" (clear previous selected)") : TEXT(""));
}

void URadudLocatorSelectRulePickAllUnassigned::ApplyRule(FRadudLocatorSelectRuleContext& Context)
{
	// Clearing does not depend on the map, so without one this rule leaves an empty set. With the
	// flag off, earlier members stay and the picks join them.
	if (bClearPreviouslySelected)
	{
		Context.SelectedMapLocators.Empty();
	}
	const int32 Count = Context.CurrentMap ? Context.CurrentMap->Locators.Num() : 0;
	for (int32 Index = 0; Index < Count; ++Index)
	{
		// Locators that already have a class are passed over, but not removed if an earlier rule
		// selected them. Adding an index the set already holds changes nothing.
		if (Context.CurrentMap->Locators[Index].SelectedActorClass.IsNull())
		{
			Context.SelectedMapLocators.Add(Index);
		}
	}
}

FString URadudLocatorSelectRuleFilterByAttribute::GetDebugDescription() const
{
	return AttributeDescription(TEXT("FilterByAttribute"), AttributeName, AttributeValue, bMatchAlsoValue, bExclude);
}

void URadudLocatorSelectRuleFilterByAttribute::ApplyRule(FRadudLocatorSelectRuleContext& Context)
{
	// Looks at the locator's own attributes; the attributes of its rooms have separate filters.
	FilterLocatorsByDescription(Context, bExclude, [this](const ULevelGenRoomLocator& Locator) {
		return AttributeTest(Locator.LocatorAttributes, AttributeName, AttributeValue, bMatchAlsoValue);
	});
}

FString URadudLocatorSelectRuleFilterByLocatorType::GetDebugDescription() const
{
	return FString::Printf(TEXT("FilterByLocatorType: '%s'%s"), *LocatorType.ToString(), ExcludeSuffix(bExclude));
}

void URadudLocatorSelectRuleFilterByLocatorType::ApplyRule(FRadudLocatorSelectRuleContext& Context)
{
	FilterLocatorsByDescription(Context, bExclude, [this](const ULevelGenRoomLocator& Locator) { return Locator.LocatorType == LocatorType; });
}

FString URadudLocatorSelectRuleFilterByDistanceFromPosition::GetDebugDescription() const
{
	return FString::Printf(TEXT("FilterByDistanceFromPosition: %f, position: (%f, %f, %f)%s"), MaxDistance, Position.X, Position.Y, Position.Z, ExcludeSuffix(bExclude));
}

void URadudLocatorSelectRuleFilterByDistanceFromPosition::ApplyRule(FRadudLocatorSelectRuleContext& Context)
{
	// The limit is inclusive, so a MaxDistance of 0 still passes a locator exactly at Position,
	// while a negative one passes none. A member without a locator fails and is not dropped.
	FilterSelectedIndices(Context.SelectedMapLocators, bExclude, [&](int32 Index) {
		const FLevelGenMapLocatorInstance* Locator = FindSelectableLocator(Context, Index);
		return PassIf(Locator && FVector::Dist(Position, Locator->Transform.GetLocation()) <= MaxDistance);
	});
}

FString URadudLocatorSelectRuleFilterByPercentAmountFromPosition::GetDebugDescription() const
{
	return FString::Printf(TEXT("FilterByPercentAmountFromPosition: nearest %f%% from position: (%f, %f, %f)%s"), AmountPercent, Position.X, Position.Y, Position.Z, ExcludeSuffix(bExclude));
}

// Ranks the members by distance and rebuilds the set from the ranking. The amount is a share of
// the current members, not of all locators in the map, so the rules applied before this one change
// it. No random draw is made.
void URadudLocatorSelectRuleFilterByPercentAmountFromPosition::ApplyRule(FRadudLocatorSelectRuleContext& Context)
{
	struct FByDistance
	{
		float Distance;
		int32 Index;
	};
	// Distances are worked out once per member before sorting, rather than again in each
	// comparison.
	TArray<FByDistance> Nearest;
	for (const int32 Index : Context.SelectedMapLocators)
	{
		const FLevelGenMapLocatorInstance* Locator = FindSelectableLocator(Context, Index);
		Nearest.Add({Locator ? FVector::Dist(Position, Locator->Transform.GetLocation()) : 0.f, Index});
	}
	// Equal (or unordered) distances go by index, so the set's inner order never shows.
	Nearest.Sort([](const FByDistance& A, const FByDistance& B) {
		// With equal distances, index 4 comes before index 9, which makes the cut between kept and
		// removed members repeatable.
		if (A.Distance < B.Distance)
		{
			return true;
		}
		return !(B.Distance < A.Distance) && A.Index < B.Index;
	});
	const int32 Count = Nearest.Num();
	// For 5 members at 50 percent this is 2.5 rounded up, so 3.
	const int32 Nearer = PercentCount(Count, AmountPercent);
	const int32 Kept = bExclude ? Count - Nearer : Nearer;
	Context.SelectedMapLocators.Empty();
	for (int32 Rank = 0; Rank < Kept; ++Rank)
	{
		Context.SelectedMapLocators.Add(Nearest[Rank].Index);
	}
}

FString URadudLocatorSelectRuleFilterByHasReferredRoom::GetDebugDescription() const
{
	return FString::Printf(TEXT("FilterByHasReferredRoom%s"), ExcludeSuffix(bExclude));
}

void URadudLocatorSelectRuleFilterByHasReferredRoom::ApplyRule(FRadudLocatorSelectRuleContext& Context)
{
	// Only the sign of the index is tested, not whether the map has such a room. Since nothing is
	// dropped here, the excluding form is the way to select locators that refer to no room.
	FilterSelectedIndices(Context.SelectedMapLocators, bExclude, [&](int32 Index) { return PassIf(LocatorRoomIndex(Context, Index, true) >= 0); });
}

FString URadudLocatorSelectRuleFilterByLastAddedRoom::GetDebugDescription() const
{
	return FString::Printf(TEXT("FilterByLastAddedRoom%s"), ExcludeSuffix(bExclude));
}

void URadudLocatorSelectRuleFilterByLastAddedRoom::ApplyRule(FRadudLocatorSelectRuleContext& Context)
{
	// Read when the rule is applied, so the same rule can mean another room after the map has
	// grown. With no rooms or no map this is -1.
	const int32 Last = Context.CurrentMap ? Context.CurrentMap->Rooms.Num() - 1 : INDEX_NONE;
	FilterSelectedIndices(Context.SelectedMapLocators, bExclude, [&](int32 Index) {
		// The check on Last is needed because a locator without an owning room can also have index
		// -1 and would otherwise match a map with no rooms.
		return PassIf(Last >= 0 && LocatorRoomIndex(Context, Index, false) == Last);
	});
}

FString URadudLocatorSelectRuleFilterByOwningRoomAttribute::GetDebugDescription() const
{
	return AttributeDescription(TEXT("FilterByOwningRoomAttribute"), AttributeName, AttributeValue, bMatchAlsoValue, bExclude);
}

void URadudLocatorSelectRuleFilterByOwningRoomAttribute::ApplyRule(FRadudLocatorSelectRuleContext& Context)
{
	// The false passed here picks the owning room; the referred-room twin further down passes true
	// and is otherwise the same.
	FilterLocatorsByRoom(Context, false, bExclude, [this](const FLevelGenMapRoomInstance& Room) {
		return LocatorRoomAttributeTest(Room, AttributeName, AttributeValue, bMatchAlsoValue);
	});
}

FString URadudLocatorSelectRuleFilterByOwningRoomId::GetDebugDescription() const
{
	return FString::Printf(TEXT("FilterByOwningRoomId: %d%s"), RoomId, ExcludeSuffix(bExclude));
}

void URadudLocatorSelectRuleFilterByOwningRoomId::ApplyRule(FRadudLocatorSelectRuleContext& Context)
{
	// RoomId 10000003 becomes room index 3. A locator without an owning room compares unequal and
	// is not dropped, so unlike the tag, type and attribute filters the excluding form keeps it.
	FilterByRoomId(Context.SelectedMapLocators, RoomId, bExclude, [&Context](int32 Index) { return LocatorRoomIndex(Context, Index, false); });
}

FString URadudLocatorSelectRuleFilterByOwningRoomTag::GetDebugDescription() const
{
	return FString::Printf(TEXT("FilterByOwningRoomTag: '%s'%s"), *TagName.ToString(), ExcludeSuffix(bExclude));
}

void URadudLocatorSelectRuleFilterByOwningRoomTag::ApplyRule(FRadudLocatorSelectRuleContext& Context)
{
	// The tags belong to the placed room itself, not to its description, so two placements of one
	// description can differ here.
	FilterLocatorsByRoom(Context, false, bExclude, [this](const FLevelGenMapRoomInstance& Room) { return Room.GenerationTags.Contains(TagName); });
}

FString URadudLocatorSelectRuleFilterByOwningRoomType::GetDebugDescription() const
{
	return FString::Printf(TEXT("FilterByOwningRoomType: '%s'%s"), *RoomType.ToString(), ExcludeSuffix(bExclude));
}

void URadudLocatorSelectRuleFilterByOwningRoomType::ApplyRule(FRadudLocatorSelectRuleContext& Context)
{
	FilterLocatorsByRoom(Context, false, bExclude, [this](const FLevelGenMapRoomInstance& Room) { return LocatorRoomTypeTest(Room, RoomType); });
}

FString URadudLocatorSelectRuleFilterByReferredRoomAttribute::GetDebugDescription() const
{
	return AttributeDescription(TEXT("FilterByReferredRoomAttribute"), AttributeName, AttributeValue, bMatchAlsoValue, bExclude);
}

void URadudLocatorSelectRuleFilterByReferredRoomAttribute::ApplyRule(FRadudLocatorSelectRuleContext& Context)
{
	FilterLocatorsByRoom(Context, true, bExclude, [this](const FLevelGenMapRoomInstance& Room) {
		return LocatorRoomAttributeTest(Room, AttributeName, AttributeValue, bMatchAlsoValue);
	});
}

FString URadudLocatorSelectRuleFilterByReferredRoomId::GetDebugDescription() const
{
	return FString::Printf(TEXT("FilterByReferredRoomId: %d%s"), RoomId, ExcludeSuffix(bExclude));
}

void URadudLocatorSelectRuleFilterByReferredRoomId::ApplyRule(FRadudLocatorSelectRuleContext& Context)
{
	// Id 10000000 means room index 0, while a plain 0 lies outside the id range and names no room.
	FilterByRoomId(Context.SelectedMapLocators, RoomId, bExclude, [&Context](int32 Index) { return LocatorRoomIndex(Context, Index, true); });
}

FString URadudLocatorSelectRuleFilterByReferredRoomTag::GetDebugDescription() const
{
	return FString::Printf(TEXT("FilterByReferredRoomTag: '%s'%s"), *TagName.ToString(), ExcludeSuffix(bExclude));
}

void URadudLocatorSelectRuleFilterByReferredRoomTag::ApplyRule(FRadudLocatorSelectRuleContext& Context)
{
	// Locators that refer to no placed room leave the set here even when excluding, because the
	// room test drops them.
	FilterLocatorsByRoom(Context, true, bExclude, [this](const FLevelGenMapRoomInstance& Room) { return Room.GenerationTags.Contains(TagName); });
}

FString URadudLocatorSelectRuleFilterByReferredRoomType::GetDebugDescription() const
{
	return FString::Printf(TEXT("FilterByReferredRoomType: '%s'%s"), *RoomType.ToString(), ExcludeSuffix(bExclude));
}

void URadudLocatorSelectRuleFilterByReferredRoomType::ApplyRule(FRadudLocatorSelectRuleContext& Context)
{
	FilterLocatorsByRoom(Context, true, bExclude, [this](const FLevelGenMapRoomInstance& Room) { return LocatorRoomTypeTest(Room, RoomType); });
}

FString URadudLocatorSelectRuleFilterMaxAmount::GetDebugDescription() const
{
	return FString::Printf(TEXT("FilterMaxAmount: %d%s"), MaxAmount, ExcludeSuffix(bExclude));
}

void URadudLocatorSelectRuleFilterMaxAmount::ApplyRule(FRadudLocatorSelectRuleContext& Context)
{
	// The shuffle runs before the amount is looked at, so the stream advances once per member even
	// if MaxAmount is 0 or exceeds the selection.
	const TArray<int32> Order = RandomLocatorOrder(Context);
	const int32 Count = FMath::Clamp(MaxAmount, 0, Order.Num());
	// With 5 members and MaxAmount 2 this keeps 2, or 3 when excluding. A negative MaxAmount
	// counts as 0, which empties the set, or keeps all of it when excluding.
	SelectFirstLocators(Context, Order, bExclude ? Order.Num() - Count : Count);
}

FString URadudLocatorSelectRuleFilterMaxAmountPercent::GetDebugDescription() const
{
	return FString::Printf(TEXT("FilterMaxAmountPercent: %f%%%s"), AmountPercent, ExcludeSuffix(bExclude));
}

void URadudLocatorSelectRuleFilterMaxAmountPercent::ApplyRule(FRadudLocatorSelectRuleContext& Context)
{
	const TArray<int32> Order = RandomLocatorOrder(Context);
	// For 10 members at 25 percent this is 2.5 rounded up to 3, so 3 stay, or 7 when excluding.
	const int32 Count = PercentCount(Order.Num(), AmountPercent);
	SelectFirstLocators(Context, Order, bExclude ? Order.Num() - Count : Count);
}

FString URadudLocatorSelectRuleFilterMaxAmountPerOwningRoom::GetDebugDescription() const
{
	return FString::Printf(TEXT("FilterMaxAmountPerOwningRoom: %d%s"), MaxAmount, ExcludeSuffix(bExclude));
}

void URadudLocatorSelectRuleFilterMaxAmountPerOwningRoom::ApplyRule(FRadudLocatorSelectRuleContext& Context)
{
	// The order must be taken before the set is emptied on the next line. The shuffle decides
	// which locators of a room come first and so use up its quota.
	const TArray<int32> Order = RandomLocatorOrder(Context);
	Context.SelectedMapLocators.Empty();
	// A negative room index is a key like any other.
	TMap<int32, int32> PerRoom;
	for (const int32 Index : Order)
	{
		// A new key starts at 0. The reference is fetched anew for each member because a later
		// FindOrAdd may move the map's storage.
		int32& Taken = PerRoom.FindOrAdd(LocatorRoomIndex(Context, Index, false));
		// With MaxAmount 2 and one room's members met in the order 6, 1, 4, the set gets 6 and 1,
		// or only 4 when excluding. A MaxAmount of 0 or less takes none, so the set ends empty, or
		// whole when excluding.
		if (Taken < MaxAmount)
		{
			++Taken;
			if (!bExclude)
			{
				Context.SelectedMapLocators.Add(Index);
			}
		}
		else if (bExclude)
		{
			Context.SelectedMapLocators.Add(Index);
		}
	}
}
