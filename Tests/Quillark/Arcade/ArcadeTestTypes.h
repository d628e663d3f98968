#pragma once

#include "CoreMinimal.h"
#include "CorvainGameInstance.h"
#include "CorvainGameState.h"
#include "Game/Arcade/CorvainArcadeManager.h"
#include "Game/Arcade/CorvainArcadePlayMode.h"
#include "Game/Arcade/SocialChallengeScoreBonusArchetype.h"
#include "Game/Social/CorvainSocialManager.h"
#include "GameFramework/GameMode.h"
#include "UI/ArcadeScoreMultiplierWidget.h"
#include "ZRNSaveGame.h"
#include <ostream>

#include "ArcadeTestTypes.generated.h"

class UCorvainArcadeSystemComponent;
class UTimelessTowerPlayMode;
namespace Nimbrel
{
class FLeaderboardInterface;
}

// Event lists as a failure shows them.
inline void PrintTo(const TArray<FString>& Lines, std::ostream* Out)
{
	*Out << "[" << TCHAR_TO_UTF8(*FString::Join(Lines, TEXT(" | "))) << "]";
}

// The game's state with the arcade system component content gives it.
UCLASS()
class AArcadeTestGameState : public ACorvainGameState
{
	GENERATED_BODY()

public:
	AArcadeTestGameState();

	UPROPERTY()
	UCorvainArcadeSystemComponent* ArcadeSystem = nullptr;
};

UCLASS()
class AArcadeTestGameMode : public AGameMode
{
	GENERATED_BODY()

public:
	AArcadeTestGameMode();
};

// A request whose answer the test gives: it stays in flight until Answer.
template <typename TResult>
struct TScriptedRequest : public TSocialTask<TResult>
{
	void Answer(bool bSuccess, const TResult& InResult = TResult())
	{
		this->Result = InResult;
		this->bSucceeded = bSuccess;
		this->bDone = true;
	}
};

template <typename TResult>
using TScriptedRequestPtr = TSharedPtr<TScriptedRequest<TResult>, ESPMode::ThreadSafe>;

/*
 * The social manager of the arcade tests: the tower's four leaderboard requests, and the daily
 * challenges', are queued as scripted requests the test answers, in the order they were made.
 */
UCLASS()
class UArcadeTestSocialManager : public UCorvainSocialManager
{
	GENERATED_BODY()

public:
	virtual FSocialFuture<FSocialSubmittedChallengeScore> SubmitTimelessTowerScore(int64 Score, const FSocialChallengeScoreData& Data) override;
	virtual FSocialFuture<FSocialPlayerChallengeScore> RequestTimelessTowerPlayerScore() override;
	virtual FSocialFuture<FSocialFriendChallengeScores> RequestTimelessTowerFriendScores() override;
	virtual FSocialFuture<FSocialChallengeScoresInRange> RequestTimelessTowerScoresInRange(int64 Start, int64 Count) override;
	// The daily challenges' requests go to the same scripted queues, the challenge's id noted.
	virtual FSocialFuture<FSocialSubmittedChallengeScore> SubmitChallengeScore(int64 ChallengeId, int64 Score, const FSocialChallengeScoreData& Data) override
	{
		ChallengeIds.Add(ChallengeId);
		return SubmitTimelessTowerScore(Score, Data);
	}
	virtual FSocialFuture<FSocialPlayerChallengeScore> RequestChallengePlayerScore(int64 ChallengeId) override
	{
		ChallengeIds.Add(ChallengeId);
		return RequestTimelessTowerPlayerScore();
	}
	virtual FSocialFuture<FSocialFriendChallengeScores> RequestChallengeFriendScores(int64 ChallengeId) override
	{
		ChallengeIds.Add(ChallengeId);
		return RequestTimelessTowerFriendScores();
	}
	virtual FSocialFuture<FSocialChallengeScoresInRange> RequestChallengeScoresByRange(int64 ChallengeId, int64 Start, int64 Count) override
	{
		ChallengeIds.Add(ChallengeId);
		return RequestTimelessTowerScoresInRange(Start, Count);
	}
	TArray<int64> ChallengeIds;

