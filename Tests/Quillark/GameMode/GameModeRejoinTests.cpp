// A co-op client whose connection drops and that joins again at once, before the next garbage
// collection: the host must tether the new controller like the first, every time.
#include "GameModeCoopTest.h"

#include "Components/ActorComponent.h"
#include "Game/Components/PlayerTetheringComponent.h"
#include "Game/Player/CorvainPlayerController.h"

TEST_F(FGameModeCoopTest, AClientThatLeavesAndJoinsAgainWithinASecondIsTetheredEveryTime)
{
	auto* Host = Cast<ACorvainPlayerController>(HostPC());
	ASSERT_NE(Host, nullptr);
	UNetConnection* Side = ServerSide();
	TArray<UNetDriver*> Rejoined;
	// No collection runs in between: the default interval is far longer than these ten seconds.
	for (uint32 Join = 0; Join < 10; ++Join)
	{
		Side->Close();
		EXPECT_EQ(Host->GetPlayerTetheringComponent(), nullptr) << "join " << Join;
		Step();
		const uint32 Address = FInProcessNetLink::FirstClientAddress + 1 + Join;
		UNetDriver* Next = Link->AddClient(nullptr, Address);
		ASSERT_NE(Next, nullptr);
		Rejoined.Add(Next);
		ASSERT_TRUE(StepUntil(
			[&] {
				Next->TickNet(DeltaSeconds);
				Side = Link->GetServerSideConnection(Address);
				return Side != nullptr && Side->PlayerController != nullptr;
			},
			60))
			<< "join " << Join;
		auto* Client = Cast<ACorvainPlayerController>(Side->PlayerController);
		ASSERT_NE(Client, nullptr);
		for (ACorvainPlayerController* Controller : {Host, Client})
		{
			const UPlayerTetheringComponent* Tethering = Controller->GetPlayerTetheringComponent();
			ASSERT_TRUE(IsValid(Tethering)) << "join " << Join;
			EXPECT_TRUE(Tethering->IsRegistered()) << "join " << Join;
			EXPECT_EQ(Tethering->GetOwner(), Controller);
		}
		EXPECT_EQ(Host->GetTetherPartner(), Client);
		EXPECT_EQ(Client->GetTetherPartner(), Host);
		for (int32 Frame = 0; Frame < 30; ++Frame)
		{
			Next->TickNet(DeltaSeconds);
			Step();
		}
	}
	for (UNetDriver* Driver : Rejoined)
	{
		Driver->Shutdown();
	}
}
