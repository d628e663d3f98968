// The generator's room selection: rules run, rooms added and connected, doors closed.
#include "Game/LevelGen/Radud/RadudLevelGenActor.h"

#include "Game/LevelGen/LevelGenMap.h"
#include "Game/LevelGen/LevelGenRoomInfo.h"
#include "Game/LevelGen/LevelGenRoomInfos.h"
#include "Game/LevelGen/Radud/RadudDebugInfo.h"
#include "Game/LevelGen/Radud/RadudGenerationRulesLocator.h"
#include "Game/LevelGen/Radud/RadudGenerationRulesMapDoor.h"
#include "Game/LevelGen/Radud/RadudGenerationRulesRoom.h"
#include "Game/LevelGen/Radud/RadudGenerationRulesRoomDoor.h"
#include "Game/LevelGen/Radud/RadudRoomSelection.h"
#include "Math/RotationMatrix.h"

namespace
{
	// Names the step that ended the attempt. The value is cast to int32 for
	// DebugInfo->EndAddRoomConnected, so renumbering an entry changes what the recorder receives.
	enum class EAddConnectedResult : int32
	{
		Added = 0,
		NoMapDoor = 1,
		NoRoom = 2,
		NoRoomDoor = 3,
		Overlap = 4,
	};

	// Global pre rules, the caller's, global post rules, in array order; nulls are skipped.
	template <typename RuleType, typename ContextType, typename CaptureType>
	void ApplyRadudRules(ContextType& Context, std::initializer_list<const TArray<RuleType*>*> Groups, CaptureType&& Capture)
	{
		// The rules share one Context, so each starts from what the earlier ones left in it and
		// the order decides the outcome: a global post rule has the last word over the caller's
		// rules.
		for (const TArray<RuleType*>* Group : Groups)
		{
			for (RuleType* Rule : *Group)
			{
				if (Rule)
				{
					Rule->ApplyRule(Context);
					// Runs after the rule, so the capture sees the selection as this rule left it.
					Capture(Rule);
				}
			}
		}
	}

	// A TSet's iteration order depends on its history of inserts and removals, while the Single
	// methods draw by position, so the order has to be fixed before the draw. From {7, 2, 5} the
	// list is 2, 5, 7, and a RandHelper result of 1 picks 5 however the set was filled.
	TArray<int32> SortedIndices(const TSet<int32>& Selected)
	{
		TArray<int32> Sorted = Selected.Array();
		Sorted.Sort();
		return Sorted;
	}
}

// This context gets no random stream, unlike the one for locators; the draw is left to
// ExecMapDoorSelectionRulesSingle.
TArray<int32> ARadudLevelGenActor::ExecMapDoorSelectionRules(const TArray<URadudMapDoorSelectRule*>& Rules)
{
	FRadudMapDoorSelectRuleContext Context;
	Context.RoomInfos = RoomInfos;
	Context.CurrentMap = MapInGeneration;
	ApplyRadudRules<URadudMapDoorSelectRule>(Context, {&GlobalPreMapDoorSelectRules, &Rules, &GlobalPostMapDoorSelectRules}, [&](URadudMapDoorSelectRule* Rule) {
		if (bDeepDebugCapture && DebugInfo)
		{
			DebugInfo->RecordRuleApplied(Rule, Context.SelectedMapDoors);
		}
	});
	return SortedIndices(Context.SelectedMapDoors);
}

// SelectedMapDoor is the door the room is to join, or INDEX_NONE where there is none, as in
// AddRoomExplicit and FindRooms, so room rules meet both cases.
TArray<ULevelGenRoomInfo*> ARadudLevelGenActor::ExecRoomSelectionRules(const TArray<URadudRoomSelectRule*>& Rules, int32 SelectedMapDoor)
{
	FRadudRoomSelectRuleContext Context;
	Context.RoomInfos = RoomInfos;
	Context.CurrentMap = MapInGeneration;
	Context.SelectedMapDoor = SelectedMapDoor;
	ApplyRadudRules<URadudRoomSelectRule>(Context, {&GlobalPreRoomSelectRules, &Rules, &GlobalPostRoomSelectRules}, [&](URadudRoomSelectRule* Rule) {
		if (bDeepDebugCapture && DebugInfo)
		{
			DebugInfo->RecordRuleApplied(Rule, Context.SelectedRooms.ToNames(RoomInfos));
		}
	});
	// Slots run in case-insensitive name order, the order the rooms are listed in.
	TArray<ULevelGenRoomInfo*> Rooms;
	// Without room infos the list stays empty, which the callers take as no room found.
	if (RoomInfos)
	{
		const TArray<ULevelGenRoomInfo*>& Named = RoomInfos->GetNamedRooms();
		Context.SelectedRooms.ForEach([&](int32 Slot) {
			if (Named.IsValidIndex(Slot))
			{
				Rooms.Add(Named[Slot]);
			}
		});
	}
	return Rooms;
}

