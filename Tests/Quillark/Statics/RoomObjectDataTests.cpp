#include "CorvainGameplayStatics.h"
#include "Game/LevelGen/LevelGenMap.h"
#include "Game/LevelGen/LevelGenMapRoomObjectDataHandle.h"
#include "Game/LevelGen/LevelGenRoomObjectData.h"
#include "Game/LevelGen/LevelGenRoomObjectDataComponent.h"
#include "Game/LevelGen/LevelGenRoomStreamingActor.h"
#include "Game/LevelGen/Radud/RadudRoomActivationManager.h"
#include "CorvainGameState.h"
#include "StaticsTestTypes.h"
#include "StaticsWorldTest.h"
#include "UObject/SoftObjectPath.h"

namespace
{
	using UStatics = UCorvainGameplayStatics;
	using FHandle = FLevelGenMapRoomObjectDataHandle;

	// One room with one door object: instance 0 of the map, GUID fixed, parameter "State".
	class FRoomObjectDataTest : public FStaticsWorldTest
	{
	protected:
		virtual void SetUp() override
		{
			FStaticsWorldTest::SetUp();
			Room = AddRoom(TEXT("Vault"), FVector(0.f, 3000.f, 0.f), FVector(1000.f));
			ObjectData = NewObject<ULevelGenRoomObjectData>(World);
			ObjectData->Guid = FGuid(1, 2, 3, 4);
			ObjectData->ActorTags = {TEXT("Door")};
			FLevelGenMapRoomObjectDataInstance& Instance = Map->ObjectDatas.AddDefaulted_GetRef();
			Instance.ObjectData = ObjectData;
			Instance.RoomIndex = Room;
			Instance.Transform = FTransform(FVector(0.f, 3100.f, 0.f));
			Instance.Parameters.Add(TEXT("State"), TEXT("open"));
			Instance.Parameters.Add(TEXT("ActorClass"), FSoftObjectPath(ARoomObjectTestActor::StaticClass()).ToString());
		}

		FLevelGenMapRoomObjectDataInstance& Instance() const { return Map->ObjectDatas[0]; }

		// The level runtime loading the object: a new actor whose component mirrors the instance.
		ARoomObjectTestActor* LoadActor()
		{
			ARoomObjectTestActor* Actor = World->SpawnActor<ARoomObjectTestActor>(FVector(0.f, 3100.f, 0.f), FRotator::ZeroRotator);
			Actor->Data->DataId = 0;
			Actor->Data->RoomIndex = Room;
			Actor->Data->Guid = ObjectData->Guid;
			Actor->Data->OnDataChanged.AddDynamic(Actor, &ARoomObjectTestActor::OnDataChanged);
			Actor->Tags = {TEXT("Door"), TEXT("Loaded")};
			Instance().Comp = Actor->Data;
			return Actor;
		}

		void UnloadActor(ARoomObjectTestActor* Actor)
		{
			Actor->Destroy();
			Instance().Comp.Reset();
		}

		FHandle InstanceHandle() const
		{
			FHandle Handle;
			Handle.Id = 0;
			Handle.RoomIndex = Room;
			Handle.SourceGuid = ObjectData->Guid;
			return Handle;
		}

		int32 Room = -1;
		ULevelGenRoomObjectData* ObjectData = nullptr;
	};
}

TEST_F(FRoomObjectDataTest, ADefaultHandleIsInvalidAndWritesItsEmptyTextForm)
{
	const FHandle Default;
	EXPECT_FALSE(UStatics::IsRoomObjectDataValid(World, Default));
	EXPECT_EQ(UStatics::RoomObjectDataToString(World, Default), TEXT("HANDLE|-1|-1|NONE|00000000000000000000000000000000"));
	EXPECT_EQ(UStatics::GetRoomObjectDataActor(World, Default), nullptr);
	EXPECT_TRUE(UStatics::GetRoomObjectDataTransform(World, Default).Equals(FTransform::Identity));
}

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
	const FCase Cases[] = {
		{TEXT("HANDLE|0|0|NONE|00000000000000010000000200000003"), 0, 0, true},
		{TEXT("handle|4|2|none|00000000000000000000000000000000"), 4, 2, true},
		{TEXT("HANDLE||4|2|NONE|00000000000000000000000000000000"), 4, 2, true},
		{TEXT("HANDLE|4|2|NONE"), -1, -1, false},
		{TEXT("HANDLE|4|2|NONE|0|extra"), -1, -1, false},
		{TEXT("HANDEL|4|2|NONE|00000000000000000000000000000000"), -1, -1, false},
		{TEXT("HANDLE|x|y|NONE|zz"), 0, 0, true},
		{TEXT(""), -1, -1, false},
	};
	for (const FCase& Case : Cases)
	{
		const FHandle Parsed = Statics->MakeRoomObjectDataFromString(World, Case.Text);
		EXPECT_EQ(Parsed.Id, Case.Id) << Case.Text;
		EXPECT_EQ(Parsed.RoomIndex, Case.RoomIndex) << Case.Text;
		EXPECT_EQ(Parsed.IsValid(), Case.bValid) << Case.Text;
	}
}

TEST_F(FRoomObjectDataTest, AHandleSurvivesItsTextFormAfterTheActorReloads)
{
	ARoomObjectTestActor* First = LoadActor();
	FHandle Live = First->Data->GetDataHandle();
	const FString Text = UStatics::RoomObjectDataToString(World, Live);
	EXPECT_TRUE(Text.StartsWith(TEXT("HANDLE|0|0|"))) << *Text;
	EXPECT_TRUE(Text.EndsWith(ObjectData->Guid.ToString())) << *Text;

	UnloadActor(First);
	Step();
	ARoomObjectTestActor* Second = LoadActor();
	const FHandle Parsed = GetDefault<UCorvainGameplayStatics>()->MakeRoomObjectDataFromString(World, Text);
	EXPECT_EQ(Parsed.SourceComp.Get(), Second->Data) << "the GUID and the room find the new component";
	EXPECT_EQ(UStatics::GetRoomObjectDataActor(World, Parsed), Second);
	EXPECT_TRUE(UStatics::IsRoomObjectDataActor(World, Parsed, Second));
	EXPECT_TRUE(Parsed.IsSame(Live));
}

