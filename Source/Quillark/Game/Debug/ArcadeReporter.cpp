/*
 * Turns the delegates of an arcade play mode and its manager into log lines. A reporter can start
 * from a play mode and reach its manager, or start from a manager and pick up the play mode when
 * the manager begins. Both routes bind with AddUniqueDynamic, so where they overlap a handler is
 * still bound once and an event gives one line. Tower play modes take a further step, which also
 * listens to the save game's flags and catches up on state reached before the binding.
 */
#include "Game/Debug/ArcadeReporter.h"

#include "Game/Arcade/CorvainArcadeManager.h"
#include "Game/Arcade/CorvainArcadePlayMode.h"
#include "CorvainSaveGame.h"
#include "Game/Arcade/SocialChallengeScoreBonusArchetype.h"
#include "Game/Arcade/TimelessTowerPlayMode.h"
#include "UObject/UObjectGlobals.h"
#include "Quillark.h"

namespace
{
// The native class the manager is made of (content classes carry their parent's behaviour).
FString NativeClassName(const UObject* Object)
{
	// A Blueprint class lacks CLASS_Native, so the walk climbs past it to the first C++ parent: a
	// Blueprint made from UCorvainArcadeManager logs as "CorvainArcadeManager".
	const UClass* Class = Object->GetClass();
	while (Class != nullptr && !Class->HasAnyClassFlags(CLASS_Native))
	{
		Class = Class->GetSuperClass();
	}
	return Class != nullptr ? Class->GetName() : Object->GetClass()->GetName();
}
}

UArcadeReporter* UArcadeReporter::FindOrCreate(UCorvainArcadeManager& Manager)
{
	// The fixed name under the manager is the key that makes a second call find the first call's
	// object. Neither the manager as outer nor the bound delegates keep the reporter from garbage
	// collection, so a caller has to hold it in a UPROPERTY, as UArcadeTestPlayMode does.
	UArcadeReporter* Reporter = FindObjectFast<UArcadeReporter>(&Manager, TEXT("ArcadeReporter"));
	return Reporter != nullptr ? Reporter : NewObject<UArcadeReporter>(&Manager, TEXT("ArcadeReporter"));
}

void UArcadeReporter::Watch(UCorvainArcadePlayMode* PlayMode)
{
	UTimelessTowerPlayMode* Tower = Cast<UTimelessTowerPlayMode>(PlayMode);
	PlayMode->OnBonusAwarded.AddUniqueDynamic(this, &UArcadeReporter::HandleBonus);
	PlayMode->OnMultiplierIncrease.AddUniqueDynamic(this, &UArcadeReporter::HandleMultiplier);
	// Resets and rises share one handler and log the same kind of line, so a tower's resets are
	// kept out by not binding them at all.
	if (Tower == nullptr)
	{
		PlayMode->OnMultiplierReset.AddUniqueDynamic(this, &UArcadeReporter::HandleMultiplier);
	}
	PlayMode->OnChallengeBeatMilestone.AddUniqueDynamic(this, &UArcadeReporter::HandleMilestone);
	PlayMode->OnScoreCalculated.AddUniqueDynamic(this, &UArcadeReporter::HandleScore);
	// With no owning manager the play mode's own events are still logged.
	if (UCorvainArcadeManager* Manager = PlayMode->GetOwningManager())
	{
		Manager->OnBeginManager.AddUniqueDynamic(this, &UArcadeReporter::HandleBegin);
		Manager->OnScoreSubmitted.AddUniqueDynamic(this, &UArcadeReporter::HandleSubmitted);
		Manager->OnScoreSubmissionFailed.AddUniqueDynamic(this, &UArcadeReporter::HandleSubmissionFailed);
	}
	if (Tower != nullptr)
	{
		WatchTower(Tower);
	}
}

void UArcadeReporter::WatchManager(UCorvainArcadeManager* Manager)
{
	Manager->OnBeginManager.AddUniqueDynamic(this, &UArcadeReporter::HandleBegin);
	// The same event gets two handlers: HandleBegin writes the line, and this one attaches to the
	// play mode, which is fetched anew at each beginning.
	Manager->OnBeginManager.AddUniqueDynamic(this, &UArcadeReporter::HandleManagerBegan);
	Manager->OnScoreSubmitted.AddUniqueDynamic(this, &UArcadeReporter::HandleSubmitted);
	Manager->OnScoreSubmissionFailed.AddUniqueDynamic(this, &UArcadeReporter::HandleSubmissionFailed);
}

