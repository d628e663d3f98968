// The HUD's communication queue: one notification and one tutorial at a time, one move a tick,
// nothing over a blocking screen or outside play, tutorials loaded behind a placeholder, and the
// shorter display while notices wait.
#include "ControllerWorldTest.h"

#include "CorvainGameState.h"
#include "Engine/AssetManager.h"
#include "Engine/StreamableManager.h"
#include "Engine/World.h"
#include "Game/Player/PlayerHUDInfo.h"
#include "Game/Social/CorvainSocialManager.h"
#include "HAL/IConsoleManager.h"
#include "UI/CorvainHUD.h"
#include "UI/CorvainTutorialPanel.h"
#include "UI/GameHUDWidget.h"
#include "UI/NotificationWidget.h"
#include "ZRNScreenManager.h"

#include <gtest/gtest.h>

namespace
{
	// Gives the controller a HUD with test classes for the tutorial panel and both notice sizes,
	// and puts the game in play. Tests queue entries through the HUD's static functions, advance
	// the world tick by tick, and read the queue and the two active slots. Two recorders note
	// which communications finished and which latent calls went on.
	class FCommunicationQueueTest : public FControllerWorldTest
	{
	protected:
		virtual void SetUp() override
		{
			StartWorld(true);
			Controller->ClientSetHUD(ACorvainHUD::StaticClass());
			HUD = Controller->GetHUD<ACorvainHUD>();
			ASSERT_NE(HUD, nullptr);
			// NewObject skips the initialisation that CreateWidget runs, leaving a bare widget
			// that is enough for the queue.
			HUD->HUDWidget = NewObject<UGameHUDWidget>(HUD);
			HUD->TutorialScreenClass = UTestQueueTutorialPanel::StaticClass();
			HUD->MessageNotificationClass = UTestNoticeA::StaticClass();
			HUD->LargeMessageNotificationClass = UTestNoticeB::StaticClass();
			// Entries leave the queue only in this state, so without it no test would see anything
			// shown.
			ACorvainGameState::Get(World)->SetCurrentGameState(EGameState::Game);
			Screens = UZRNScreenManager::TryGetInstance(World);
			Recorder = NewObject<UCommunicationDoneRecorder>();
			// The fixture's raw pointers do not keep objects alive, and one test collects garbage,
			// so both recorders are rooted until TearDown.
			Recorder->AddToRoot();
			Controller->GetHUDInfo()->OnCommunicationDone.AddUniqueDynamic(Recorder, &UCommunicationDoneRecorder::OnCommunicationDone);
			Links = NewObject<ULatentLinkRecorder>();
			Links->AddToRoot();
		}

		virtual void TearDown() override
		{
			Recorder->RemoveFromRoot();
			Links->RemoveFromRoot();
			FControllerWorldTest::TearDown();
		}

		void Tick() { World->Tick(LEVELTICK_All, 1.f / 60.f); }
		// The streamed classes arrive, then a frame runs the latent actions.
		void LoadAndTick()
		{
			// The engine loop advances this counter, not World->Tick, so it is moved by hand for
			// code that works once per frame.
			++GFrameCounter;
			// Comes before the tick, so a class that arrives here can be used by the latent action
			// in the same call.
			UAssetManager::GetStreamableManager().ProcessPendingRequests();
			Tick();
		}
		// Returns the widget even when the HUD does not queue it, so a non-null result does not
		// prove that it waits.
		UNotificationWidget* Notice(TSubclassOf<UNotificationWidget> Class = UTestNoticeA::StaticClass()) const
		{
			return ACorvainHUD::HUDShowNotificationByClass(World, Class);
		}
		UCorvainTutorialWidget* Tutorial(TSubclassOf<UCorvainTutorialWidget> Class = UTestTutorialWidget::StaticClass()) const
		{
			UCorvainTutorialWidget* Widget = nullptr;
			ACorvainHUD::HUDShowTutorial(World, Class, Widget);
			return Widget;
		}
		// The number serves as both linkage and UUID, so calls pending together need different
		// ones. It turns up in Links->Links when the caller goes on.
		void ShowAsync(int32 Linkage, TSoftClassPtr<UCorvainTutorialWidget> Class = TSoftClassPtr<UCorvainTutorialWidget>(UTestTutorialWidget::StaticClass()))
		{
			ACorvainHUD::HUDShowTutorialAsync(World, Class, FLatentActionInfo(Linkage, Linkage, TEXT("OnLink"), Links));
		}
		// Null when no valid panel is active, so comparing with a widget also checks that a panel
		// is up.
		UCorvainTutorialWidget* ShownTutorial() const { return IsValid(HUD->ActiveTutorial) ? HUD->ActiveTutorial->GetTutorialWidget() : nullptr; }
		float Modifier() const { return ACorvainHUD::HUDGetNotificationDurationModifier(World); }