TEST_F(FRoomObjectDataTest, AnUnloadedObjectAnswersFromTheMapAndQueuesItsEvents)
{
	FHandle Handle = InstanceHandle();
	EXPECT_TRUE(UStatics::GetRoomObjectDataTransform(World, Handle).GetLocation().Equals(FVector(0.f, 3100.f, 0.f)));
	EXPECT_TRUE(UStatics::HasRoomObjectDataActorTag(World, Handle, TEXT("Door")));
	EXPECT_FALSE(UStatics::HasRoomObjectDataActorTag(World, Handle, TEXT("Loaded")));
	UStatics::RoomObjectDataActorEvent(World, Handle, TEXT("Open"));
	EXPECT_EQ(Instance().ActorEvents, TArray<FName>({TEXT("Open")}));

	ARoomObjectTestActor* Actor = LoadActor();
	Actor->SetActorLocation(FVector(0.f, 3300.f, 0.f));
	EXPECT_TRUE(UStatics::GetRoomObjectDataTransform(World, Handle).GetLocation().Equals(FVector(0.f, 3300.f, 0.f)));
	EXPECT_TRUE(UStatics::HasRoomObjectDataActorTagAny(World, Handle, {TEXT("Chest"), TEXT("Loaded")}));
	UStatics::RoomObjectDataActorEvent(World, Handle, TEXT("Open"));
	UStatics::RoomObjectDataActorEvent(World, Handle, TEXT("OnDataChanged")) ;
	EXPECT_EQ(Actor->Opened, 1) << "called on the loaded actor; an event with parameters is dropped";
	EXPECT_EQ(Actor->DataChanges, 0);
}

TEST_F(FRoomObjectDataTest, ParametersReadTheMapFirstAndChangeOnlyWhenTheValueDiffers)
{
	ARoomObjectTestActor* Actor = LoadActor();
	Actor->Data->Parameters.Add(TEXT("Loot"), TEXT("yes"));
	FHandle Handle = InstanceHandle();
	FString Value;
	EXPECT_TRUE(UStatics::GetRoomObjectDataParameter(World, Handle, TEXT("State"), Value));
	EXPECT_EQ(Value, TEXT("open"));
	bool bLoot = false;
	EXPECT_TRUE(UStatics::GetRoomObjectDataBoolParameter(World, Handle, TEXT("Loot"), bLoot)) << "the live component's parameters follow";
	EXPECT_TRUE(bLoot);
	bool bUntouched = true;
	EXPECT_FALSE(UStatics::GetRoomObjectDataBoolParameter(World, Handle, TEXT("Missing"), bUntouched));
	EXPECT_TRUE(bUntouched);

	UStatics::SetRoomObjectDataParameter(World, Handle, TEXT("State"), TEXT("Open"));
	EXPECT_EQ(Actor->DataChanges, 0) << "equal ignoring case: nothing changes";
	EXPECT_EQ(Instance().Parameters[TEXT("State")], TEXT("open"));
	UStatics::SetRoomObjectDataParameter(World, Handle, TEXT("State"), TEXT("closed"));
	EXPECT_EQ(Actor->DataChanges, 1);
	EXPECT_EQ(Instance().Parameters[TEXT("State")], TEXT("closed"));
	UStatics::SetRoomObjectDataParameter(World, Handle, NAME_None, TEXT("x"));
	EXPECT_EQ(Actor->DataChanges, 1);

	// A handle stored in a parameter comes back as the same object.
	FHandle Target = Actor->Data->GetDataHandle();
	UStatics::SetRoomObjectDataHandleParameter(World, Handle, TEXT("Partner"), Target);
	FHandle ReadBack;
	ASSERT_TRUE(UStatics::GetRoomObjectDataHandleParameter(World, Handle, TEXT("Partner"), ReadBack));
	EXPECT_TRUE(ReadBack.IsSame(Target));
}

TEST_F(FRoomObjectDataTest, ALoadedObjectIsListedOnceAndStreamingIsHeldPerRequester)
{
	ARoomObjectTestActor* Actor = LoadActor();
	TArray<FHandle> Found = {FHandle()};
	UStatics::GetAllRoomObjectDatasOfActorClass(World, ARoomObjectTestActor::StaticClass(), Found);
	ASSERT_EQ(Found.Num(), 1) << "the map instance and the live component name one object";
	EXPECT_TRUE(UStatics::IsRoomObjectDataActor(World, Found[0], Actor));

	FHandle Handle = InstanceHandle();
	UStatics::SetRoomObjectDataStreamingActive(World, Handle, true);
	EXPECT_TRUE(GameState()->GetRoomActivationManager()->IsManualAdjacentRoom(Room));
	EXPECT_EQ(RoomStreaming(Room)->GetActiveCount(), 1);
	UStatics::SetRoomObjectDataStreamingActive(World, Handle, false);
	EXPECT_FALSE(GameState()->GetRoomActivationManager()->IsManualAdjacentRoom(Room));
	EXPECT_EQ(RoomStreaming(Room)->GetActiveCount(), 0);

	UStatics::InvalidateRoomObjectData(World, Handle);
	EXPECT_FALSE(UStatics::IsRoomObjectDataValid(World, Handle));
}
