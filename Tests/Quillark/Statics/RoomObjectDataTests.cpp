/*
 * Exercises the Blueprint-facing functions that work on a room object through its handle: text
 * form, lookup, tags, events, parameters, listing and streaming. A handle names an object by
 * index, room and Guid, so it can be used with or without a live actor. Without one the map
 * instance answers and events are queued in it; once LoadActor has linked a component, the actor
 * answers. Parameter broadcasts and queued events wait for a tick, so the tests call Step before
 * they count them.
 */
#include "CorvainGameplayStatics.h"
#include "Game/LevelGen/LevelGenRoomObjectDataComponent.h"
#include "Game/LevelGen/LevelGenRoomStreamingActor.h"
#include "Game/LevelGen/Radud/RadudRoomActivationManager.h"
#include "RoomObjectDataTest.h"

namespace
{
	using UStatics = UCorvainGameplayStatics;
	using FHandle = FLevelGenMapRoomObjectDataHandle;
	// Five fields split by "|": the word HANDLE, the Id, the room index, a source field that reads
	// NONE here, and the Guid as 32 hex digits.
	const TCHAR* const EmptyHandleText = TEXT("HANDLE|-1|-1|NONE|00000000000000000000000000000000");
}

TEST_F(FRoomObjectDataTest, TheEmptyHandleWritesItsTextAndParsesBackEmpty)
{
	const FHandle Default;
	EXPECT_FALSE(UStatics::IsRoomObjectDataValid(World, Default));
	EXPECT_EQ(UStatics::RoomObjectDataToString(World, Default), EmptyHandleText);
	EXPECT_EQ(UStatics::GetRoomObjectDataActor(World, Default), nullptr);
	EXPECT_TRUE(UStatics::GetRoomObjectDataTransform(World, Default).Equals(FTransform::Identity));

	// The parser is reached through the class default object, so no instance of the library has to
	// be created.
	const FHandle Parsed = GetDefault<UCorvainGameplayStatics>()->MakeRoomObjectDataFromString(World, EmptyHandleText);
	EXPECT_EQ(Parsed.Id, -1);
	EXPECT_EQ(Parsed.RoomIndex, -1);
	EXPECT_FALSE(Parsed.SourceComp.IsValid());
	EXPECT_FALSE(Parsed.SourceGuid.IsValid());
	EXPECT_EQ(UStatics::RoomObjectDataToString(World, Parsed), EmptyHandleText);
}

// Handle texts come from content and files: anything but the exact form gives the empty handle.
TEST_F(FRoomObjectDataTest, TheTextFormParsesStrictly)
{
	const UCorvainGameplayStatics* Statics = GetDefault<UCorvainGameplayStatics>();
	struct FCase
	{
		const TCHAR* Text;
		int32 Id;
		int32 RoomIndex;
		bool bValid;
	};
	// The first three rows show what is tolerated: either letter case, and negative numbers down
	// to the smallest int32. The rest each break one rule, such as a doubled separator, a missing
	// or sixth field, a fraction, 2147483648 (one past the int32 maximum), or a Guid of 31 digits
	// or with hyphens. A bad field must reset the whole handle, so Id is -1 even where the text
	// says 4.
	const FCase Cases[] = {
		{TEXT("HANDLE|0|0|NONE|00000000000000010000000200000003"), 0, 0, true},
		{TEXT("handle|4|2|none|00000000000000000000000000000000"), 4, 2, true},
		{TEXT("HANDLE|-7|-2147483648|NONE|abcdef00000000000000000000000001"), -7, MIN_int32, true},
		{TEXT("HANDLE||4|2|NONE|00000000000000000000000000000000"), -1, -1, false},
		{TEXT("HANDLE|4||NONE|00000000000000000000000000000000"), -1, -1, false},
		{TEXT("HANDLE|4|2|NONE"), -1, -1, false},
		{TEXT("HANDLE|4|2|NONE|0|extra"), -1, -1, false},
		{TEXT("HANDEL|4|2|NONE|00000000000000000000000000000000"), -1, -1, false},
		{TEXT("HANDLE|x|y|NONE|00000000000000000000000000000000"), -1, -1, false},
		{TEXT("HANDLE|1.5|2|NONE|00000000000000000000000000000000"), -1, -1, false},
		{TEXT("HANDLE|4|2147483648|NONE|00000000000000000000000000000000"), -1, -1, false},
		{TEXT("HANDLE|4|2|NONE|zz"), -1, -1, false},
		{TEXT("HANDLE|4|2|NONE|0000000000000000000000000000000"), -1, -1, false},
		{TEXT("HANDLE|4|2|NONE|0000000000000000000000000000000g"), -1, -1, false},
		{TEXT("HANDLE|4|2|NONE|00000000-0000-0000-0000-000000000000"), -1, -1, false},
		{TEXT(""), -1, -1, false},
	};
	for (const FCase& Case : Cases)
	{
		const FHandle Parsed = Statics->MakeRoomObjectDataFromString(World, Case.Text);
		EXPECT_EQ(Parsed.Id, Case.Id) << Case.Text;
		EXPECT_EQ(Parsed.RoomIndex, Case.RoomIndex) << Case.Text;
		// Valid means well formed here, not that the object exists: Id 4 passes although the
		// fixture's map holds just instances 0 and 1.
		EXPECT_EQ(Parsed.IsValid(), Case.bValid) << Case.Text;
	}
}