// Comes last of the three selections in TryAddRoomConnected, so the context carries both earlier
// picks and a rule can weigh the room's doors against the chosen map door.
TArray<int32> ARadudLevelGenActor::ExecRoomDoorSelectionRules(const TArray<URadudRoomDoorSelectRule*>& Rules, int32 SelectedMapDoor, ULevelGenRoomInfo* SelectedRoom)
{
	FRadudRoomDoorSelectRuleContext Context;
	Context.RoomInfos = RoomInfos;
	Context.CurrentMap = MapInGeneration;
	Context.SelectedMapDoor = SelectedMapDoor;
	Context.SelectedRoom = SelectedRoom;
	ApplyRadudRules<URadudRoomDoorSelectRule>(Context, {&GlobalPreRoomDoorSelectRules, &Rules, &GlobalPostRoomDoorSelectRules}, [&](URadudRoomDoorSelectRule* Rule) {
		if (bDeepDebugCapture && DebugInfo)
		{
			DebugInfo->RecordRuleApplied(Rule, Context.SelectedRoomDoors);
		}
	});
	return SortedIndices(Context.SelectedRoomDoors);
}

TArray<int32> ARadudLevelGenActor::ExecLocatorSelectionRules(const TArray<URadudLocatorSelectRule*>& Rules, TArray<FTransform>& OutTransforms)
{
	FRadudLocatorSelectRuleContext Context;
	// Locator rules get the generator's own stream, so a draw made inside a rule shifts the draws
	// after it.
	Context.RandomStream = &Random;
	Context.RoomInfos = RoomInfos;
	Context.CurrentMap = MapInGeneration;
	ApplyRadudRules<URadudLocatorSelectRule>(Context, {&GlobalPreLocatorSelectRules, &Rules, &GlobalPostLocatorSelectRules}, [&](URadudLocatorSelectRule* Rule) {
		if (bDeepDebugCapture && DebugInfo)
		{
			DebugInfo->RecordRuleApplied(Rule, Context.SelectedMapLocators);
		}
	});
	TArray<int32> Locators = Context.SelectedMapLocators.Array();
	// Has to come before the transforms are collected, since OutTransforms[i] must belong to the
	// i-th returned index.
	URadudLocatorSelectRule::ShuffleIndices(Locators, Random);
	OutTransforms.Empty(Locators.Num());
	for (const int32 Index : Locators)
	{
		// Identity stands in for an index the map does not have and keeps both arrays the same
		// length. For indices 4 and 9 on a map with 6 locators, the output is the transform of 4,
		// then identity.
		OutTransforms.Add(MapInGeneration->Locators.IsValidIndex(Index) ? MapInGeneration->Locators[Index].Transform : FTransform::Identity);
	}
	return Locators;
}

int32 ARadudLevelGenActor::ExecMapDoorSelectionRulesSingle(const TArray<URadudMapDoorSelectRule*>& Rules)
{
	const TArray<int32> Doors = ExecMapDoorSelectionRules(Rules);
	// RandHelper(N) yields 0 to N - 1, so the position is in range; an empty list takes no draw.
	// With doors 1, 4 and 6, a result of 2 picks door 6.
	const int32 Door = Doors.Num() > 0 ? Doors[Random.RandHelper(Doors.Num())] : INDEX_NONE;
	if (bDeepDebugCapture && DebugInfo)
	{
		DebugInfo->RecordSelectedMapDoor(Door);
	}
	return Door;
}

ULevelGenRoomInfo* ARadudLevelGenActor::ExecRoomSelectionRulesSingle(const TArray<URadudRoomSelectRule*>& Rules, int32 SelectedMapDoor)
{
	const TArray<ULevelGenRoomInfo*> Rooms = ExecRoomSelectionRules(Rules, SelectedMapDoor);
	ULevelGenRoomInfo* Room = Rooms.Num() > 0 ? Rooms[Random.RandHelper(Rooms.Num())] : nullptr;
	// The name is read through the pointer, so a missing room is not recorded here, whereas the
	// two door methods pass INDEX_NONE on to the recorder.
	if (Room && bDeepDebugCapture && DebugInfo)
	{
		DebugInfo->RecordSelectedRoom(Room->RoomName);
	}
	return Room;
}

