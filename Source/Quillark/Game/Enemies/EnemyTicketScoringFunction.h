#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "UObject/SoftObjectPtr.h"
#include "EnemyTicketScoringFunction.generated.h"

class AEnemyBase;

UENUM(BlueprintType)
enum class EEnemyTicketScoringFunctionMode : uint8
{
	Filtering = 0,
	Score = 1,
	FilteringAndScore = 2,
};

/**
 * Rates or filters an enemy asking for a ticket. Content subclasses override CalculateScoreForEnemy
 * with the rule; GetScoreForEnemy applies the shared post-processing: a filter that lets the enemy
 * pass adds 1, a pure score never blocks, and enemies of exactly an ignored class pass with 0.
 */
UCLASS(Abstract, Blueprintable, EditInlineNew, DefaultToInstanced)
class QUILLARK_API UEnemyTicketScoringFunction : public UObject
{
	GENERATED_BODY()

public:
	UFUNCTION(BlueprintPure, Category = "Tickets")
	void GetScoreForEnemy(const AEnemyBase* Enemy, uint8 ScoringCategory, float& OutScore, bool& OutBlockTicket) const;

	// A list of functions: scores add up in order, the first block ends the list without its score.
	// Returns false when a function blocked.
	static bool AddScores(const TArray<UEnemyTicketScoringFunction*>& Functions, const AEnemyBase* Enemy, uint8 ScoringCategory, float& InOutScore);

protected:
	// The native rule blocks every enemy with no score: a function content did not write filters all.
	UFUNCTION(BlueprintNativeEvent, Category = "Tickets")
	void CalculateScoreForEnemy(const AEnemyBase* Enemy, uint8 ScoringCategory, float& OutScore, bool& OutBlockTicket) const;
	virtual void CalculateScoreForEnemy_Implementation(const AEnemyBase* Enemy, uint8 ScoringCategory, float& OutScore, bool& OutBlockTicket) const;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Tickets")
	float ValueMultiplier = 1.f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Tickets")
	EEnemyTicketScoringFunctionMode ScoringMode = EEnemyTicketScoringFunctionMode::Score;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Tickets")
	bool bInvertScoreValue = false;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Tickets")
	bool bInvertFilteringResult = false;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Tickets")
	TArray<TSoftClassPtr<AEnemyBase>> IgnoredClasses;

private:
	// Whether the event call would reach the C++ rule (no content body or override in between):
	// scoring runs for every request of every update, so the answer is kept until any class's
	// dispatch changes.
	bool CallsNativeRule() const;

	mutable uint32 ResolvedDispatchVersion = 0;
	mutable bool bCallsNativeRule = false;
};

// A list of scoring functions that a map value can hold.
USTRUCT(BlueprintType)
struct QUILLARK_API FTicketScoreFunctionArray
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, Instanced, BlueprintReadOnly, Category = "Tickets")
	TArray<UEnemyTicketScoringFunction*> ScoringFunctions;
};