	virtual void InitializePostGameState() override
	{
		++PostGameStateCalls;
		Super::InitializePostGameState();
	}

	int32 PostGameStateCalls = 0;

	// The service's time while set (Unix seconds), else the clock's.
	virtual double GetTimestamp() const override { return Now > 0.0 ? Now : Super::GetTimestamp(); }
	void SetChallengeManager(USocialChallengeManager* Manager) { ChallengeManager = Manager; }
	// The join activity the joining screen waits on.
	void SetJoinActivity(bool bInConnecting, bool bInPendingInvite, ESocialMultiplayerState State)
	{
		bConnecting = bInConnecting;
		bPendingInvite = bInPendingInvite;
		MultiplayerState = State;
	}
	double Now = 0.0;

	// Starts the queued requests and runs the callbacks of the answered ones.
	void Pump() { PollTasks(0.f); PollTasks(0.f); }

	TArray<TScriptedRequestPtr<FSocialSubmittedChallengeScore>> Submits;
	TArray<int64> SubmittedScores;
	TArray<TScriptedRequestPtr<FSocialPlayerChallengeScore>> PlayerRequests;
	TArray<TScriptedRequestPtr<FSocialFriendChallengeScores>> FriendRequests;
	TArray<TScriptedRequestPtr<FSocialChallengeScoresInRange>> RangeRequests;
	// (Start, Count) of each range request.
	TArray<TPair<int64, int64>> Ranges;
	// When set, submissions and range reads go to this leaderboard client instead (board "44").
	TSharedPtr<Nimbrel::FLeaderboardInterface, ESPMode::ThreadSafe> Leaderboards;

private:
	template <typename TResult>
	FSocialFuture<TResult> Queue(TArray<TScriptedRequestPtr<TResult>>& Requests);
};

// The game instance with a save game and the scripted social manager.
UCLASS()
class UArcadeTestGameInstance : public UCorvainGameInstance
{
	GENERATED_BODY()

public:
	virtual void Init() override;
	virtual void Shutdown() override { UGameInstance::Shutdown(); }

	// The test's world: the fixture's world has no world context to find it through.
	virtual UWorld* GetWorld() const override { return TestWorld != nullptr ? TestWorld : Super::GetWorld(); }

	UArcadeTestSocialManager* GetTestSocialManager() const { return static_cast<UArcadeTestSocialManager*>(SocialManager); }

	UWorld* TestWorld = nullptr;
};

// A bonus that counts a score field: Points a unit, as many instances as units.
UCLASS(Abstract)
class UArcadeTestArchetype : public USocialChallengeScoreBonusArchetype
{
	GENERATED_BODY()

public:
	virtual FSocialChallengeBonusCalculateResult Calculate_Implementation(const FSocialChallengeScoreData& Data, UCorvainArcadeManager* ArcadeManager) override;
	virtual int32 Units(const FSocialChallengeScoreData& Data) const { return 0; }

	int32 Points = 100;
};

// Kills, instanced, adding 0.5 to the multiplier a kill.
UCLASS()
class UArcadeTestKillsArchetype : public UArcadeTestArchetype
{
	GENERATED_BODY()

public:
	UArcadeTestKillsArchetype();
	virtual int32 Units(const FSocialChallengeScoreData& Data) const override { return Data.EnemiesKilled; }
};

// Rooms cleared, counted once at the end.
UCLASS()
class UArcadeTestRoomsArchetype : public UArcadeTestArchetype
{
	GENERATED_BODY()

public:
	UArcadeTestRoomsArchetype();
	virtual int32 Units(const FSocialChallengeScoreData& Data) const override { return Data.RoomsCleared; }
};