int32 ARadudLevelGenActor::ExecRoomDoorSelectionRulesSingle(const TArray<URadudRoomDoorSelectRule*>& Rules, int32 SelectedMapDoor, ULevelGenRoomInfo* SelectedRoom)
{
	const TArray<int32> Doors = ExecRoomDoorSelectionRules(Rules, SelectedMapDoor, SelectedRoom);
	const int32 Door = Doors.Num() > 0 ? Doors[Random.RandHelper(Doors.Num())] : INDEX_NONE;
	if (bDeepDebugCapture && DebugInfo)
	{
		DebugInfo->RecordSelectedRoomDoor(Door);
	}
	return Door;
}

int32 ARadudLevelGenActor::ExecLocatorSelectionRulesSingle(const TArray<URadudLocatorSelectRule*>& Rules)
{
	TArray<FTransform> Transforms;
	const TArray<int32> Locators = ExecLocatorSelectionRules(Rules, Transforms);
	// The list is already shuffled, yet the pick takes a draw of its own; returning the first
	// entry instead would shift the stream for whatever follows.
	return Locators.Num() > 0 ? Locators[Random.RandHelper(Locators.Num())] : INDEX_NONE;
}

// RoomIndex is used on Rooms directly, so both callers first test that it is not negative.
void ARadudLevelGenActor::TagAddedRoom(int32 RoomIndex, const TArray<FName>& GenerationTags, FColor DebugColor, int32& OutRoomId)
{
	FLevelGenMapRoomInstance& Room = MapInGeneration->Rooms[RoomIndex];
	for (const FName Tag : GenerationTags)
	{
		if (!Tag.IsNone())
		{
			Room.GenerationTags.Add(Tag);
		}
	}
	Room.DebugColor = DebugColor;
	// Callers outside get the index raised by RoomIdBase, not the index itself. Both callers set
	// OutRoomId to 0 beforehand, and it keeps that value when no room is tagged.
	OutRoomId = RoomIndex + URadudRule::RoomIdBase;
}

// Makes three dependent picks, a map door, a room for it and a door of that room, then asks the
// map to place the room. A failed step ends the attempt without trying another candidate. Retrying
// is up to the caller, and the draws already taken stay spent.
bool ARadudLevelGenActor::TryAddRoomConnected(const TArray<URadudMapDoorSelectRule*>& MapDoorSelectionRules, const TArray<URadudRoomSelectRule*>& RoomSelectionRules,
	const TArray<URadudRoomDoorSelectRule*>& RoomDoorSelectionRules, const TArray<FName>& GenerationTags, FColor DebugColor, int32& OutRoomId)
{
	OutRoomId = 0;
	if (!CanSelect())
	{
		return false;
	}
	// Begin runs whenever there is a recorder, and its answer only decides on the capture of
	// single rules. The matching End is therefore called even when the capture is off.
	bDeepDebugCapture = DebugInfo && DebugInfo->BeginAddRoomConnected(MapInGeneration, DebugColor);
	// Answers false in every case, so an early exit can close the record, clear the capture flag
	// and return in one statement.
	auto Fail = [this](EAddConnectedResult Result) {
		if (DebugInfo)
		{
			DebugInfo->EndAddRoomConnected((int32)Result);
		}
		bDeepDebugCapture = false;
		return false;
	};
	const int32 MapDoor = ExecMapDoorSelectionRulesSingle(MapDoorSelectionRules);
	if (MapDoor == INDEX_NONE)
	{
		return Fail(EAddConnectedResult::NoMapDoor);
	}
	ULevelGenRoomInfo* Room = ExecRoomSelectionRulesSingle(RoomSelectionRules, MapDoor);
	if (Room == nullptr)
	{
		return Fail(EAddConnectedResult::NoRoom);
	}
	const int32 RoomDoor = ExecRoomDoorSelectionRulesSingle(RoomDoorSelectionRules, MapDoor, Room);
	if (RoomDoor == INDEX_NONE)
	{
		return Fail(EAddConnectedResult::NoRoomDoor);
	}
	int32 NewIndex = INDEX_NONE;
	// The map can still refuse the chosen pair; then nothing is tagged, OutRoomId stays 0 and the
	// recorder gets Overlap.
	const bool bAdded = MapInGeneration->AddRoomIfNotOverlapping(Room, MapDoor, RoomDoor, NewIndex);
	if (bAdded && NewIndex >= 0)
	{
		TagAddedRoom(NewIndex, GenerationTags, DebugColor, OutRoomId);
	}
	if (DebugInfo)
	{
		DebugInfo->EndAddRoomConnected((int32)(bAdded ? EAddConnectedResult::Added : EAddConnectedResult::Overlap));
	}
	// Placed after the room is tagged and the record closed, so a pause here falls between
	// finished operations.
	ConsiderYieldToGameThread();
	bDeepDebugCapture = false;
	return bAdded;
}

