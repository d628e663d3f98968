/*
 * Narrows a map's open doors down to the ones a generation step may use. A pick rule fills the
 * context's set with indices into OpenDoors, and filter rules then test each index in that set, so
 * a filter that runs before any pick has nothing to work on. Most filters go through two helpers
 * that turn an index into a door, or into the placed room owning it, and hand that to a small
 * test. The factories at the end take rule objects from a pool and fill in their settings; nothing
 * is evaluated until ApplyRule runs.
 */
#include "RadudGenerationRulesMapDoor.h"

#include "Game/LevelGen/LevelGenMap.h"
#include "Game/LevelGen/LevelGenRoomAttributes.h"
#include "Game/LevelGen/LevelGenRoomDoor.h"
#include "Game/LevelGen/LevelGenRoomInfo.h"
#include "Math/RotationMatrix.h"

namespace
{
	// 180 divided by pi, needed because FMath::Acos returns radians: 1.5708 * 57.29578 is about 90
	// degrees.
	constexpr float MapDoorRadiansToDegrees = 57.2957763671875f;
	// Compared with a squared length, so it stands for a distance of 0.0001 units, since 0.0001 *
	// 0.0001 = 1e-8.
	constexpr float MapDoorTowardsRoomMinDistanceSq = 1e-8f;

	// Returns null when there is no map or the index is out of range, so every caller has to check
	// the result. The pointer refers to an element inside OpenDoors and is good only while that
	// array is not changed.
	const FLevelGenMapDoorInstance* FindSelectableOpenDoor(const FRadudMapDoorSelectRuleContext& Context, int32 Index)
	{
		return Context.CurrentMap && Context.CurrentMap->OpenDoors.IsValidIndex(Index) ? &Context.CurrentMap->OpenDoors[Index] : nullptr;
	}

	// A test on the door description; an index without a door fails it.
	template <typename TestType>
	void FilterOpenDoorsByDoor(FRadudMapDoorSelectRuleContext& Context, bool bExclude, TestType&& Test)
	{
		URadudRule::FilterSelectedIndices(Context.SelectedMapDoors, bExclude, [&](int32 Index) {
			const FLevelGenMapDoorInstance* Door = FindSelectableOpenDoor(Context, Index);
			// The checks run left to right: first the placed door, then its description, and only
			// then the test, which may therefore take its argument by reference without a null
			// check.
			return URadudRule::PassIf(Door && Door->Door && Test(*Door->Door));
		});
	}

	// A test on the room that owns the door; a door without such a room is dropped.
	template <typename TestType>
	void FilterOpenDoorsByConnectedRoom(FRadudMapDoorSelectRuleContext& Context, bool bExclude, TestType&& Test)
	{
		URadudRule::FilterSelectedIndices(Context.SelectedMapDoors, bExclude, [&](int32 Index) {
			const FLevelGenMapDoorInstance* Door = FindSelectableOpenDoor(Context, Index);
			const FLevelGenMapRoomInstance* Room = Door ? URadudRule::FindPlacedRoom(Context.CurrentMap, Door->RoomIndex) : nullptr;
			// Drop is a separate answer from Fail. It keeps a door whose room cannot be found
			// apart from a door whose room was found and did not match.
			return Room ? URadudRule::PassIf(Test(*Room)) : ERadudRuleTest::Drop;
		});
	}

	// A placed room that lacks a description or attributes gives false here, which counts as a
	// failed test. That differs from a door with no placed room, which the caller drops.
	bool ConnectedRoomAttributeTest(const FLevelGenMapRoomInstance& Room, FName Name, const FString& Value, bool bMatchAlsoValue)
	{
		return Room.Room && Room.Room->Attributes && URadudRule::AttributeTest(Room.Room->Attributes->RoomAttributes, Name, Value, bMatchAlsoValue);
	}
}

// For a door turned 90 degrees in yaw the result is (0, 1, 0). The matrix's translation plays no
// part, so doors at different places with the same rotation give the same direction.
FVector URadudMapDoorSelectRule::DoorForward(const FMatrix& DoorTransform)
{
	return FRotationMatrix(DoorTransform.Rotator()).GetUnitAxis(EAxis::X);
}

// Both vectors must have unit length, since the dot product is taken as the cosine without
// dividing by lengths. Perpendicular vectors give 0 and so 90 degrees; a zero vector also gives 0
// and is reported as 90. Rounding can push the dot product of unit vectors slightly past 1, where
// the arc cosine is undefined, hence the clamp.
float URadudMapDoorSelectRule::AngleDegrees(const FVector& A, const FVector& B)
{
	return FMath::Acos(FMath::Clamp(FVector::DotProduct(A, B), -1.f, 1.f)) * MapDoorRadiansToDegrees;
}

