#include "ArcadeTestTypes.h"

#include "CorvainSaveGame.h"
#include "Game/Arcade/CorvainArcadePlayMode.h"
#include "Game/Arcade/CorvainArcadeSystemComponent.h"
#include "Game/Player/CorvainPlayerController.h"
#include "Game/Player/CorvainPlayerState.h"
#include "Game/Player/PlayerCharacter.h"

AArcadeTestGameState::AArcadeTestGameState()
{
	ArcadeSystem = CreateDefaultSubobject<UCorvainArcadeSystemComponent>(TEXT("ArcadeSystem"));
}

AArcadeTestGameMode::AArcadeTestGameMode()
{
	GameStateClass = AArcadeTestGameState::StaticClass();
	PlayerStateClass = ACorvainPlayerState::StaticClass();
	PlayerControllerClass = ACorvainPlayerController::StaticClass();
	DefaultPawnClass = APlayerCharacter::StaticClass();
}

template <typename TResult>
FSocialFuture<TResult> UArcadeTestSocialManager::Queue(TArray<TScriptedRequestPtr<TResult>>& Requests)
{
	FSocialFuture<TResult> Future = QueueTask<TScriptedRequest<TResult>>();
	Requests.Add(StaticCastSharedPtr<TScriptedRequest<TResult>>(Future.GetTask()));
	return Future;
}

FSocialFuture<FSocialSubmittedChallengeScore> UArcadeTestSocialManager::SubmitTimelessTowerScore(int64 Score, const FSocialChallengeScoreData& Data)
{
	SubmittedScores.Add(Score);
	return Queue(Submits);
}

FSocialFuture<FSocialPlayerChallengeScore> UArcadeTestSocialManager::RequestTimelessTowerPlayerScore()
{
	return Queue(PlayerRequests);
}

FSocialFuture<FSocialFriendChallengeScores> UArcadeTestSocialManager::RequestTimelessTowerFriendScores()
{
	return Queue(FriendRequests);
}

FSocialFuture<FSocialChallengeScoresInRange> UArcadeTestSocialManager::RequestTimelessTowerScoresInRange(int64 Start, int64 Count)
{
	Ranges.Add({Start, Count});
	return Queue(RangeRequests);
}

void UArcadeTestGameInstance::Init()
{
	UGameInstance::Init();
	SaveGame = NewObject<UCorvainSaveGame>(this);
	SocialManager = NewObject<UArcadeTestSocialManager>(this);
}

FSocialChallengeBonusCalculateResult UArcadeTestArchetype::Calculate_Implementation(const FSocialChallengeScoreData& Data, UCorvainArcadeManager* ArcadeManager)
{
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
	Group = FText::FromString(TEXT("combat"));
	SortOrder = 1;
	Points = 1000;
}

UArcadeTestDamageArchetype::UArcadeTestDamageArchetype()
{
	Group = FText::FromString(TEXT("Penalty"));
	NegetiveBonus = true;
	SortOrder = 3;
	Points = -50;
}

void UArcadeRecorder::Listen(UCorvainArcadeManager* Manager)
{
	Manager->OnScoresUpdated.AddDynamic(this, &UArcadeRecorder::ScoresUpdated);
	Manager->OnScoreSubmitted.AddDynamic(this, &UArcadeRecorder::Submitted);
	Manager->OnScoreSubmissionFailed.AddDynamic(this, &UArcadeRecorder::SubmissionFailed);
	Manager->OnRankingsRefreshed.AddDynamic(this, &UArcadeRecorder::RankingsRefreshed);
}

void UArcadeRecorder::Listen(UCorvainArcadeSystemComponent* System)
{
	System->OnBeginArcadeManager.AddDynamic(this, &UArcadeRecorder::SystemBegin);
	System->OnEndArcadeManager.AddDynamic(this, &UArcadeRecorder::SystemEnd);
}

void UArcadeRecorder::Listen(UCorvainArcadePlayMode* PlayMode)
{
	PlayMode->OnMultiplierIncrease.AddDynamic(this, &UArcadeRecorder::MultiplierUp);
	PlayMode->OnMultiplierReset.AddDynamic(this, &UArcadeRecorder::MultiplierDown);
	PlayMode->OnChallengeBeatMilestone.AddDynamic(this, &UArcadeRecorder::Milestone);
}
