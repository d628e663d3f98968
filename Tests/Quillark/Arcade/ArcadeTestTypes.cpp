/*
 * Implements the arcade tests' doubles: a social manager with controllable requests, simple score
 * bonuses, event recorders and a widget built in code. A leaderboard request becomes either a
 * scripted task that the test answers or, for submissions and ranges while Leaderboards is set, a
 * task that calls the client. Both kinds finish by filling Result, bSucceeded and bDone, and the
 * manager's Pump moves them along. The recorders and the widget turn callbacks into text lines in
 * their Events, so a test can compare whole sequences.
 */
#include "ArcadeTestTypes.h"

#include "CorvainSaveGame.h"
#include "Game/Arcade/CorvainArcadePlayMode.h"
#include "Blueprint/WidgetTree.h"
#include "Components/Border.h"
#include "Components/ProgressBar.h"
#include "Components/TextBlock.h"
#include "Components/VerticalBox.h"
#include "Game/Arcade/CorvainArcadeSystemComponent.h"
#include "Game/Arcade/TimelessTowerPlayMode.h"
#include "Game/Player/CorvainPlayerController.h"
#include "Game/Player/CorvainPlayerState.h"
#include "Game/Player/PlayerCharacter.h"
#include "NimbrelLeaderboardInterface.h"

AArcadeTestGameState::AArcadeTestGameState()
{
	// CreateDefaultSubobject works only inside a constructor, so the component cannot be created
	// later in this way.
	ArcadeSystem = CreateDefaultSubobject<UCorvainArcadeSystemComponent>(TEXT("ArcadeSystem"));
}

AArcadeTestGameMode::AArcadeTestGameMode()
{
	GameStateClass = AArcadeTestGameState::StaticClass();
	PlayerStateClass = ACorvainPlayerState::StaticClass();
	PlayerControllerClass = ACorvainPlayerController::StaticClass();
	DefaultPawnClass = APlayerCharacter::StaticClass();
}

// The future returned to the caller and the entry added to Requests share one task. Calling Answer
// on the entry therefore completes the caller's future at a later Pump.
template <typename TResult>
FSocialFuture<TResult> UArcadeTestSocialManager::Queue(TArray<TScriptedRequestPtr<TResult>>& Requests)
{
	FSocialFuture<TResult> Future = QueueTask<TScriptedRequest<TResult>>();
	// The static cast holds because the line above queued exactly this task type; the two must
	// change together.
	Requests.Add(StaticCastSharedPtr<TScriptedRequest<TResult>>(Future.GetTask()));
	return Future;
}

namespace
{
const TCHAR* const TowerBoard = TEXT("44");

// The service gives one rank, which fills both SerialRank and Rank: an entry of rank 3 gets 3 in
// each.
FSocialChallengeScore ConvertEntry(const FLeaderboard_BoardEntry& Entry)
{
	FSocialChallengeScore Score;
	Score.AccountId = Entry.id;
	Score.Username = Entry.name;
	Score.SerialRank = Entry.rank;
	Score.Rank = Entry.rank;
	Score.Score = Entry.score;
	return Score;
}

// The tower's submission through the leaderboard client.
struct FServiceSubmitTask : public TSocialTask<FSocialSubmittedChallengeScore>
{
	FServiceSubmitTask(TSharedPtr<Nimbrel::FLeaderboardInterface, ESPMode::ThreadSafe> InBoards, int64 InScore)
		: Boards(MoveTemp(InBoards)), Score(InScore)
	{
	}

	virtual bool Start() override
	{
		FLeaderboard_SubmitScoreOptions Options;
		Options.board_id = TowerBoard;
		Options.allow_missing = true;
		Options.board.order = TEXT("DESCENDING_SCORE");
		Options.score = Score;
		// The lambda captures nothing and reaches the task through the reference it is handed.
		return Boards->SubmitScore(Options, MakeCompletion(this, [](FServiceSubmitTask& Task, bool bSuccess, const FLeaderboard_BoardEntry* Entry, const FNimbrelError&)
		{
			if (bSuccess && Entry != nullptr)
			{
				Task.Result.Score = ConvertEntry(*Entry);
				// Set after the conversion, which replaces the whole Score and would wipe an
				// earlier flag.
				Task.Result.Score.Provisional = true;
			}
			// A reply reported as successful but without an entry counts as a failure.
			Task.bSucceeded = bSuccess && Entry != nullptr;
			// Set on failure as well, or the request would stay in flight for good. It comes last,
			// when Result and bSucceeded already hold their final values.
			Task.bDone = true;
		}));
	}