// Damage taken as a penalty in its own group, counted at the end.
UCLASS()
class UArcadeTestDamageArchetype : public UArcadeTestArchetype
{
	GENERATED_BODY()

public:
	UArcadeTestDamageArchetype();
	virtual int32 Units(const FSocialChallengeScoreData& Data) const override { return Data.DamageTakenInstances; }
};

// Money as a bonus counted once: its value grows, its count stays 1.
UCLASS()
class UArcadeTestMoneyArchetype : public USocialChallengeScoreBonusArchetype
{
	GENERATED_BODY()

public:
	UArcadeTestMoneyArchetype() { Instanced = true; }
	virtual FSocialChallengeBonusCalculateResult Calculate_Implementation(const FSocialChallengeScoreData& Data, UCorvainArcadeManager* ArcadeManager) override
	{
		return {static_cast<int32>(Data.MoneyObtained), Data.MoneyObtained > 0 ? 1 : 0};
	}
};

// A mode scored by the player's adrenaline.
UCLASS()
class UArcadeTestAdrenalinePlayMode : public UCorvainArcadePlayMode
{
	GENERATED_BODY()

public:
	virtual bool UseAdrenalineMultiplier() const override { return true; }
};

// A mode with time left on its clock.
UCLASS()
class UArcadeTestTimedPlayMode : public UCorvainArcadePlayMode
{
	GENERATED_BODY()

public:
	virtual float CalculateTimeRemaining() override { return 10.f; }
};

// A mode whose modifiers the test gives, in its two sets.
UCLASS()
class UArcadeTestModifierPlayMode : public UCorvainArcadePlayMode
{
	GENERATED_BODY()

public:
	virtual void GetModifiers(TSet<FName>& OutPlayerModifierNames, TSet<FName>& OutEnemyModifierNames) override
	{
		OutPlayerModifierNames = First;
		OutEnemyModifierNames = Second;
	}

	TSet<FName> First;
	TSet<FName> Second;
};

// Records what the arcade framework announces, in order.
UCLASS()
class UArcadeRecorder : public UObject
{
	GENERATED_BODY()

public:
	void Listen(UCorvainArcadeManager* Manager);
	void Listen(UCorvainArcadeSystemComponent* System);
	void Listen(class UCorvainArcadePlayMode* PlayMode);

	UFUNCTION()
	void ScoresUpdated(UCorvainArcadeManager* Manager, int64 Id, const FSocialChallengeScoreCache& Scores, ESocialScoreFilter Filter) { Events.Add(FString::Printf(TEXT("scores %lld %d size %d"), Id, static_cast<int32>(Filter), Scores.BoardSize)); }
	UFUNCTION()
	void Submitted(UCorvainArcadeManager* Manager, int64 Id, int64 Rank) { Events.Add(FString::Printf(TEXT("submitted %lld rank %lld"), Id, Rank)); }
	UFUNCTION()
	void SubmissionFailed(UCorvainArcadeManager* Manager, int64 Id) { Events.Add(FString::Printf(TEXT("failed %lld"), Id)); }
	UFUNCTION()
	void RankingsRefreshed(UCorvainArcadeManager* Manager) { Events.Add(TEXT("refreshed")); }
	UFUNCTION()
	void SystemBegin(UCorvainArcadeSystemComponent* System, UCorvainArcadeManager* Manager) { Events.Add(TEXT("begin ") + Manager->GetName()); }
	UFUNCTION()
	void SystemEnd(UCorvainArcadeSystemComponent* System, UCorvainArcadeManager* Manager) { Events.Add(TEXT("end ") + Manager->GetName()); }
	UFUNCTION()
	void MultiplierUp(float Multiplier) { Events.Add(FString::Printf(TEXT("up %.2f"), Multiplier)); }
	UFUNCTION()
	void MultiplierDown(float Multiplier) { Events.Add(FString::Printf(TEXT("down %.2f"), Multiplier)); }
	UFUNCTION()
	void Milestone(const FString& Username, int64 Score, int64 Rank) { Events.Add(FString::Printf(TEXT("milestone %s %lld"), *Username, Score)); }