FString URadudMapDoorSelectRulePickAllOpenDoors::GetDebugDescription() const
{
	return TEXT("PickAllOpenDoors");
}

// Adds to the selection without clearing it. The selection is a set, so picking twice changes
// nothing. With three open doors the indices 0, 1 and 2 go in; without a map the count is 0 and
// the loop does not run.
void URadudMapDoorSelectRulePickAllOpenDoors::ApplyRule(FRadudMapDoorSelectRuleContext& Context)
{
	const int32 Count = Context.CurrentMap ? Context.CurrentMap->OpenDoors.Num() : 0;
	for (int32 Index = 0; Index < Count; ++Index)
	{
		Context.SelectedMapDoors.Add(Index);
	}
}

FString URadudMapDoorSelectRuleFilterByAttribute::GetDebugDescription() const
{
	return AttributeDescription(TEXT("FilterByAttribute"), AttributeName, AttributeValue, bMatchAlsoValue, bExclude);
}

// Looks at the attributes of the door description itself; the rule for connected-room attributes
// looks at those of the room behind the door.
void URadudMapDoorSelectRuleFilterByAttribute::ApplyRule(FRadudMapDoorSelectRuleContext& Context)
{
	FilterOpenDoorsByDoor(Context, bExclude, [this](const ULevelGenRoomDoor& Door) {
		return AttributeTest(Door.DoorAttributes, AttributeName, AttributeValue, bMatchAlsoValue);
	});
}

FString URadudMapDoorSelectRuleFilterByDoorType::GetDebugDescription() const
{
	return FString::Printf(TEXT("FilterByDoorType: '%s'%s"), *DoorType.ToString(), ExcludeSuffix(bExclude));
}

void URadudMapDoorSelectRuleFilterByDoorType::ApplyRule(FRadudMapDoorSelectRuleContext& Context)
{
	// Both sides are FName, so the comparison ignores letter case.
	FilterOpenDoorsByDoor(Context, bExclude, [this](const ULevelGenRoomDoor& Door) { return Door.DoorType == DoorType; });
}

FString URadudMapDoorSelectRuleFilterByConnectedRoomAttribute::GetDebugDescription() const
{
	return AttributeDescription(TEXT("FilterByConnectedRoomAttribute"), AttributeName, AttributeValue, bMatchAlsoValue, bExclude);
}

void URadudMapDoorSelectRuleFilterByConnectedRoomAttribute::ApplyRule(FRadudMapDoorSelectRuleContext& Context)
{
	FilterOpenDoorsByConnectedRoom(Context, bExclude, [this](const FLevelGenMapRoomInstance& Room) {
		return ConnectedRoomAttributeTest(Room, AttributeName, AttributeValue, bMatchAlsoValue);
	});
}

FString URadudMapDoorSelectRuleFilterByConnectedRoomId::GetDebugDescription() const
{
	return FString::Printf(TEXT("FilterByConnectedRoomId: %d%s"), RoomId, ExcludeSuffix(bExclude));
}

// Hands the shared room-id filter a function that turns an open-door index into the index of the
// owning room. INDEX_NONE marks an index for which there is no door.
void URadudMapDoorSelectRuleFilterByConnectedRoomId::ApplyRule(FRadudMapDoorSelectRuleContext& Context)
{
	FilterByRoomId(Context.SelectedMapDoors, RoomId, bExclude, [&Context](int32 Index) {
		const FLevelGenMapDoorInstance* Door = FindSelectableOpenDoor(Context, Index);
		return Door ? Door->RoomIndex : INDEX_NONE;
	});
}

FString URadudMapDoorSelectRuleFilterByConnectedRoomTag::GetDebugDescription() const
{
	return FString::Printf(TEXT("FilterByConnectedRoomTag: '%s'%s"), *TagName.ToString(), ExcludeSuffix(bExclude));
}

void URadudMapDoorSelectRuleFilterByConnectedRoomTag::ApplyRule(FRadudMapDoorSelectRuleContext& Context)
{
	// Tags are read from the placed instance, not from the room description, so two placements of
	// one description can differ in this test.
	FilterOpenDoorsByConnectedRoom(Context, bExclude, [this](const FLevelGenMapRoomInstance& Room) { return Room.GenerationTags.Contains(TagName); });
}

