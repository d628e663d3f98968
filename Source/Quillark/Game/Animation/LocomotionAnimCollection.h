#pragma once

#include "CoreMinimal.h"
#include "Game/Animation/LocomotionAnimTypes.h"
#include "Templates/SubclassOf.h"
#include "UObject/Object.h"
#include "LocomotionAnimCollection.generated.h"

class UAnimSequence;

/*
 * The locomotion animations a root-motion character picks from, each with what its analysis
 * measured and how it is played. A query scores every entry against the character's current and
 * wanted motion and answers the best one with the rate to play it at. At run time the
 * collection is only read; saving it in the editor re-syncs the entries with Animations.
 */
UCLASS(BlueprintType)
class QUILLARK_API ULocomotionAnimCollection : public UObject
{
	GENERATED_BODY()

public:
	virtual void PreSave(const class ITargetPlatform* TargetPlatform) override;

	// Brings LocomotionAnimations in step with Animations: an entry per listed sequence, in their
	// order, each holding one object of every special-info class.
	UFUNCTION(CallInEditor, Category = "Locomotion")
	void CacheLocomotionAnimationData();

	UFUNCTION(BlueprintCallable, Category = "Locomotion")
	FLocomotionAnimQueryResult GetBestLocomotionAnim(const FCorvainCharacterLocomotionData& LocomotionData, const FLocomotionAnim& InProgressLocomotionAnim) const;

	// GetBestLocomotionAnim's entry without copying it: null for none, else the entry and its rate.
	const FLocomotionAnim* FindBestLocomotionAnim(const FCorvainCharacterLocomotionData& LocomotionData, const FLocomotionAnim& InProgressLocomotionAnim, float& OutPlayRate) const;

	UFUNCTION(BlueprintCallable, Category = "Locomotion")
	float GetPlayRateForLocomotionAnim(const FLocomotionAnim& LocomotionAnim, const FCorvainCharacterLocomotionData& LocomotionData) const;

	// One candidate's scores (the parts of GetBestLocomotionAnim's total).
	FLocomotionAnimScoringResult ScoreLocomotionAnim(const FLocomotionAnim& Candidate, const FLocomotionAnim& InProgress, const FCorvainCharacterLocomotionData& LocomotionData,
		const FLocomotionAnimScoringSettings& Settings, const FLocomotionAnimScoringContext& Context) const;

	UPROPERTY(EditAnywhere, Category = "Locomotion")
	TArray<UAnimSequence*> Animations;

	UPROPERTY(EditAnywhere, Category = "Locomotion")
	TArray<FLocomotionAnim> LocomotionAnimations;

	UPROPERTY(EditAnywhere, Category = "Locomotion")
	TArray<TSubclassOf<ULocomotionSpecialCharacterInfo_Base>> SpecialInfoClasses;

	UPROPERTY(EditAnywhere, Category = "Locomotion")
	FLocomotionAnimScoringSettings ScoringSettings;

	UPROPERTY(EditAnywhere, Category = "Locomotion")
	bool bPreventRotationToRotationTransitions = true;

	// The lowest and highest play rate of the collection's animations.
	UPROPERTY(EditAnywhere, Category = "Locomotion")
	float MinTimeStretchOverride = 1.f;

	UPROPERTY(EditAnywhere, Category = "Locomotion")
	float MaxTimeStretchOverride = 1.f;

	// How alike two motions are, 1 at best: vectors A and B, with the sign S the change of speed
	// from A to B is expected to have (0: either).
	static float ScoreVectors(const FVector& A, const FVector& B, float S, const FLocomotionAnimScoringSettings& Settings);

private:
	// What every candidate is scored against, worked out once a query.
	struct FScoringFrame;
	FLocomotionAnimScoringResult ScoreCandidate(const FLocomotionAnim& Candidate, const FLocomotionAnim& InProgress, const FCorvainCharacterLocomotionData& LocomotionData,
		const FScoringFrame& Frame, const FLocomotionAnimScoringSettings& Settings, const FLocomotionAnimScoringContext& Context) const;
	float ScoreRotation(const FLocomotionAnim& Candidate, const FRotator& Wanted, const FRotator& EndRotation, const FLocomotionAnimScoringSettings& Settings,
		const FLocomotionAnimScoringContext& Context) const;
	float ScoreSpecialInfo(const FLocomotionAnim& Candidate, const FCorvainCharacterLocomotionData& LocomotionData, const FLocomotionAnimScoringSettings& Settings) const;
	void AddMissingSpecialInfo(FLocomotionAnim& Entry);
};
