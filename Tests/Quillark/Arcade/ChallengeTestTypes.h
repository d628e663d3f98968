#pragma once

#include "CoreMinimal.h"
#include "ArcadeTestTypes.h"
#include "Game/Social/SocialChallengeGameMode.h"
#include "Game/Social/SocialChallengeManager.h"
#include "GameFramework/Actor.h"
#include "UI/CorvainTutorialWidget.h"
#include "UI/SocialChallengeGameOverWidget.h"
#include "UObject/Class.h"

#include "ChallengeTestTypes.generated.h"

// The challenge manager of the tests: it counts what it announces (its four leaderboard requests
// reach the scripted social manager, which the test answers).
UCLASS()
class UChallengeTestManager : public USocialChallengeManager
{
	GENERATED_BODY()

public:
	UFUNCTION()
	void DataRefreshed(USocialChallengeManager* Manager) { ++Refreshes; }
	UFUNCTION()
	void ModeBegan(USocialChallengeGameMode* GameMode) { Events.Add(TEXT("begin")); }
	UFUNCTION()
	void ModeEnded(USocialChallengeGameMode* GameMode) { Events.Add(TEXT("end")); }
	UFUNCTION()
	void Submitted(USocialChallengeManager* Manager, int64 Id, int64 Rank) { Events.Add(FString::Printf(TEXT("submitted %lld rank %lld"), Id, Rank)); }
	UFUNCTION()
	void SubmissionFailed(USocialChallengeManager* Manager, int64 Id) { Events.Add(FString::Printf(TEXT("failed %lld"), Id)); }

	void Listen()
	{
		OnChallengeDataRefreshed.AddUniqueDynamic(this, &UChallengeTestManager::DataRefreshed);
		OnChallengeModeBegin.AddUniqueDynamic(this, &UChallengeTestManager::ModeBegan);
		OnChallengeModeEnd.AddUniqueDynamic(this, &UChallengeTestManager::ModeEnded);
		OnChallengeScoreSubmitted.AddUniqueDynamic(this, &UChallengeTestManager::Submitted);
		OnChallengeScoreSubmissionFailed.AddUniqueDynamic(this, &UChallengeTestManager::SubmissionFailed);
	}

	UArcadeTestSocialManager* Social() const { return static_cast<UArcadeTestSocialManager*>(GetSocialManager()); }

	int32 Refreshes = 0;
	TArray<FString> Events;
};

// An actor the challenge's biome has no place for.
UCLASS()
class AChallengeTestBlacklisted : public AActor
{
	GENERATED_BODY()
};

// The challenge play mode as content sets it up: the actor above blacklisted, a flag of its own
// for every biome.
UCLASS()
class UChallengeTestGameMode : public USocialChallengeGameMode
{
	GENERATED_BODY()

public:
	UChallengeTestGameMode()
	{
		ActorClassBlacklist = {AChallengeTestBlacklisted::StaticClass()};
		BiomeSetup.Add(EBiome::NoBiome).GameplayFlags = {TEXT("ChallengeSetupFlag")};
	}

	FSocialChallengeScoreData& MutableScoreData() { return ScoreData; }
};

// The game-over screen with the two rank events recorded.
UCLASS()
class UChallengeTestGameOverWidget : public USocialChallengeGameOverWidget
{
	GENERATED_BODY()

public:
	virtual void ProcessEvent(UFunction* Function, void* Parms) override
	{
		const FName Name = Function != nullptr ? Function->GetFName() : NAME_None;
		if (Name == TEXT("OnRankRetrieved") || Name == TEXT("OnTotalRankRetrieved"))
		{
			Events.Add(FString::Printf(TEXT("%s %lld"), *Name.ToString(), *static_cast<int64*>(Parms)));
		}
		Super::ProcessEvent(Function, Parms);
	}

	TArray<FString> Events;
};

// The tier-unlock notice content sets on the manager.
UCLASS()
class UChallengeTestTierNotice : public UCorvainTutorialWidget
{
	GENERATED_BODY()
};
