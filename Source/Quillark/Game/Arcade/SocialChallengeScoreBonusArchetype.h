#pragma once

#include "CoreMinimal.h"
#include "Game/Arcade/SocialChallengeScoreBonus.h"
#include "Game/Social/SocialChallengeScore.h"
#include "UObject/Object.h"
#include "SocialChallengeScoreBonusArchetype.generated.h"

class UCorvainArcadeManager;

// What an award does to the score multiplier: nothing, set it to, or add to it, value x count.
UENUM(BlueprintType)
enum class ESocialChallengeMultiplierAdjustmentMode : uint8
{
	DoNothing = 0,
	Set = 1,
	Add = 2,
};

/*
 * One kind of score bonus, used through its class default object: content's subclasses turn a
 * run's score data into a bonus and a count (Calculate). Instanced ones are awarded as they grow
 * during the run; the others once, by the final calculation. Bonuses sum per Group; a group that
 * sums to nothing or less adds nothing to the total.
 */
UCLASS(Abstract, Blueprintable)
class QUILLARK_API USocialChallengeScoreBonusArchetype : public UObject
{
	GENERATED_BODY()

public:
	// Zeros unless a subclass says otherwise.
	UFUNCTION(BlueprintNativeEvent, Category = "Arcade")
	FSocialChallengeBonusCalculateResult Calculate(const FSocialChallengeScoreData& Data, UCorvainArcadeManager* ArcadeManager);
	virtual FSocialChallengeBonusCalculateResult Calculate_Implementation(const FSocialChallengeScoreData& Data, UCorvainArcadeManager* ArcadeManager);

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Arcade")
	FText Name;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Arcade")
	FText Group;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Arcade")
	bool NegetiveBonus = false;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Arcade")
	bool Instanced = false;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Arcade")
	int32 SortOrder = 0;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Arcade")
	ESocialChallengeMultiplierAdjustmentMode MultiplierAdjustmentMode = ESocialChallengeMultiplierAdjustmentMode::DoNothing;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Arcade")
	float MultiplierValue = 0.f;
};