	UFUNCTION()
	void SaveDirty(ESavePriority Priority) { SavePriorities.Add(Priority); }

	TArray<FString> Events;
	TArray<ESavePriority> SavePriorities;
};

// Records what the tower play mode announces, in order.
UCLASS()
class UTowerRecorder : public UObject
{
	GENERATED_BODY()

public:
	void Listen(UTimelessTowerPlayMode* PlayMode);

	UFUNCTION()
	void PhaseBegin(UTimelessTowerPlayMode* PlayMode, int32 Phase) { Events.Add(FString::Printf(TEXT("phase %d begins"), Phase)); }
	UFUNCTION()
	void PhaseEnd(UTimelessTowerPlayMode* PlayMode, int32 Phase) { Events.Add(FString::Printf(TEXT("phase %d ends"), Phase)); }
	UFUNCTION()
	void PauseBegin(UTimelessTowerPlayMode* PlayMode) { Events.Add(TEXT("pause")); }
	UFUNCTION()
	void PauseEnd(UTimelessTowerPlayMode* PlayMode) { Events.Add(TEXT("pause end")); }
	UFUNCTION()
	void DecayBegin(UTimelessTowerPlayMode* PlayMode) { Events.Add(TEXT("decay")); }
	UFUNCTION()
	void DecayEnd(UTimelessTowerPlayMode* PlayMode) { Events.Add(TEXT("decay end")); }
	UFUNCTION()
	void Delay(UTimelessTowerPlayMode* PlayMode) { Events.Add(TEXT("delay")); }
	UFUNCTION()
	void Counters(UTimelessTowerPlayMode* PlayMode) { Events.Add(TEXT("counters")); }

	TArray<FString> Events;
};

// The score multiplier widget as content lays it out (its value, frame, timer and deterioration
// boxes), looking at the play mode it is given, stepped delayed tick by delayed tick; what it
// hands content is kept as lines.
UCLASS()
class UTestScoreMultiplierWidget : public UArcadeScoreMultiplierWidget
{
	GENERATED_BODY()

public:
	void Use(UCorvainArcadePlayMode* Mode) { PlayMode = Mode; }
	void Step() { DelayTick(1.f / 60.f); }
	void SetStyles(UObject* Active, UObject* Warning)
	{
		WidgetStyle_Active = Active;
		WidgetStyle_Warning = Warning;
		UpdateColorSettings();
	}
	void SetSounds(UAkAudioEvent* Up, UAkAudioEvent* UpFraction)
	{
		AudioEvent_Up = Up;
		AudioEvent_UpFraction = UpFraction;
	}
	// All five painted styles; the value and adrenaline borders only when asked for.
	void PaintWith(const TArray<UObject*>& ActiveTimerInactiveDeterioratingAdrenaline, bool bValueAndAdrenalineBorders);
	// Each border's painted colour by its name: content colour, the brush for the two indicators.
	TMap<FString, FLinearColor> Painted() const;
	FString Value() const;
	FLinearColor TimerColor() const;
	bool AreDeteriorationBoxesCollapsed() const;

	TArray<FString> Events;

protected:
	virtual void NativeOnInitialized() override;
};

// A style object with two colours, of which the widget takes the first.
UCLASS()
class UTestTwoColourStyle : public UObject
{
	GENERATED_BODY()

public:
	UPROPERTY()
	float Weight = 1.f;
	UPROPERTY()
	FLinearColor First = FLinearColor(0.1f, 0.2f, 0.3f, 1.f);
	UPROPERTY()
	FLinearColor Second = FLinearColor(0.9f, 0.8f, 0.7f, 1.f);
};