		ACorvainHUD* HUD = nullptr;
		UZRNScreenManager* Screens = nullptr;
		UCommunicationDoneRecorder* Recorder = nullptr;
		ULatentLinkRecorder* Links = nullptr;
	};
}

TEST_F(FCommunicationQueueTest, ANotificationAndATutorialShowTogetherTwoNotificationsNeverOneMoveATick)
{
	UNotificationWidget* First = Notice();
	UNotificationWidget* Second = Notice();
	UCorvainTutorialWidget* Shown = Tutorial();
	ASSERT_NE(Shown, nullptr);
	EXPECT_TRUE(ACorvainHUD::HUDIsTutorialQueued(World));

	// The queue is {First, Second, tutorial}. Tick one shows First, tick two passes over Second
	// because the notification slot is taken and shows the tutorial, and tick three finds nothing
	// it may move.
	Tick();
	EXPECT_EQ(HUD->ActiveCommunication, First);
	EXPECT_EQ(HUD->ActiveTutorial, nullptr) << "one entry a tick";
	Tick();
	EXPECT_EQ(ShownTutorial(), Shown) << "the tutorial passes the waiting notification";
	EXPECT_EQ(Screens->GetTopmostScreen().Get(), HUD->ActiveTutorial);
	EXPECT_TRUE(HUD->bTutorialActivatedInRoom);
	EXPECT_FALSE(ACorvainHUD::HUDIsTutorialQueued(World));
	Tick();
	EXPECT_EQ(HUD->ActiveCommunication, First) << "never two notifications";
	EXPECT_EQ(HUD->CommunicationQueue.Num(), 1);

	First->NotificationComplete();
	// The repeat must not report a second time or disturb the slot, which is already free. Second
	// moves up on the next tick, not inside this call.
	First->NotificationComplete();
	EXPECT_EQ(HUD->ActiveCommunication, nullptr);
	EXPECT_EQ(Recorder->Done, TArray<UObject*>({First})) << "completes once";
	Tick();
	EXPECT_EQ(HUD->ActiveCommunication, Second);

	// Kept here because the cancel clears ActiveTutorial, while the checks below still need the
	// panel. The panel, not the tutorial widget inside it, is what gets reported.
	UCorvainTutorialPanel* Panel = HUD->ActiveTutorial;
	ACorvainHUD::CancelAllTutorials(World);
	EXPECT_EQ(HUD->ActiveTutorial, nullptr);
	EXPECT_EQ(Recorder->Done, TArray<UObject*>({First, Panel}));
	EXPECT_FALSE(Screens->HasScreen(Panel));
	EXPECT_EQ(HUD->ActiveCommunication, Second) << "notices stay";
}