	// Shared ownership keeps the client alive while the task exists, even after the manager's
	// Leaderboards is reset.
	TSharedPtr<Nimbrel::FLeaderboardInterface, ESPMode::ThreadSafe> Boards;
	int64 Score;
};

// A page of the tower's board through the leaderboard client.
struct FServiceRangeTask : public TSocialTask<FSocialChallengeScoresInRange>
{
	FServiceRangeTask(TSharedPtr<Nimbrel::FLeaderboardInterface, ESPMode::ThreadSafe> InBoards, int64 InStart, int64 InCount)
		: Boards(MoveTemp(InBoards)), First(InStart), Count(InCount)
	{
	}

	virtual bool Start() override
	{
		FLeaderboard_RangeEntriesOptions Options;
		Options.board_id = TowerBoard;
		// Turns a zero-based start and a count into one-based ranks whose difference is the count.
		// First 0 and Count 10 give 1 and 11; First 20 and Count 10 give 21 and 31. Both results
		// must fit in an int32.
		Options.start_rank = static_cast<int32>(First + 1);
		Options.end_rank = static_cast<int32>(First + Count + 1);
		return Boards->RangeEntries(Options, MakeCompletion(this, [](FServiceRangeTask& Task, bool bSuccess, const FLeaderboard_EntryList* List, const FNimbrelError&)
		{
			if (bSuccess && List != nullptr)
			{
				// The size is that of the whole board, not of this page: a board of 5 may come
				// with only 2 entries.
				Task.Result.BoardSize = static_cast<int32>(List->board.size);
				for (const FLeaderboard_BoardEntry& Entry : List->entries)
				{
					Task.Result.Scores.Add(ConvertEntry(Entry));
				}
			}
			// An empty list is still a success, with no rows; only a missing list fails.
			Task.bSucceeded = bSuccess && List != nullptr;
			Task.bDone = true;
		}));
	}

	TSharedPtr<Nimbrel::FLeaderboardInterface, ESPMode::ThreadSafe> Boards;
	int64 First;
	int64 Count;
};
}

FSocialFuture<FSocialSubmittedChallengeScore> UArcadeTestSocialManager::SubmitTimelessTowerScore(int64 Score, const FSocialChallengeScoreData& Data)
{
	// Noted before the route is chosen, so the score is recorded for scripted and client
	// submissions alike. Submits gets an entry only for the scripted ones.
	SubmittedScores.Add(Score);
	return Leaderboards ? QueueTask<FServiceSubmitTask>(Leaderboards, Score) : Queue(Submits);
}

FSocialFuture<FSocialPlayerChallengeScore> UArcadeTestSocialManager::RequestTimelessTowerPlayerScore()
{
	// Scripted even while Leaderboards is set, so it stays in flight until the test answers it.
	// The friend request below works the same way.
	return Queue(PlayerRequests);
}

FSocialFuture<FSocialFriendChallengeScores> UArcadeTestSocialManager::RequestTimelessTowerFriendScores()
{
	return Queue(FriendRequests);
}

FSocialFuture<FSocialChallengeScoresInRange> UArcadeTestSocialManager::RequestTimelessTowerScoresInRange(int64 Start, int64 Count)
{
	// Keeps the zero-based start as the caller gave it, before any conversion to ranks. Its
	// indices match those of RangeRequests only while all ranges are scripted.
	Ranges.Add({Start, Count});
	return Leaderboards ? QueueTask<FServiceRangeTask>(Leaderboards, Start, Count) : Queue(RangeRequests);
}

void UArcadeTestGameInstance::Init()
{
	// Calls the engine's Init directly and so bypasses UCorvainGameInstance's; the save game and
	// social manager are therefore made here.
	UGameInstance::Init();
	SaveGame = NewObject<UCorvainSaveGame>(this);
	// GetTestSocialManager casts to this class without a check, so the object has to be of this
	// type.
	SocialManager = NewObject<UArcadeTestSocialManager>(this);
}

FSocialChallengeBonusCalculateResult UArcadeTestArchetype::Calculate_Implementation(const FSocialChallengeScoreData& Data, UCorvainArcadeManager* ArcadeManager)
{
	// Units picks the score field and Points weighs it: 4 kills at 100 points return a value of
	// 400 and a count of 4.
	const int32 Count = Units(Data);
	return {Count * Points, Count};
}

