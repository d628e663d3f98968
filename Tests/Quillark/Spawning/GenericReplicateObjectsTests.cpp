// Generic object replication between a listen server and its client.
#include "Game/Components/GenericReplicateObjectsComponent.h"
#include "Net/NetPairTest.h"
#include "RoomSideTestTypes.h"

namespace
{
	class FGenericReplicateObjectsTest : public FNetPairTest
	{
	};
}

TEST_F(FGenericReplicateObjectsTest, ListedObjectsFollowEveryChangeWhileTheInitialOnlyListItselfArrivesOnce)
{
	ARoomSideNetTestActor* OnServer = ServerWorld->SpawnActor<ARoomSideNetTestActor>();
	// Made with the actor as outer, so the objects belong to the actor whose component lists them.
	URoomSideNetTestObject* Initial = NewObject<URoomSideNetTestObject>(OnServer, TEXT("Initial"));
	URoomSideNetTestObject* Always = NewObject<URoomSideNetTestObject>(OnServer, TEXT("Always"));
	Initial->Value = 1;
	Always->Value = 2;
	OnServer->Objects->InitialOnlyReplicatedList.Add(Initial);
	OnServer->Objects->InitialOnlyReplicatedList.Add(nullptr);
	OnServer->Objects->AlwaysReplicatedList.Add(Always);

	ARoomSideNetTestActor* OnClient = ReplicateToClient<ARoomSideNetTestActor>(OnServer);
	ASSERT_NE(OnClient, nullptr);
	// A reference to the client's own array and not a copy, so the last check of the test sees
	// whatever has arrived by then.
	const TArray<UObject*>& InitialList = OnClient->Objects->InitialOnlyReplicatedList;
	ASSERT_EQ(InitialList.Num(), 2);
	const URoomSideNetTestObject* InitialCopy = Cast<URoomSideNetTestObject>(InitialList[0]);
	ASSERT_NE(InitialCopy, nullptr);
	EXPECT_EQ(InitialCopy->Value, 1);
	EXPECT_EQ(InitialList[1], nullptr) << "a null entry is skipped on the server and stays null";
	ASSERT_EQ(OnClient->Objects->AlwaysReplicatedList.Num(), 1);

	Initial->Value = 10;
	Always->Value = 20;
	URoomSideNetTestObject* Late = NewObject<URoomSideNetTestObject>(OnServer, TEXT("Late"));
	// Late joins both lists. The server's initial-only list now has three entries while the
	// client's must stay at two, so only the always list can bring Late across.
	OnServer->Objects->InitialOnlyReplicatedList.Add(Late);
	OnServer->Objects->AlwaysReplicatedList.Add(Late);
	Late->Value = 30;
	// Waits for both kinds of change: the grown list, and the new value of an object whose own
	// list is no longer sent. Late got its value before the first step, so it is not waited for
	// separately.
	ASSERT_TRUE(StepUntil([&] { return OnClient->Objects->AlwaysReplicatedList.Num() == 2 && InitialCopy->Value == 10; }));
	EXPECT_EQ(Cast<URoomSideNetTestObject>(OnClient->Objects->AlwaysReplicatedList[0])->Value, 20);
	const URoomSideNetTestObject* LateCopy = Cast<URoomSideNetTestObject>(OnClient->Objects->AlwaysReplicatedList[1]);
	ASSERT_NE(LateCopy, nullptr);
	EXPECT_EQ(LateCopy->Value, 30);
	EXPECT_EQ(InitialList.Num(), 2) << "the initial-only list is not sent again";
}