TEST_F(FCommunicationQueueTest, NothingLeavesTheQueueOverABlockingScreenOrOutsidePlay)
{
	// A condition that holds the queue, paired with the step that lifts it.
	struct FCase
	{
		const TCHAR* Name;
		TFunction<void()> Block;
		TFunction<void()> Release;
	};
	const FCase Cases[] = {
		{TEXT("the pause menu"), [this] { Screens->PushScreenByClass(UTestPausingMenu::StaticClass(), Controller); }, [this] { Screens->PopAllScreens(true); }},
		{TEXT("the focus-lost screen"), [this] { Screens->PushScreenByClass(UTestFocusLostWidget::StaticClass(), Controller); }, [this] { Screens->PopAllScreens(true); }},
		{TEXT("a game not in play"), [this] { ACorvainGameState::Get(World)->SetCurrentGameState(EGameState::Lobby); },
			[this] { ACorvainGameState::Get(World)->SetCurrentGameState(EGameState::Game); }},
	};
	for (const FCase& Case : Cases)
	{
		Case.Block();
		UNotificationWidget* Waiting = Notice();
		Tutorial();
		// Two ticks would be enough to show both the notice and the tutorial if nothing blocked
		// them.
		Tick();
		Tick();
		EXPECT_EQ(HUD->ActiveCommunication, nullptr) << Case.Name;
		EXPECT_EQ(HUD->ActiveTutorial, nullptr) << Case.Name;
		Case.Release();
		Tick();
		EXPECT_EQ(HUD->ActiveCommunication, Waiting) << Case.Name << ": the first eligible entry on the next tick";
		// The tutorial is still waiting here, so the queue and slots are emptied before the next
		// case.
		HUD->Reset();
		Screens->PopAllScreens(true);
	}
}

TEST_F(FCommunicationQueueTest, ALoadingTutorialKeepsItsPlaceANotificationBehindItShowsFirst)
{
	ShowAsync(3);
	UNotificationWidget* Behind = Notice();
	ASSERT_EQ(HUD->CommunicationQueue.Num(), 2);
	EXPECT_TRUE(HUD->CommunicationQueue[0].bLoadingTutorial);
	// An async request sets this flag at once, while the class is still loading and nothing is on
	// screen.
	EXPECT_TRUE(HUD->bTutorialActivatedInRoom);

	// A plain tick does not process the streaming requests, so the placeholder stays at index 0
	// and the notice behind it goes first.
	Tick();
	EXPECT_EQ(HUD->ActiveCommunication, Behind);
	EXPECT_TRUE(HUD->CommunicationQueue[0].bLoadingTutorial) << "the placeholder waits for its class";
	EXPECT_TRUE(Links->Links.IsEmpty());

	LoadAndTick();
	ASSERT_EQ(HUD->CommunicationQueue.Num(), 1);
	// The widget takes over the placeholder's entry. It is still queued after this tick and needs
	// another one to be shown.
	UCorvainTutorialWidget* Loaded = HUD->CommunicationQueue[0].Tutorial;
	ASSERT_NE(Loaded, nullptr);
	EXPECT_EQ(Loaded->GetClass(), UTestTutorialWidget::StaticClass());
	// -1 marks an entry with no load outstanding.
	EXPECT_EQ(HUD->CommunicationQueue[0].LoadingId, -1);
	EXPECT_EQ(Links->Links, TArray<int32>({3})) << "the caller goes on once the widget is made";
	Tick();
	EXPECT_EQ(ShownTutorial(), Loaded);

	// A second tutorial of the class waits for the first before it is made.
	ShowAsync(4);
	LoadAndTick();
	// A second round rules out that the entry was merely waiting for its class to load.
	LoadAndTick();
	ASSERT_EQ(HUD->CommunicationQueue.Num(), 1);
	EXPECT_TRUE(HUD->CommunicationQueue[0].bLoadingTutorial) << "busy: the class is showing";
	HUD->EndTutorial();
	LoadAndTick();
	EXPECT_NE(HUD->CommunicationQueue[0].Tutorial, nullptr);
	EXPECT_EQ(Links->Links, TArray<int32>({3, 4}));
}