UArcadeTestKillsArchetype::UArcadeTestKillsArchetype()
{
	Group = FText::FromString(TEXT("Combat"));
	Instanced = true;
	SortOrder = 2;
	MultiplierAdjustmentMode = ESocialChallengeMultiplierAdjustmentMode::Add;
	MultiplierValue = 0.5f;
}

UArcadeTestRoomsArchetype::UArcadeTestRoomsArchetype()
{
	// Differs from the kills' group only in case, so an exact text comparison would see two
	// groups.
	Group = FText::FromString(TEXT("combat"));
	SortOrder = 1;
	Points = 1000;
}

UArcadeTestDamageArchetype::UArcadeTestDamageArchetype()
{
	Group = FText::FromString(TEXT("Penalty"));
	NegetiveBonus = true;
	SortOrder = 3;
	// The points carry the minus sign themselves: 3 hits give a value of -150 with a count of 3.
	Points = -50;
}

// AddDynamic binds by function name, so each handler must stay a UFUNCTION whose parameters match
// the delegate. One recorder may listen to several sources, and their events then share one list
// in the order they fire.
void UArcadeRecorder::Listen(UCorvainArcadeManager* Manager)
{
	Manager->OnScoresUpdated.AddDynamic(this, &UArcadeRecorder::ScoresUpdated);
	Manager->OnScoreSubmitted.AddDynamic(this, &UArcadeRecorder::Submitted);
	Manager->OnScoreSubmissionFailed.AddDynamic(this, &UArcadeRecorder::SubmissionFailed);
	Manager->OnRankingsRefreshed.AddDynamic(this, &UArcadeRecorder::RankingsRefreshed);
}

// The lines carry the manager's object name, so one created as "Tower" is recorded as "begin
// Tower".
void UArcadeRecorder::Listen(UCorvainArcadeSystemComponent* System)
{
	System->OnBeginArcadeManager.AddDynamic(this, &UArcadeRecorder::SystemBegin);
	System->OnEndArcadeManager.AddDynamic(this, &UArcadeRecorder::SystemEnd);
}

void UArcadeRecorder::Listen(UCorvainArcadePlayMode* PlayMode)
{
	PlayMode->OnMultiplierIncrease.AddDynamic(this, &UArcadeRecorder::MultiplierUp);
	PlayMode->OnMultiplierReset.AddDynamic(this, &UArcadeRecorder::MultiplierDown);
	// The recorded line holds the name and score but leaves out the rank.
	PlayMode->OnChallengeBeatMilestone.AddDynamic(this, &UArcadeRecorder::Milestone);
}

void UTowerRecorder::Listen(UTimelessTowerPlayMode* PlayMode)
{
	PlayMode->OnPhaseBegin.AddDynamic(this, &UTowerRecorder::PhaseBegin);
	PlayMode->OnPhaseEnd.AddDynamic(this, &UTowerRecorder::PhaseEnd);
	PlayMode->OnDeteriorationPauseBegin.AddDynamic(this, &UTowerRecorder::PauseBegin);
	PlayMode->OnDeteriorationPauseEnd.AddDynamic(this, &UTowerRecorder::PauseEnd);
	PlayMode->OnDeteriorationBegin.AddDynamic(this, &UTowerRecorder::DecayBegin);
	PlayMode->OnDeteriorationEnd.AddDynamic(this, &UTowerRecorder::DecayEnd);
	PlayMode->OnDeteriorationDelay.AddDynamic(this, &UTowerRecorder::Delay);
	PlayMode->OnDisplayCountersChanged.AddDynamic(this, &UTowerRecorder::Counters);
}