TEST_F(FRoomObjectDataTest, AHandleSurvivesItsTextFormAfterTheActorReloads)
{
	ARoomObjectTestActor* First = LoadActor();
	FHandle Live = First->Data->GetDataHandle();
	// The text is taken while the first actor lives, so it describes a component that is gone by
	// the time it is parsed.
	const FString Text = UStatics::RoomObjectDataToString(World, Live);
	EXPECT_TRUE(Text.StartsWith(TEXT("HANDLE|0|0|"))) << *Text;
	// FGuid::ToString writes 32 digits without hyphens by default, the same form the parser
	// accepts.
	EXPECT_TRUE(Text.EndsWith(ObjectData->Guid.ToString())) << *Text;

	First->Destroy();
	Step();
	ARoomObjectTestActor* Second = LoadActor();
	const FHandle Parsed = GetDefault<UCorvainGameplayStatics>()->MakeRoomObjectDataFromString(World, Text);
	EXPECT_EQ(Parsed.SourceComp.Get(), Second->Data) << "the GUID and the room find the new component";
	EXPECT_EQ(UStatics::GetRoomObjectDataActor(World, Parsed), Second);
	EXPECT_TRUE(UStatics::IsRoomObjectDataActor(World, Parsed, Second));
	// Live came from the destroyed actor's component and Parsed points at the new one, so being
	// the same object must not depend on the component.
	EXPECT_TRUE(Parsed.IsSame(Live));
}

TEST_F(FRoomObjectDataTest, AnUnloadedObjectAnswersFromTheMapAndQueuesItsEvents)
{
	// Built from the map instance alone, since no actor is loaded yet. The same handle is used to
	// the end of the test and must find the actor once it appears.
	FHandle Handle = InstanceHandle();
	EXPECT_TRUE(UStatics::GetRoomObjectDataTransform(World, Handle).GetLocation().Equals(VaultSpot()));
	EXPECT_TRUE(UStatics::HasRoomObjectDataActorTag(World, Handle, TEXT("Door")));
	// "Loaded" is a tag of the spawned actor and not of the object data, so it can't be found
	// before LoadActor; the query further down finds it.
	EXPECT_FALSE(UStatics::HasRoomObjectDataActorTag(World, Handle, TEXT("Loaded")));
	UStatics::RoomObjectDataActorEvent(World, Handle, TEXT("Open"));
	EXPECT_EQ(Instance().ActorEvents, TArray<FName>({TEXT("Open")}));

	ARoomObjectTestActor* Actor = LoadActor();
	EXPECT_EQ(Actor->Opened, 0) << "a queued event waits for the tick after preparing";
	Step();
	EXPECT_EQ(Actor->Opened, 1);
	EXPECT_TRUE(Instance().ActorEvents.IsEmpty());
	Step(3);
	EXPECT_EQ(Actor->Opened, 1) << "called once";

	// Moves the actor 200 units from its map position, so the next check can tell the actor's
	// transform (Y 3300) from the stored one (Y 3100).
	Actor->SetActorLocation(FVector(0.f, 3300.f, 0.f));
	EXPECT_TRUE(UStatics::GetRoomObjectDataTransform(World, Handle).GetLocation().Equals(FVector(0.f, 3300.f, 0.f)));
	EXPECT_TRUE(UStatics::HasRoomObjectDataActorTagAny(World, Handle, {TEXT("Chest"), TEXT("Loaded")}));
	UStatics::RoomObjectDataActorEvent(World, Handle, TEXT("Open"));
	EXPECT_EQ(Actor->Opened, 2) << "an event for a present actor runs at once";
}

// Content names the functions it calls; only what a Blueprint may call, without parameters.
TEST_F(FRoomObjectDataTest, ByNameCallsReachOnlyBlueprintFunctionsWithoutParameters)
{
	ARoomObjectTestActor* Actor = LoadActor();
	FHandle Handle = InstanceHandle();
	// None of these names may open the door. The counter is checked after each one, so a call that
	// gets through is reported under its name.
	for (const TCHAR* Name : {TEXT("OpenWithForce"), TEXT("NativeOnly"), TEXT("OnDataUpdated"), TEXT("NoSuchFunction"), TEXT("NativeOnly")})
	{
		UStatics::RoomObjectDataActorEvent(World, Handle, Name);
		EXPECT_EQ(Actor->Opened, 0) << Name;
	}
	UStatics::RoomObjectDataActorEvent(World, Handle, TEXT("Open"));
	EXPECT_EQ(Actor->Opened, 1);

	Actor->Destroy();
	Step();
	// Written straight into the queue, past RoomObjectDataActorEvent, so the rule has to hold when
	// the queue is run and not just when an event is sent.
	Instance().ActorEvents = {TEXT("NativeOnly"), TEXT("Open")};
	ARoomObjectTestActor* Reloaded = LoadActor();
	Step();
	EXPECT_EQ(Reloaded->Opened, 1) << "a queued name is held to the same rule";
}