TEST_F(FCommunicationQueueTest, ACancelWhileLoadingOrAGoneHUDMakesNothingAndTheCallerGoesOnOnce)
{
	ShowAsync(5);
	// Cancelling removes the entry, not the latent call: link 5 must still run so that the caller
	// is not left hanging. The second LoadAndTick would expose a repeat.
	ACorvainHUD::CancelAllTutorials(World);
	EXPECT_TRUE(HUD->CommunicationQueue.IsEmpty()) << "the placeholder goes";
	LoadAndTick();
	LoadAndTick();
	EXPECT_EQ(Links->Links, TArray<int32>({5}));
	EXPECT_TRUE(HUD->CommunicationQueue.IsEmpty()) << "nothing made for a cancelled place";

	ShowAsync(6);
	// This path has no class behind it, so the load ends empty: the entry is dropped and link 7
	// runs all the same.
	ShowAsync(7, TSoftClassPtr<UCorvainTutorialWidget>(FSoftObjectPath(TEXT("/Game/UI/NoSuchTutorial.NoSuchTutorial_C"))));
	LoadAndTick();
	LoadAndTick();
	EXPECT_NE(ShownTutorial(), nullptr);
	EXPECT_TRUE(HUD->CommunicationQueue.IsEmpty()) << "a class that does not load drops its place";

	ShowAsync(8);
	// The HUD is destroyed and collected with the load still pending, so the latent action has to
	// finish without it. HUD must not be used after this.
	HUD->Destroy();
	CollectGarbage(RF_NoFlags);
	LoadAndTick();
	LoadAndTick();
	EXPECT_EQ(Links->Links, TArray<int32>({5, 6, 7, 8}));
}

TEST_F(FCommunicationQueueTest, TheLoadIdentifierWrapsAtTheLargestToZero)
{
	// The first request takes 2147483647 and the next one 0. Going on into negative numbers could
	// reach -1, which means no load.
	HUD->NextCommunicationLoadingId = MAX_int32;
	ShowAsync(1);
	ShowAsync(2);
	ASSERT_EQ(HUD->CommunicationQueue.Num(), 2);
	EXPECT_EQ(HUD->CommunicationQueue[0].LoadingId, MAX_int32);
	EXPECT_EQ(HUD->CommunicationQueue[1].LoadingId, 0);
	EXPECT_EQ(HUD->NextCommunicationLoadingId, 1);
}

TEST_F(FCommunicationQueueTest, NoticesShowShorterWhileOthersWait)
{
	EXPECT_FLOAT_EQ(ACorvainHUD::HUDGetNotificationDurationModifier(nullptr), 1.f) << "no HUD";
	// Out of play nothing leaves the queue, so the number waiting equals the number of notices
	// made.
	ACorvainGameState::Get(World)->SetCurrentGameState(EGameState::Lobby);
	// One waiting notice halves the time, and each further one takes off 0.075: three give 0.5 - 2
	// * 0.075 = 0.35. From five on it stays at 0.2.
	const float Expected[] = {1.f, 0.5f, 0.425f, 0.35f, 0.275f, 0.2f, 0.2f, 0.2f};
	for (int32 Waiting = 0; Waiting < int32(UE_ARRAY_COUNT(Expected)); ++Waiting)
	{
		// Checked before the next notice is added, so the first round sees an empty queue.
		EXPECT_NEAR(Modifier(), Expected[Waiting], 1e-5f) << Waiting << " waiting";
		Notice();
	}
	Tutorial();
	// Eight notices wait after the loop; with one dead, seven count, which is past five and gives
	// 0.2.
	HUD->CommunicationQueue[0].Notification->MarkAsGarbage();
	EXPECT_NEAR(Modifier(), 0.2f, 1e-5f) << "tutorials and dead notices do not count";

	IConsoleVariable* MaxLimit = IConsoleManager::Get().FindConsoleVariable(TEXT("Corvain.CommsDurationMaxLimit"));
	// An upper limit of 0 lies below the lower one, and the modifier falls back to 1. The variable
	// is global to the process, so it is set back afterwards.
	MaxLimit->Set(0);
	EXPECT_FLOAT_EQ(Modifier(), 1.f) << "limits the wrong way round";
	MaxLimit->Set(5);
}

