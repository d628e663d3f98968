// Suspend and resume between a host and a co-op client: the client's own resume point goes when
// it joins, the host's transition screen reaches the client state by state, and a client whose
// connection failed completes its own screen.
#include "CorvainGameInstance.h"
#include "CorvainSaveGame.h"
#include "Game/SuspendAndResume/GameTransitionScreenComponent.h"
#include "Game/SuspendAndResume/SusResSaveGame.h"
#include "Game/SuspendAndResume/SusResValidSaveGame.h"
#include "Game/SuspendAndResume/SuspendAndResume.h"
#include "Net/NetPairTest.h"
#include "Net/UnrealNetwork.h"
#include "RoomsTestTypes.h"
#include "UI/NetworkErrorTutorialWidget.h"

namespace
{
	// Runs a host and a client in one process, each with its own game instance, saves and social
	// manager. Tests act on one peer and check the other, so a value that changes on both sides
	// must have travelled or been worked out locally.
	class FSuspendAndResumeNetTest : public FNetPairTest
	{
	protected:
		virtual void ConfigureNetPair(FNetPairOptions& Options) override
		{
			Options.GameModeClass = ARoomsTestGameMode::StaticClass();
			Options.GameStateClass = ARoomsTestScreenGameState::StaticClass();
			Options.ServerGameInstanceClass = URoomsTestGameInstance::StaticClass();
			Options.ClientGameInstanceClass = URoomsTestGameInstance::StaticClass();
		}

		virtual void SetUp() override
		{
			FNetPairTest::SetUp();
			for (UGameInstance* Peer : {ServerGameInstance, ClientGameInstance})
			{
				URoomsTestGameInstance* Instance = Cast<URoomsTestGameInstance>(Peer);
				Instance->SaveGame = NewObject<UCorvainSaveGame>(Instance);
				Instance->SusResSaveGame = NewObject<USusResSaveGame>(Instance);
				Instance->SusResValidSaveGame = NewObject<USusResValidSaveGame>(Instance);
				Instance->UseSocialManager(NewObject<URoomsTestSocialManager>(Instance));
				// Comes last in the loop, when the saves and the social manager are already on the
				// instance.
				Instance->GetSuspendAndResume()->Initialize();
			}
		}

		static URoomsTestSocialManager* Social(UGameInstance* Peer) { return Cast<URoomsTestSocialManager>(Cast<UCorvainGameInstance>(Peer)->GetSocialManager()); }
		static USusResValidSaveGame* Marker(UGameInstance* Peer) { return Cast<UCorvainGameInstance>(Peer)->SusResValidSaveGame; }
		URoomsTestTransitionScreen* ServerScreen() const { return ServerGameState<ARoomsTestScreenGameState>()->Screen(); }
		URoomsTestTransitionScreen* ClientScreen() const { return ClientGameState<ARoomsTestScreenGameState>()->Screen(); }
	};
}

TEST_F(FSuspendAndResumeNetTest, AJoiningClientClearsItsOwnPointAndTheHostKeepsHis)
{
	for (UGameInstance* Peer : {ServerGameInstance, ClientGameInstance})
	{
		// Sets the flag directly instead of saving a point, as the flag is all this test looks at.
		Marker(Peer)->bSuspendAndResumeDataValid = true;
		Social(Peer)->SetConnected(true);
		// No frame is stepped between this and the checks, so the client's marker has to be
		// cleared within these calls. Both peers go through the same calls, and only their role
		// makes the results differ.
		Social(Peer)->SetMultiplayerState(ESocialMultiplayerState::Online);
	}
	EXPECT_FALSE(Marker(ClientGameInstance)->bSuspendAndResumeDataValid) << "the host's run is not the client's to resume";
	EXPECT_TRUE(Marker(ServerGameInstance)->bSuspendAndResumeDataValid);
	const USuspendAndResume* ClientService = Cast<UCorvainGameInstance>(ClientGameInstance)->GetSuspendAndResume();
	EXPECT_TRUE(ClientService->CanResumePointBeCreated().FailureReasons.Contains(TEXT("MPClient"))) << "nor does it make points of its own";
}