void UTestScoreMultiplierWidget::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	UVerticalBox* Root = WidgetTree->ConstructWidget<UVerticalBox>(UVerticalBox::StaticClass(), TEXT("Root"));
	WidgetTree->RootWidget = Root;
	// The names given here matter beyond this method, since Painted uses each border's name as its
	// key.
	Border_Frame = WidgetTree->ConstructWidget<UBorder>(UBorder::StaticClass(), TEXT("Border_Frame"));
	Text_Value = WidgetTree->ConstructWidget<UTextBlock>(UTextBlock::StaticClass(), TEXT("Text_Value"));
	Border_Timer = WidgetTree->ConstructWidget<UBorder>(UBorder::StaticClass(), TEXT("Border_Timer"));
	ProgressBar_Timer = WidgetTree->ConstructWidget<UProgressBar>(UProgressBar::StaticClass(), TEXT("ProgressBar_Timer"));
	Border_Inactive = WidgetTree->ConstructWidget<UBorder>(UBorder::StaticClass(), TEXT("Border_Inactive"));
	Border_DeteriorateSpeed = WidgetTree->ConstructWidget<UBorder>(UBorder::StaticClass(), TEXT("Border_DeteriorateSpeed"));
	for (UWidget* Child : TArray<UWidget*>({Border_Frame, Text_Value, Border_Timer, ProgressBar_Timer, Border_Inactive, Border_DeteriorateSpeed}))
	{
		Root->AddChild(Child);
	}
	// The overrides are set on the class, not on this widget, so each lambda finds its instance
	// through Self. Params points at the event's single argument, and the cast has to match its
	// type: float, bool or int32. A change to 1.5 is recorded as "change 1.50".
	UClass* Class = GetClass();
	Class->SetScriptOverride(TEXT("MultiplierChangeEvent"), [](UObject* Self, void* Params) { static_cast<UTestScoreMultiplierWidget*>(Self)->Events.Add(FString::Printf(TEXT("change %.2f"), *static_cast<float*>(Params))); });
	Class->SetScriptOverride(TEXT("InactiveChangeEvent"), [](UObject* Self, void* Params) { static_cast<UTestScoreMultiplierWidget*>(Self)->Events.Add(*static_cast<bool*>(Params) ? TEXT("inactive") : TEXT("active")); });
	Class->SetScriptOverride(TEXT("AdrenalineBonusChangeEvent"), [](UObject* Self, void* Params) { static_cast<UTestScoreMultiplierWidget*>(Self)->Events.Add(FString::Printf(TEXT("adrenaline %d"), *static_cast<int32*>(Params))); });
}

void UTestScoreMultiplierWidget::PaintWith(const TArray<UObject*>& Styles, bool bValueAndAdrenalineBorders)
{
	// Styles needs at least five entries, in the order active, timer, inactive, deteriorating,
	// adrenaline.
	WidgetStyle_Active = Styles[0];
	WidgetStyle_Timer = Styles[1];
	WidgetStyle_Inactive = Styles[2];
	WidgetStyle_Deteriorating = Styles[3];
	WidgetStyle_Adrenaline = Styles[4];
	if (bValueAndAdrenalineBorders)
	{
		Border_Value = WidgetTree->ConstructWidget<UBorder>(UBorder::StaticClass(), TEXT("Border_Value"));
		Border_Adrenaline = WidgetTree->ConstructWidget<UBorder>(UBorder::StaticClass(), TEXT("Border_Adrenaline"));
	}
	// Runs last, when the styles and any optional borders are in place.
	UpdateColorSettings();
}

TMap<FString, FLinearColor> UTestScoreMultiplierWidget::Painted() const
{
	TMap<FString, FLinearColor> Colours;
	for (const UBorder* Border : {Border_Value, Border_Timer, Border_Frame, Border_DeteriorateSpeed})
	{
		// The value border is null unless PaintWith was asked for it, and the adrenaline border
		// below likewise. The map then has four entries, and six with both.
		if (Border != nullptr)
		{
			Colours.Add(Border->GetName(), Border->ContentColorAndOpacity);
		}
	}
	for (const UBorder* Border : {Border_Inactive, Border_Adrenaline})
	{
		if (Border != nullptr)
		{
			Colours.Add(Border->GetName(), Border->BrushColor);
		}
	}
	return Colours;
}

FString UTestScoreMultiplierWidget::Value() const
{
	return Text_Value->GetText().ToString();
}

FLinearColor UTestScoreMultiplierWidget::TimerColor() const
{
	return Border_Timer->ContentColorAndOpacity;
}

bool UTestScoreMultiplierWidget::AreDeteriorationBoxesCollapsed() const
{
	// Collapsed is required of all three; a box that is merely Hidden makes this false.
	return Border_Inactive->GetVisibility() == ESlateVisibility::Collapsed && Border_DeteriorateSpeed->GetVisibility() == ESlateVisibility::Collapsed
		&& Border_Timer->GetVisibility() == ESlateVisibility::Collapsed;
}