TEST_F(FRoomObjectDataTest, ParametersReadTheMapFirstAndChangeOnlyWhenTheValueDiffers)
{
	ARoomObjectTestActor* Actor = LoadActor();
	Step();
	// Discards the first update after loading; the counts below then belong to the parameter
	// writes.
	Actor->DataUpdates = 0;
	// Added to the component after it was linked, so the map instance has no "Loot" and the read
	// has to fall through to the component. Its text "yes" reads as true.
	Actor->Data->Parameters.Add(TEXT("Loot"), TEXT("yes"));
	FHandle Handle = InstanceHandle();
	FString Value;
	EXPECT_TRUE(UStatics::GetRoomObjectDataParameter(World, Handle, TEXT("State"), Value));
	EXPECT_EQ(Value, TEXT("open"));
	bool bLoot = false;
	EXPECT_TRUE(UStatics::GetRoomObjectDataBoolParameter(World, Handle, TEXT("Loot"), bLoot)) << "the live component's parameters follow";
	EXPECT_TRUE(bLoot);
	// Starts as true so that a failed read which wrote false would be noticed.
	bool bUntouched = true;
	EXPECT_FALSE(UStatics::GetRoomObjectDataBoolParameter(World, Handle, TEXT("Missing"), bUntouched));
	EXPECT_TRUE(bUntouched);

	UStatics::SetRoomObjectDataParameter(World, Handle, TEXT("State"), TEXT("Open"));
	UStatics::SetRoomObjectDataParameter(World, Handle, NAME_None, TEXT("x"));
	Step();
	EXPECT_EQ(Actor->DataUpdates, 0) << "equal ignoring case, or no name: nothing changes";
	EXPECT_EQ(Instance().Parameters[TEXT("State")], TEXT("open"));

	// The value and the broadcast have different timing: each write is stored at once, so "ajar"
	// replaces "closed" before the tick, while the update is held back and sent once.
	UStatics::SetRoomObjectDataParameter(World, Handle, TEXT("State"), TEXT("closed"));
	UStatics::SetRoomObjectDataParameter(World, Handle, TEXT("State"), TEXT("ajar"));
	UStatics::SetRoomObjectDataBoolParameter(World, Handle, TEXT("Locked"), true);
	EXPECT_EQ(Actor->DataUpdates, 0) << "broadcast on the next tick";
	EXPECT_EQ(Instance().Parameters[TEXT("State")], TEXT("ajar"));
	Step();
	EXPECT_EQ(Actor->DataUpdates, 1) << "three writes in one frame, one broadcast";
	Step();
	EXPECT_EQ(Actor->DataUpdates, 1);

	// A handle stored in a parameter comes back as the same object.
	FHandle Target = Actor->Data->GetDataHandle();
	// Parameter values are strings, so the handle makes a round trip through text here.
	UStatics::SetRoomObjectDataHandleParameter(World, Handle, TEXT("Partner"), Target);
	FHandle ReadBack;
	ASSERT_TRUE(UStatics::GetRoomObjectDataHandleParameter(World, Handle, TEXT("Partner"), ReadBack));
	EXPECT_TRUE(ReadBack.IsSame(Target));
}

TEST_F(FRoomObjectDataTest, ALoadedObjectIsListedOnceAndStreamingIsHeldPerRequester)
{
	ARoomObjectTestActor* Actor = LoadActor();
	// Starts with a stray handle: a result of exactly 2 shows that the function empties the array
	// and does not append.
	TArray<FHandle> Found = {FHandle()};
	UStatics::GetAllRoomObjectDatasOfActorClass(World, ARoomObjectTestActor::StaticClass(), Found);
	ASSERT_EQ(Found.Num(), 2) << "one a room; the map instance and the live component name one object";
	EXPECT_TRUE(UStatics::IsRoomObjectDataActor(World, Found[0], Actor));
	EXPECT_EQ(Found[1].RoomIndex, Annex);

	FHandle Handle = InstanceHandle();
	// A request reaches both the activation manager and the room's streaming actor, and the
	// release has to undo both, or the room would stay active.
	UStatics::SetRoomObjectDataStreamingActive(World, Handle, true);
	EXPECT_TRUE(GameState()->GetRoomActivationManager()->IsManualAdjacentRoom(Room));
	EXPECT_EQ(RoomStreaming(Room)->GetActiveCount(), 1);
	UStatics::SetRoomObjectDataStreamingActive(World, Handle, false);
	EXPECT_FALSE(GameState()->GetRoomActivationManager()->IsManualAdjacentRoom(Room));
	EXPECT_EQ(RoomStreaming(Room)->GetActiveCount(), 0);

	UStatics::InvalidateRoomObjectData(World, Handle);
	EXPECT_FALSE(UStatics::IsRoomObjectDataValid(World, Handle));
}
