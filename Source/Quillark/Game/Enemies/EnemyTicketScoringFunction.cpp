/*
 * Turns a rule's raw score and block flag into the result ticket managers use. GetScoreForEnemy
 * first lets ignored classes through, then runs the rule natively or through the event call, and
 * last applies mode, inversion and multiplier. AddScores chains several such functions into one
 * sum.
 */
#include "Game/Enemies/EnemyTicketScoringFunction.h"

#include "Game/Enemies/EnemyBase.h"
#include "UObject/Class.h"
#include "UObject/Function.h"

void UEnemyTicketScoringFunction::GetScoreForEnemy(const AEnemyBase* Enemy, uint8 ScoringCategory, float& OutScore, bool& OutBlockTicket) const
{
	// The class's path is built (and allocated) only when there are classes to compare it with:
	// scoring runs for every request of every update.
	if (Enemy && !IgnoredClasses.IsEmpty())
	{
		const FSoftObjectPath EnemyClassPath(Enemy->GetClass());
		for (const TSoftClassPtr<AEnemyBase>& Ignored : IgnoredClasses)
		{
			if (Ignored.ToSoftObjectPath() == EnemyClassPath)
			{
				// Returns before the inversion below, which would otherwise turn this pass into a
				// block.
				OutScore = 0.f;
				OutBlockTicket = false;
				return;
			}
		}
	}
	if (CallsNativeRule())
	{
		CalculateScoreForEnemy_Implementation(Enemy, ScoringCategory, OutScore, OutBlockTicket);
	}
	else
	{
		CalculateScoreForEnemy(Enemy, ScoringCategory, OutScore, OutBlockTicket);
	}
	if (ScoringMode == EEnemyTicketScoringFunctionMode::Filtering)
	{
		OutScore = 1.f;
	}
	else
	{
		// Inversion comes before the multiplier: a raw 0.25 with multiplier 2 gives (1 - 0.25) * 2
		// = 1.5.
		OutScore = (bInvertScoreValue ? 1.f - OutScore : OutScore) * ValueMultiplier;
	}
	if (ScoringMode == EEnemyTicketScoringFunctionMode::Score)
	{
		OutBlockTicket = false;
	}
	else if (bInvertFilteringResult)
	{
		OutBlockTicket = !OutBlockTicket;
	}
}

bool UEnemyTicketScoringFunction::CallsNativeRule() const
{
	const uint32 Version = UClass::GetDispatchVersion();
	if (ResolvedDispatchVersion != Version)
	{
		static const FName RuleName(TEXT("CalculateScoreForEnemy"));
		const UFunction* Native = StaticClass()->FindFunctionByName(RuleName, EIncludeSuperFlag::ExcludeSuper);
		const UFunction* Found = FindFunction(RuleName);
		// The direct call is allowed only if the lookup ends at this class's own function, with no
		// network flag and no script override.
		bCallsNativeRule = Found && Found == Native && !Found->HasAnyFunctionFlags(FUNC_Net) && !GetClass()->FindScriptOverride(RuleName);
		ResolvedDispatchVersion = Version;
	}
	return bCallsNativeRule;
}

void UEnemyTicketScoringFunction::CalculateScoreForEnemy_Implementation(const AEnemyBase* Enemy, uint8 ScoringCategory, float& OutScore,
	bool& OutBlockTicket) const
{
	OutScore = 0.f;
	OutBlockTicket = true;
}

bool UEnemyTicketScoringFunction::AddScores(const TArray<UEnemyTicketScoringFunction*>& Functions, const AEnemyBase* Enemy, uint8 ScoringCategory,
	float& InOutScore)
{
	for (const UEnemyTicketScoringFunction* Function : Functions)
	{
		if (!IsValid(Function))
		{
			continue;
		}
		float Score = 0.f;
		bool bBlock = false;
		Function->GetScoreForEnemy(Enemy, ScoringCategory, Score, bBlock);
		if (bBlock)
		{
			// Scores added before the block stay in InOutScore, so callers must check the return
			// value first.
			return false;
		}
		InOutScore += Score;
	}
	return true;
}