bool ARadudLevelGenActor::AddRoomExplicit(const TArray<URadudRoomSelectRule*>& RoomSelectionRules, const FTransform& Transform, const TArray<FName>& GenerationTags, int32& OutRoomId, FLinearColor DebugColor)
{
	OutRoomId = 0;
	// Used on every exit, the refused one included, so the caller's rules go back to the pool
	// whatever the result and must not be used after the call. TryAddRoomConnected does not do
	// this; there the rules stay with the caller.
	auto Finish = [this, &RoomSelectionRules](bool bAdded) {
		for (URadudRoomSelectRule* Rule : RoomSelectionRules)
		{
			ReturnRadudRuleToPool(Rule);
		}
		bDeepDebugCapture = false;
		return bAdded;
	};
	if (!CanSelect())
	{
		return Finish(false);
	}
	// Channels scaled straight to bytes, without the sRGB curve.
	const FColor Color = DebugColor.ToFColor(false);
	bDeepDebugCapture = DebugInfo && DebugInfo->BeginAddRoomExplicit(MapInGeneration, Color);
	ULevelGenRoomInfo* Room = ExecRoomSelectionRulesSingle(RoomSelectionRules, INDEX_NONE);
	if (Room == nullptr)
	{
		if (DebugInfo)
		{
			DebugInfo->EndAddRoomExplicit(false);
		}
		return Finish(false);
	}
	// Placement takes rotation and translation only; a scaled room would no longer meet its doors.
	const FMatrix Matrix = FTransform(Transform.GetRotation(), Transform.GetTranslation()).ToMatrixNoScale();
	const int32 NewIndex = MapInGeneration->AddRoomImpl(Room, Matrix, INDEX_NONE);
	if (NewIndex >= 0)
	{
		TagAddedRoom(NewIndex, GenerationTags, Color, OutRoomId);
	}
	if (DebugInfo)
	{
		DebugInfo->EndAddRoomExplicit(true);
	}
	return Finish(true);
}

TArray<FString> ARadudLevelGenActor::FindRooms(const TArray<URadudRoomSelectRule*>& RoomSelectionRules)
{
	TArray<FString> Names;
	if (!CanSelect())
	{
		return Names;
	}
	bDeepDebugCapture = DebugInfo && DebugInfo->BeginFindRooms(MapInGeneration);
	// Returns every room that passes, in list order, and takes no draw of its own.
	for (const ULevelGenRoomInfo* Room : ExecRoomSelectionRules(RoomSelectionRules, INDEX_NONE))
	{
		Names.Add(Room->RoomName);
	}
	if (DebugInfo)
	{
		DebugInfo->EndOperation();
	}
	bDeepDebugCapture = false;
	return Names;
}

void ARadudLevelGenActor::CloseDoors(const TArray<URadudMapDoorSelectRule*>& MapDoorSelectionRules, int32& AmountClosed)
{
	AmountClosed = 0;
	if (!CanSelect())
	{
		return;
	}
	bDeepDebugCapture = DebugInfo && DebugInfo->BeginCloseDoors(MapInGeneration);
	// Ends only on an empty selection, so the rules must run out of candidates. With three
	// matching doors there are four passes, three draws and an AmountClosed of 3.
	for (;;)
	{
		// A fresh selection each pass: a closed door is no candidate any more.
		const int32 Door = ExecMapDoorSelectionRulesSingle(MapDoorSelectionRules);
		if (Door == INDEX_NONE)
		{
			break;
		}
		MapInGeneration->CloseDoor(Door);
		// Cleared after the first closed door, so single rules are captured for the first pass
		// only.
		bDeepDebugCapture = false;
		++AmountClosed;
	}
	if (DebugInfo)
	{
		DebugInfo->EndOperation();
	}
	bDeepDebugCapture = false;
}

void ARadudLevelGenActor::FindMapLocators(const TArray<URadudLocatorSelectRule*>& LocatorSelectionRules, int32& OutNumberFound, TArray<FTransform>& OutSelectedTransforms)
{
	OutNumberFound = 0;
	OutSelectedTransforms.Empty();
	if (!CanSelect())
	{
		return;
	}
	bDeepDebugCapture = DebugInfo && DebugInfo->BeginFindMapLocators(MapInGeneration);
	// The map's locators are only read here, but the selection shuffles with the stream, so adding
	// or dropping this call can change later draws.
	OutNumberFound = ExecLocatorSelectionRules(LocatorSelectionRules, OutSelectedTransforms).Num();
	if (DebugInfo)
	{
		DebugInfo->EndOperation();
	}
	bDeepDebugCapture = false;
}

