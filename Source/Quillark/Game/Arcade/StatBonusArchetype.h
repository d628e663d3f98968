#pragma once

#include "CoreMinimal.h"
#include "Game/Arcade/SocialChallengeScoreBonusArchetype.h"
#include "StatBonusArchetype.generated.h"

class FNumericProperty;

/*
 * A bonus that counts one whole-number field of the score data (ScoreField, e.g. EnemiesKilled):
 * PointsPerUnit a unit, one instance a unit. A field that is not a whole number of the record
 * counts nothing.
 */
UCLASS(Blueprintable)
class QUILLARK_API UStatBonusArchetype : public USocialChallengeScoreBonusArchetype
{
	GENERATED_BODY()

public:
	virtual FSocialChallengeBonusCalculateResult Calculate_Implementation(const FSocialChallengeScoreData& Data, UCorvainArcadeManager* ArcadeManager) override;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Arcade")
	FName ScoreField;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Arcade")
	int32 PointsPerUnit = 0;

private:
	// The field, found once per ScoreField.
	const FNumericProperty* FindField() const;

	mutable const FNumericProperty* Field = nullptr;
	mutable FName FieldName;
};