TEST_F(FCommunicationQueueTest, NoticesForAnotherPlayerOrWhileBlockedAreMadeButNotQueued)
{
	ACorvainPlayerController* Other = World->SpawnActor<ACorvainPlayerController>();
	// Owned by the other controller, which is why this HUD does not queue it.
	UNotificationWidget* Foreign = CreateWidget<UNotificationWidget>(Other, UTestNoticeA::StaticClass());
	ACorvainHUD::HUDShowNotification(World, Foreign);
	ACorvainHUD::HUDShowNotification(World, nullptr);
	HUD->BlockNotifications();
	EXPECT_NE(Notice(), nullptr) << "returned all the same";
	HUD->UnblockNotifications();
	EXPECT_TRUE(HUD->CommunicationQueue.IsEmpty());
	EXPECT_EQ(Notice(UNotificationWidget::StaticClass())->GetClass(), UNotificationWidget::StaticClass());
	EXPECT_EQ(HUD->CommunicationQueue.Num(), 1);

	ACorvainHUD::HUDShowNotificationMessage(World, FText::GetEmpty(), false);
	EXPECT_EQ(HUD->CommunicationQueue.Num(), 1) << "an empty message makes nothing";
	// The last argument picks the large class, which SetUp made UTestNoticeB so the two can be
	// told apart.
	ACorvainHUD::HUDShowNotificationMessage(World, FText::FromString(TEXT("Room 2 cleared")), true);
	ASSERT_EQ(HUD->CommunicationQueue.Num(), 2);
	EXPECT_EQ(HUD->CommunicationQueue[1].Notification->GetClass(), UTestNoticeB::StaticClass()) << "the large one";
}

TEST_F(FCommunicationQueueTest, CancelByClassLeavesTheShownNoticeAndANullClassMatchesAny)
{
	const TSoftClassPtr<UNotificationWidget> A(UTestNoticeA::StaticClass());
	const TSoftClassPtr<UNotificationWidget> B(UTestNoticeB::StaticClass());
	EXPECT_FALSE(ACorvainHUD::HUDIsNotificationActive(World, nullptr));
	UNotificationWidget* Shown = Notice();
	Tick();
	Notice();
	Notice(UTestNoticeB::StaticClass());
	// One A is on screen and {A, B} wait. The cancel removes the waiting A and leaves the shown
	// one and B.
	ACorvainHUD::HUDCancelNotificationByClass(World, A);
	EXPECT_EQ(ACorvainHUD::HUDGetActiveNotification(World), Shown);
	ASSERT_EQ(HUD->CommunicationQueue.Num(), 1);
	EXPECT_TRUE(ACorvainHUD::HUDIsNotificationActive(World, A)) << "the shown one matches";
	ACorvainHUD::HUDCancelNotificationByClass(World, B);
	EXPECT_TRUE(HUD->CommunicationQueue.IsEmpty());
	EXPECT_FALSE(ACorvainHUD::HUDIsNotificationActive(World, B));
	// Null matches whichever notice is shown, but still needs one: the same call at the start
	// returned false.
	EXPECT_TRUE(ACorvainHUD::HUDIsNotificationActive(World, nullptr));
}

// A dead entry is passed over, the entries behind it served, and it stays until a reset.
TEST_F(FCommunicationQueueTest, DeadEntriesStayUntilAResetAndTutorialsWithoutAPanelAreDropped)
{
	UNotificationWidget* Dead = Notice();
	UNotificationWidget* Live = Notice();
	// Marking makes IsValid fail while the pointer can still be compared, so the entry can be
	// recognised below.
	Dead->MarkAsGarbage();
	Tick();
	EXPECT_EQ(HUD->ActiveCommunication, Live);
	ASSERT_EQ(HUD->CommunicationQueue.Num(), 1);
	EXPECT_EQ(HUD->CommunicationQueue[0].Notification, Dead);

	// Without a panel class the tutorial cannot be shown. It leaves the queue rather than blocking
	// it, and no screen is pushed.
	HUD->TutorialScreenClass = nullptr;
	Tutorial();
	Tick();
	EXPECT_EQ(HUD->ActiveTutorial, nullptr);
	EXPECT_EQ(HUD->CommunicationQueue.Num(), 1) << "no panel to show it in: the tutorial goes, the dead entry stays";
	EXPECT_EQ(Screens->GetNumScreens(), 0);
	HUD->Reset();
	EXPECT_TRUE(HUD->CommunicationQueue.IsEmpty());
	EXPECT_EQ(HUD->ActiveCommunication, nullptr);
	// The reset emptied the slot, so Live is put back by hand to test completion of a dying
	// widget.
	HUD->ActiveCommunication = Live;

	// A widget being destroyed reports nothing to the hub but still frees its slot.
	Live->MarkAsGarbage();
	HUD->CommunicationComplete(Live);
	EXPECT_EQ(HUD->ActiveCommunication, nullptr);
	// Covers the reset above as well, which cleared Live from its slot without reporting it.
	EXPECT_TRUE(Recorder->Done.IsEmpty());
}