void ARadudLevelGenActor::AssignLocators(const TArray<int32>& Locators, TFunctionRef<TSoftClassPtr<AActor>()> NextClass, ESpawnActorCollisionHandlingMethod CollisionHandlingMethod,
	ELevelGenLocatorSpawnBehavior SpawnBehavior)
{
	// NextClass is called once per locator in list order, which settles which draw belongs to
	// which locator. The indices must exist in the map's Locators, as they are used directly.
	for (const int32 Index : Locators)
	{
		FLevelGenMapLocatorInstance& Locator = MapInGeneration->Locators[Index];
		Locator.SelectedActorClass = NextClass();
		Locator.CollisionHandlingMethod = CollisionHandlingMethod;
		Locator.SpawnBehavior = SpawnBehavior;
	}
}

void ARadudLevelGenActor::AssignMapLocatorActors(const TArray<URadudLocatorSelectRule*>& LocatorSelectionRules, TSoftClassPtr<AActor> ActorClass,
	ESpawnActorCollisionHandlingMethod CollisionHandlingMethod, ELevelGenLocatorSpawnBehavior SpawnBehavior, FName DebugName, int32& OutNumberChanged,
	TArray<FTransform>& OutSelectedTransforms)
{
	OutNumberChanged = 0;
	OutSelectedTransforms.Empty();
	if (!CanSelect())
	{
		return;
	}
	bDeepDebugCapture = DebugInfo && DebugInfo->BeginAssignMapLocators(MapInGeneration, DebugName, CollisionHandlingMethod);
	const TArray<int32> Locators = ExecLocatorSelectionRules(LocatorSelectionRules, OutSelectedTransforms);
	AssignLocators(Locators, [&ActorClass]() { return ActorClass; }, CollisionHandlingMethod, SpawnBehavior);
	if (DebugInfo)
	{
		DebugInfo->EndOperation();
	}
	OutNumberChanged = Locators.Num();
	bDeepDebugCapture = false;
}

void ARadudLevelGenActor::AssignMapLocatorManyActors(const TArray<URadudLocatorSelectRule*>& LocatorSelectionRules, const TArray<TSoftClassPtr<AActor>>& ActorClasses,
	ESpawnActorCollisionHandlingMethod CollisionHandlingMethod, ELevelGenLocatorSpawnBehavior SpawnBehavior, FName DebugName, int32& OutNumberChanged,
	TArray<FTransform>& OutSelectedTransforms)
{
	OutNumberChanged = 0;
	OutSelectedTransforms.Empty();
	// An empty class list is refused before the selection: the callback below needs at least one
	// class to index, and leaving this early also keeps the stream where it was.
	if (ActorClasses.Num() == 0 || !CanSelect())
	{
		return;
	}
	bDeepDebugCapture = DebugInfo && DebugInfo->BeginAssignMapLocators(MapInGeneration, DebugName, CollisionHandlingMethod);
	const TArray<int32> Locators = ExecLocatorSelectionRules(LocatorSelectionRules, OutSelectedTransforms);
	// One draw per locator, with repeats allowed: for three locators and two classes, results of
	// 1, 0, 1 assign the second, first and second class.
	AssignLocators(Locators, [this, &ActorClasses]() { return ActorClasses[Random.RandHelper(ActorClasses.Num())]; }, CollisionHandlingMethod, SpawnBehavior);
	if (DebugInfo)
	{
		DebugInfo->EndOperation();
	}
	OutNumberChanged = Locators.Num();
	bDeepDebugCapture = false;
}

void ARadudLevelGenActor::RemoveMapLocators(const TArray<URadudLocatorSelectRule*>& LocatorSelectionRules, FName DebugName, int32& OutNumberChanged, TArray<FTransform>& OutSelectedTransforms)
{
	OutNumberChanged = 0;
	OutSelectedTransforms.Empty();
	if (!CanSelect())
	{
		return;
	}
	bDeepDebugCapture = DebugInfo && DebugInfo->BeginRemoveMapLocators(MapInGeneration, DebugName);
	// The transforms are copied out before the removal, so they still describe the locators that
	// are gone afterwards.
	const TArray<int32> Locators = ExecLocatorSelectionRules(LocatorSelectionRules, OutSelectedTransforms);
	// The whole list goes over in one call because its indices refer to the array as it was before
	// any removal.
	MapInGeneration->RemoveLocators(Locators);
	if (DebugInfo)
	{
		DebugInfo->EndOperation();
	}
	OutNumberChanged = Locators.Num();
	bDeepDebugCapture = false;
}