FString URadudMapDoorSelectRuleFilterByConnectedRoomType::GetDebugDescription() const
{
	return FString::Printf(TEXT("FilterByConnectedRoomType: '%s'%s"), *RoomType.ToString(), ExcludeSuffix(bExclude));
}

void URadudMapDoorSelectRuleFilterByConnectedRoomType::ApplyRule(FRadudMapDoorSelectRuleContext& Context)
{
	FilterOpenDoorsByConnectedRoom(Context, bExclude, [this](const FLevelGenMapRoomInstance& Room) {
		// A room without a description or attributes has no type to compare and does not match,
		// whatever RoomType is set to.
		return Room.Room && Room.Room->Attributes && Room.Room->Attributes->RoomType == RoomType;
	});
}

FString URadudMapDoorSelectRuleFilterByLastAddedRoom::GetDebugDescription() const
{
	return FString::Printf(TEXT("FilterByLastAddedRoom%s"), ExcludeSuffix(bExclude));
}

void URadudMapDoorSelectRuleFilterByLastAddedRoom::ApplyRule(FRadudMapDoorSelectRuleContext& Context)
{
	// Rooms are indexed in array order, so the last element counts as the newest: four rooms give
	// 3. An empty array gives -1, the same value as INDEX_NONE for a missing map.
	const int32 Last = Context.CurrentMap ? Context.CurrentMap->Rooms.Num() - 1 : INDEX_NONE;
	FilterSelectedIndices(Context.SelectedMapDoors, bExclude, [&](int32 Index) {
		const FLevelGenMapDoorInstance* Door = FindSelectableOpenDoor(Context, Index);
		// The Last >= 0 check is needed because a door may itself hold -1 as a room index, which
		// would otherwise equal Last on a map without rooms. Both ends of the door are compared
		// here, while the connected-room filters use RoomIndex alone.
		return URadudRule::PassIf(Last >= 0 && Door && (Door->RoomIndex == Last || Door->RoomIndexDest == Last));
	});
}

FString URadudMapDoorSelectRuleFilterByDoorOrientation::GetDebugDescription() const
{
	return FString::Printf(TEXT("FilterByDoorOrientation: TargetDirection: (%.2f, %.2f, %.2f), EpsilonAngle: %.2f degrees, Direction: (%.2f, %.2f, %.2f), Angle: %.2f degrees"),
		TargetDirection.X, TargetDirection.Y, TargetDirection.Z, EpsilonAngle, FoundDirection.X, FoundDirection.Y, FoundDirection.Z, FoundAngle);
}

void URadudMapDoorSelectRuleFilterByDoorOrientation::ApplyRule(FRadudMapDoorSelectRuleContext& Context)
{
	FilterSelectedIndices(Context.SelectedMapDoors, bExclude, [&](int32 Index) {
		const FLevelGenMapDoorInstance* Door = FindSelectableOpenDoor(Context, Index);
		if (Door == nullptr)
		{
			// Returning before the fields below are written leaves FoundDirection and FoundAngle
			// at their previous values for an index without a door.
			return ERadudRuleTest::Fail;
		}
		// The results go into members and not locals so that GetDebugDescription can print them
		// after the rule has run.
		FoundDirection = DoorForward(Door->Transform);
		FoundAngle = AngleDegrees(TargetDirection, FoundDirection);
		// The limit is inclusive: with EpsilonAngle 10, a door at exactly 10 degrees passes and
		// one at 10.5 fails.
		return URadudRule::PassIf(FoundAngle <= EpsilonAngle);
	});
}

FString URadudMapDoorSelectRuleFilterByDoorOrientationTowardsRoom::GetDebugDescription() const
{
	return FString::Printf(TEXT("FilterByDoorOrientationTowardsRoom: TargetRoomName: '%s', TargetRoomLocation: (%.2f, %.2f, %.2f), EpsilonAngle: %.2f degrees"),
		*TargetRoomName, TargetRoomLocation.X, TargetRoomLocation.Y, TargetRoomLocation.Z, EpsilonAngle);
}