TEST_F(FCommunicationQueueTest, AResetRemembersAWaitingPlayerLeftNoticeAndEmptiesTheRest)
{
	UCorvainSocialManager* Social = Cast<UControllerTestGameInstance>(World->GetGameInstance())->CreateSocialManager();
	// The reset recognises a player-left notice by this class, so in this test a waiting
	// UTestNoticeA counts as one and a UTestNoticeB does not.
	Social->PlayerLeftNotification = UTestNoticeA::StaticClass();
	UNotificationWidget* Shown = Notice(UTestNoticeB::StaticClass());
	Tutorial();
	// One tick for the notice and one for the tutorial, so both slots are filled before the reset.
	Tick();
	Tick();
	UCorvainTutorialPanel* Panel = HUD->ActiveTutorial;
	ASSERT_NE(Panel, nullptr);
	Notice(UTestNoticeB::StaticClass());
	HUD->Reset();
	EXPECT_FALSE(HUD->bPlayerLeftNotificationPending) << "no player-left notice waited";
	EXPECT_EQ(HUD->ActiveCommunication, nullptr);
	EXPECT_EQ(HUD->ActiveTutorial, nullptr);
	EXPECT_FALSE(Screens->HasScreen(Panel)) << "the panel ends";
	EXPECT_TRUE(HUD->CommunicationQueue.IsEmpty());

	// Not ticked, so the notice is still waiting when the reset comes and has to be remembered.
	Notice();
	HUD->Reset();
	EXPECT_TRUE(HUD->bPlayerLeftNotificationPending);
	EXPECT_NE(Shown, nullptr);
}

// An entry whose load is still pending holds the queue only when it is the first that could show:
// behind a notification that shows first, it holds nothing.
TEST_F(FCommunicationQueueTest, APendingLoadBlocksOnlyAsTheFirstShowableEntry)
{
	UCorvainTutorialWidget* Pending = Tutorial();
	ASSERT_EQ(HUD->CommunicationQueue.Num(), 1);
	// This entry already has its widget and just carries a load number, unlike a bLoadingTutorial
	// placeholder, which lets a notice behind it pass.
	HUD->CommunicationQueue[0].LoadingId = 5;
	UNotificationWidget* Behind = Notice();
	Tick();
	EXPECT_EQ(HUD->ActiveCommunication, nullptr) << "the pending entry comes first";
	EXPECT_EQ(HUD->ActiveTutorial, nullptr);
	EXPECT_EQ(HUD->CommunicationQueue.Num(), 2);

	// With the notice in front, the first tick shows it before the pending entry is reached; the
	// second finds that entry first and stops there.
	HUD->CommunicationQueue.Swap(0, 1);
	Tick();
	EXPECT_EQ(HUD->ActiveCommunication, Behind);
	Tick();
	EXPECT_EQ(HUD->ActiveTutorial, nullptr) << "now first, the pending entry holds again";
	ASSERT_EQ(HUD->CommunicationQueue.Num(), 1);
	// Clearing the number ends the hold, and the same widget is shown on the next tick.
	HUD->CommunicationQueue[0].LoadingId = -1;
	Tick();
	EXPECT_EQ(ShownTutorial(), Pending);
}
