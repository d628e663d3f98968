#include "Game/Debug/ArcadeReporter.h"

#include "Game/Arcade/CorvainArcadeManager.h"
#include "Game/Arcade/CorvainArcadePlayMode.h"
#include "Game/Arcade/SocialChallengeScoreBonusArchetype.h"
#include "Quillark.h"

namespace
{
// The native class the manager is made of (content classes carry their parent's behaviour).
FString NativeClassName(const UObject* Object)
{
	const UClass* Class = Object->GetClass();
	while (Class != nullptr && !Class->HasAnyClassFlags(CLASS_Native))
	{
		Class = Class->GetSuperClass();
	}
	return Class != nullptr ? Class->GetName() : Object->GetClass()->GetName();
}
}

void UArcadeReporter::Watch(UCorvainArcadePlayMode* PlayMode)
{
	PlayMode->OnBonusAwarded.AddDynamic(this, &UArcadeReporter::HandleBonus);
	PlayMode->OnMultiplierIncrease.AddDynamic(this, &UArcadeReporter::HandleMultiplier);
	PlayMode->OnMultiplierReset.AddDynamic(this, &UArcadeReporter::HandleMultiplier);
	PlayMode->OnChallengeBeatMilestone.AddDynamic(this, &UArcadeReporter::HandleMilestone);
	PlayMode->OnScoreCalculated.AddDynamic(this, &UArcadeReporter::HandleScore);
	if (UCorvainArcadeManager* Manager = PlayMode->GetOwningManager())
	{
		Manager->OnBeginManager.AddUniqueDynamic(this, &UArcadeReporter::HandleBegin);
		Manager->OnScoreSubmitted.AddUniqueDynamic(this, &UArcadeReporter::HandleSubmitted);
		Manager->OnScoreSubmissionFailed.AddUniqueDynamic(this, &UArcadeReporter::HandleSubmissionFailed);
	}
}

void UArcadeReporter::HandleBegin(UCorvainArcadeManager* ArcadeManager)
{
	UE_LOG(LogQuillark, Log, TEXT("Arcade: %s began"), *NativeClassName(ArcadeManager));
}

void UArcadeReporter::HandleBonus(const FSocialChallengeScoreInstance& Bonus)
{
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