// Works in two steps: the target room's location is looked up once, then every selected door is
// measured against that one point. The lookup has to come first because the test reads
// TargetRoomLocation.
void URadudMapDoorSelectRuleFilterByDoorOrientationTowardsRoom::ApplyRule(FRadudMapDoorSelectRuleContext& Context)
{
	if (Context.CurrentMap)
	{
		for (const FLevelGenMapRoomInstance& Room : Context.CurrentMap->Rooms)
		{
			// The name comparison ignores letter case, and the first match in array order wins.
			// When several placed rooms share the name, the later ones are not considered.
			if (Room.Room && Room.Room->RoomName.Equals(TargetRoomName, ESearchCase::IgnoreCase))
			{
				TargetRoomLocation = Room.Transform.GetLocation();
				break;
			}
		}
	}
	FilterSelectedIndices(Context.SelectedMapDoors, bExclude, [&](int32 Index) {
		const FLevelGenMapDoorInstance* Door = FindSelectableOpenDoor(Context, Index);
		if (Door == nullptr)
		{
			return ERadudRuleTest::Fail;
		}
		// Points from the target room to the door. With the room at the origin, a door at (300, 0,
		// 0) gives (1, 0, 0) once normalised; if its forward axis is also +X the angle is 0, and
		// if it faces -X the angle is 180.
		FVector Away = Door->Transform.GetOrigin() - TargetRoomLocation;
		const float DistanceSq = Away.SizeSquared();
		// A door practically on top of the room location has no usable direction, and dividing by
		// its length would blow up. The zero vector makes AngleDegrees return 90, so such a door
		// passes only if EpsilonAngle is about 90 or more.
		Away = DistanceSq > MapDoorTowardsRoomMinDistanceSq ? Away / FMath::Sqrt(DistanceSq) : FVector::ZeroVector;
		FoundAngle = AngleDegrees(DoorForward(Door->Transform), Away);
		return URadudRule::PassIf(FoundAngle <= EpsilonAngle);
	});
}

namespace
{
	// The single point where this library reaches the rule pool. The result can be null, so the
	// factories check it before setting fields.
	template <typename RuleType>
	RuleType* MakeMapDoorRule(UObject* WorldContextObject)
	{
		return URadudRule::GetRadudRuleFromPool<RuleType>(WorldContextObject);
	}

	// Shared by the door and connected-room attribute factories. RuleType needs these four field
	// names and must derive from URadudMapDoorSelectRule.
	template <typename RuleType>
	URadudMapDoorSelectRule* MakeMapDoorAttributeRule(UObject* WorldContextObject, FName AttributeName, const FString& AttributeValue, bool bMatchAlsoValue, bool bExclude)
	{
		RuleType* Rule = MakeMapDoorRule<RuleType>(WorldContextObject);
		if (Rule)
		{
			Rule->AttributeName = AttributeName;
			Rule->AttributeValue = AttributeValue;
			Rule->bMatchAlsoValue = bMatchAlsoValue;
			Rule->bExclude = bExclude;
		}
		// A null rule is passed back as it is, so the caller has to be ready for one.
		return Rule;
	}
}

URadudMapDoorSelectRule* URadudMapDoorSelectRuleBlueprintLibrary::PickAllOpenDoors(UObject* WorldContextObject)
{
	return MakeMapDoorRule<URadudMapDoorSelectRulePickAllOpenDoors>(WorldContextObject);
}

// Name-only form: bMatchAlsoValue is false, so the value argument carries no meaning.
URadudMapDoorSelectRule* URadudMapDoorSelectRuleBlueprintLibrary::FilterByDoorAttribute(UObject* WorldContextObject, FName AttributeName, bool bExclude)
{
	return MakeMapDoorAttributeRule<URadudMapDoorSelectRuleFilterByAttribute>(WorldContextObject, AttributeName, FString(), false, bExclude);
}

// Uses the same rule class as the name-only factory, with the flag set to true so that the value
// takes part in the match.
URadudMapDoorSelectRule* URadudMapDoorSelectRuleBlueprintLibrary::FilterByDoorAttributeValue(UObject* WorldContextObject, FName AttributeName, const FString& AttributeValue, bool bExclude)
{
	return MakeMapDoorAttributeRule<URadudMapDoorSelectRuleFilterByAttribute>(WorldContextObject, AttributeName, AttributeValue, true, bExclude);
}

URadudMapDoorSelectRule* URadudMapDoorSelectRuleBlueprintLibrary::FilterByDoorType(UObject* WorldContextObject, FName DoorType, bool bExclude)
{
	URadudMapDoorSelectRuleFilterByDoorType* Rule = MakeMapDoorRule<URadudMapDoorSelectRuleFilterByDoorType>(WorldContextObject);
	if (Rule)
	{
		Rule->DoorType = DoorType;
		Rule->bExclude = bExclude;
	}
	return Rule;
}