void UArcadeReporter::HandleManagerBegan(UCorvainArcadeManager* Manager)
{
	if (UCorvainArcadePlayMode* PlayMode = Manager->GetPlayMode())
	{
		Watch(PlayMode);
	}
}

// The play mode began before its manager told of it: its opening phase and pause are told from
// its state.
void UArcadeReporter::WatchTower(UTimelessTowerPlayMode* PlayMode)
{
	// This test has to come before the binding below. On the first call nothing is bound yet, so
	// the current state is logged by calling the handlers directly; on a later call for the same
	// play mode the binding exists and nothing is logged twice.
	if (!PlayMode->OnPhaseBegin.IsAlreadyBound(this, &UArcadeReporter::HandlePhaseBegin))
	{
		// Phase 0 counts as begun; a negative phase logs nothing.
		if (PlayMode->GetPhase() >= 0)
		{
			HandlePhaseBegin(PlayMode, PlayMode->GetPhase());
		}
		if (PlayMode->GetPauseDuration() > 0.f)
		{
			HandlePause(PlayMode);
		}
	}
	PlayMode->OnPhaseBegin.AddUniqueDynamic(this, &UArcadeReporter::HandlePhaseBegin);
	PlayMode->OnDeteriorationPauseBegin.AddUniqueDynamic(this, &UArcadeReporter::HandlePause);
	// The flags belong to the save game, not to the play mode, so this hears every flag change it
	// announces while bound.
	if (UCorvainSaveGame* SaveGame = UCorvainSaveGame::Get(PlayMode))
	{
		SaveGame->OnFlagChanged.AddUniqueDynamic(this, &UArcadeReporter::HandleFlag);
	}
}

void UArcadeReporter::HandlePhaseBegin(UTimelessTowerPlayMode* PlayMode, int32 Phase)
{
	UE_LOG(LogQuillark, Log, TEXT("Arcade: phase %d begins"), Phase);
}

void UArcadeReporter::HandlePause(UTimelessTowerPlayMode* PlayMode)
{
	UE_LOG(LogQuillark, Log, TEXT("Arcade: deterioration paused %.1f s"), PlayMode->GetPauseDuration());
}

void UArcadeReporter::HandleFlag(UCorvainSaveGame* SaveGame, FName Flag)
{
	// The event tells of a change in either direction, so a flag that was just cleared is passed
	// over.
	if (SaveGame->GetFlag(Flag))
	{
		UE_LOG(LogQuillark, Log, TEXT("Arcade: flag %s"), *Flag.ToString());
	}
}

void UArcadeReporter::HandleBegin(UCorvainArcadeManager* ArcadeManager)
{
	UE_LOG(LogQuillark, Log, TEXT("Arcade: %s began"), *NativeClassName(ArcadeManager));
}

void UArcadeReporter::HandleBonus(const FSocialChallengeScoreInstance& Bonus)
{
	// A bonus without an archetype is still logged, with an empty name.
	const FString Name = Bonus.Archetype != nullptr ? Bonus.Archetype->Name.ToString() : FString();
	UE_LOG(LogQuillark, Log, TEXT("Arcade: bonus %s +%d (x %g)"), *Name, Bonus.FinalScore, Bonus.Multiplier);
}

void UArcadeReporter::HandleMultiplier(float Multiplier)
{
	UE_LOG(LogQuillark, Log, TEXT("Arcade: multiplier %g"), Multiplier);
}

void UArcadeReporter::HandleMilestone(const FString& Username, int64 Score, int64 Rank)
{
	UE_LOG(LogQuillark, Log, TEXT("Arcade: milestone %s %lld passed"), *Username, Score);
}

void UArcadeReporter::HandleScore(UCorvainArcadePlayMode* PlayMode, bool bFinalScore)
{
	// Scores calculated during the run arrive here too and are dropped.
	if (bFinalScore)
	{
		UE_LOG(LogQuillark, Log, TEXT("Arcade: final score %lld"), PlayMode->GetCurrentScore());
	}
}

void UArcadeReporter::HandleSubmitted(UCorvainArcadeManager* Manager, int64 Id, int64 Rank)
{
	UE_LOG(LogQuillark, Log, TEXT("Arcade: score submitted, rank %lld"), Rank);
}

void UArcadeReporter::HandleSubmissionFailed(UCorvainArcadeManager* Manager, int64 Id)
{
	UE_LOG(LogQuillark, Log, TEXT("Arcade: score submission failed"));
}