TEST_F(FSuspendAndResumeNetTest, TheHostsScreenStatesReachTheClientInOrder)
{
	struct FCase
	{
		const TCHAR* Name;
		bool bStepBetween;
	};
	// A whole screen within one frame reaches a client as None to Completed: only from None is
	// that a change it can see (from Completed the record would read the same).
	const FCase Cases[] = {{TEXT("every state in one frame"), false}, {TEXT("one state a frame"), true}};
	// The order of the cases matters. The first needs screens that are still at None, while the
	// second starts from Completed and relies on its steps to show the client each state.
	for (const FCase& Case : Cases)
	{
		ServerScreen()->Events.Empty();
		ClientScreen()->Events.Empty();
		ServerScreen()->StartTransition(EGameTransitionMode::Boot, nullptr);
		ASSERT_TRUE(ServerScreen()->GetState().bMultiplayerTransition) << Case.Name;
		if (Case.bStepBetween)
		{
			Step(2);
		}
		// Ready is not a state of its own but travels in the same record. That is how the client
		// can still raise it between Begin and Finish when all the states arrive as one change.
		ServerScreen()->SetReady(true);
		if (Case.bStepBetween)
		{
			Step(2);
		}
		ServerScreen()->Finish();
		// End is the last event, so waiting for it means the client's list is whole when it is
		// compared.
		ASSERT_TRUE(StepUntil([&] { return ClientScreen()->Events.Contains(TEXT("End")); })) << Case.Name;
		const TArray<FString> Expected = {TEXT("Begin"), TEXT("Ready"), TEXT("Finish"), TEXT("End")};
		EXPECT_EQ(ServerScreen()->Events, Expected) << Case.Name;
		EXPECT_EQ(ClientScreen()->Events, Expected) << Case.Name;
	}
}

// The screen's record is all that replicates of it: after the component's own, with no
// condition; the lock count stays on the machine that took the locks.
TEST_F(FSuspendAndResumeNetTest, OnlyTheScreensRecordReplicatesAfterTheComponentsOwn)
{
	TArray<FLifetimeProperty> Props;
	ServerScreen()->GetLifetimeReplicatedProps(Props);
	TArray<FLifetimeProperty> ComponentProps;
	// The qualified name bypasses the virtual call and yields just the properties of the base
	// component. The difference between the two lists is then what the screen adds: one entry, at
	// the end.
	ServerScreen()->UActorComponent::GetLifetimeReplicatedProps(ComponentProps);
	ASSERT_EQ(Props.Num(), ComponentProps.Num() + 1);
	for (int32 Index = 0; Index < ComponentProps.Num(); ++Index)
	{
		EXPECT_EQ(Props[Index].RepIndex, ComponentProps[Index].RepIndex);
	}
	const FProperty* StateProperty = UGameTransitionScreenComponent::StaticClass()->FindPropertyByName(TEXT("State"));
	ASSERT_NE(StateProperty, nullptr);
	EXPECT_EQ(Props.Last().RepIndex, UE::Net::GetRepIndex(UGameTransitionScreenComponent::StaticClass(), StateProperty));
	EXPECT_EQ(Props.Last().Condition, COND_None);
	// With OnChanged the client is notified only when the received value differs from the one it
	// holds, so a screen that goes from Completed back to Completed between two updates passes
	// unseen.
	EXPECT_EQ(Props.Last().RepNotifyCondition, REPNOTIFY_OnChanged);

	ServerScreen()->LockTransition();
	ServerScreen()->StartTransition(EGameTransitionMode::Boot, nullptr);
	// A lock count of 0 proves something only after the host's record has arrived, so the check
	// waits for Started. The lock was taken before that.
	ASSERT_TRUE(StepUntil([&] { return ClientScreen()->GetState().State == EGameTransitionScreenState::Started; }));
	EXPECT_EQ(ClientScreen()->GetLockCount(), 0);
}

// The host starts a screen and never readies or finishes it, so the client could not get past
// Started by replication. Its own network error has to bring it to Completed.
TEST_F(FSuspendAndResumeNetTest, AClientWithANetworkErrorCompletesItsOwnScreen)
{
	ServerScreen()->StartTransition(EGameTransitionMode::Switch, nullptr);
	ASSERT_TRUE(StepUntil([&] { return ClientScreen()->GetState().State == EGameTransitionScreenState::Started; }));
	Social(ClientGameInstance)->NetworkErrorTutorial = UNetworkErrorTutorialWidget::StaticClass();
	Social(ClientGameInstance)->ShowNetworkError(ESocialNetworkError::NetConnectionToHostFailed);
	Step(2);
	EXPECT_EQ(ClientScreen()->GetState().State, EGameTransitionScreenState::Completed);
	// Ready is missing because the host never set it. The client goes through Finish and End
	// without it.
	EXPECT_EQ(ClientScreen()->Events, TArray<FString>({TEXT("Begin"), TEXT("Finish"), TEXT("End")}));
	EXPECT_FALSE(ClientScreen()->IsNetworkErrorTakeover()) << "the takeover ends with the screen";
	// The client's takeover must not travel back: the host stays at Started.
	EXPECT_EQ(ServerScreen()->GetState().State, EGameTransitionScreenState::Started) << "the host's screen is its own";
}