URadudMapDoorSelectRule* URadudMapDoorSelectRuleBlueprintLibrary::FilterByConnectedRoomAttribute(UObject* WorldContextObject, FName AttributeName, bool bExclude)
{
	return MakeMapDoorAttributeRule<URadudMapDoorSelectRuleFilterByConnectedRoomAttribute>(WorldContextObject, AttributeName, FString(), false, bExclude);
}

URadudMapDoorSelectRule* URadudMapDoorSelectRuleBlueprintLibrary::FilterByConnectedRoomAttributeValue(UObject* WorldContextObject, FName AttributeName, const FString& AttributeValue, bool bExclude)
{
	return MakeMapDoorAttributeRule<URadudMapDoorSelectRuleFilterByConnectedRoomAttribute>(WorldContextObject, AttributeName, AttributeValue, true, bExclude);
}

// RoomId is stored unchecked and compared only when the rule is applied, so the room may be placed
// after the rule is made.
URadudMapDoorSelectRule* URadudMapDoorSelectRuleBlueprintLibrary::FilterByConnectedRoomId(UObject* WorldContextObject, int32 RoomId, bool bExclude)
{
	URadudMapDoorSelectRuleFilterByConnectedRoomId* Rule = MakeMapDoorRule<URadudMapDoorSelectRuleFilterByConnectedRoomId>(WorldContextObject);
	if (Rule)
	{
		Rule->RoomId = RoomId;
		Rule->bExclude = bExclude;
	}
	return Rule;
}

URadudMapDoorSelectRule* URadudMapDoorSelectRuleBlueprintLibrary::FilterByConnectedRoomTag(UObject* WorldContextObject, FName TagName, bool bExclude)
{
	URadudMapDoorSelectRuleFilterByConnectedRoomTag* Rule = MakeMapDoorRule<URadudMapDoorSelectRuleFilterByConnectedRoomTag>(WorldContextObject);
	if (Rule)
	{
		Rule->TagName = TagName;
		Rule->bExclude = bExclude;
	}
	return Rule;
}

URadudMapDoorSelectRule* URadudMapDoorSelectRuleBlueprintLibrary::FilterByConnectedRoomType(UObject* WorldContextObject, FName RoomType, bool bExclude)
{
	URadudMapDoorSelectRuleFilterByConnectedRoomType* Rule = MakeMapDoorRule<URadudMapDoorSelectRuleFilterByConnectedRoomType>(WorldContextObject);
	if (Rule)
	{
		Rule->RoomType = RoomType;
		Rule->bExclude = bExclude;
	}
	return Rule;
}

// The newest room is worked out in ApplyRule, so the rule follows the map as it stands at that
// moment.
URadudMapDoorSelectRule* URadudMapDoorSelectRuleBlueprintLibrary::FilterByLastAddedRoom(UObject* WorldContextObject, bool bExclude)
{
	URadudMapDoorSelectRuleFilterByLastAddedRoom* Rule = MakeMapDoorRule<URadudMapDoorSelectRuleFilterByLastAddedRoom>(WorldContextObject);
	if (Rule)
	{
		Rule->bExclude = bExclude;
	}
	return Rule;
}

// TargetDirection is not normalised on the way in, so pass a unit vector. EpsilonAngle is in
// degrees.
URadudMapDoorSelectRule* URadudMapDoorSelectRuleBlueprintLibrary::FilterByDoorOrientation(UObject* WorldContextObject, FVector TargetDirection, float EpsilonAngle)
{
	URadudMapDoorSelectRuleFilterByDoorOrientation* Rule = MakeMapDoorRule<URadudMapDoorSelectRuleFilterByDoorOrientation>(WorldContextObject);
	if (Rule)
	{
		Rule->TargetDirection = TargetDirection;
		Rule->EpsilonAngle = EpsilonAngle;
	}
	return Rule;
}

// Only the name is stored; its location is resolved when the rule is applied, so the target room
// need not be on the map yet.
URadudMapDoorSelectRule* URadudMapDoorSelectRuleBlueprintLibrary::FilterByDoorOrientationTowardsRoom(UObject* WorldContextObject, const FString& TargetRoomName, float EpsilonAngle)
{
	URadudMapDoorSelectRuleFilterByDoorOrientationTowardsRoom* Rule = MakeMapDoorRule<URadudMapDoorSelectRuleFilterByDoorOrientationTowardsRoom>(WorldContextObject);
	if (Rule)
	{
		Rule->TargetRoomName = TargetRoomName;
		Rule->EpsilonAngle = EpsilonAngle;
	}
	return Rule;
}
