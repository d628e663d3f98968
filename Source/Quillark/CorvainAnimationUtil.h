#pragma once

#include "CoreMinimal.h"
#include "Game/Components/RootMotionTypes.h"
#include "Kismet/BlueprintFunctionLibrary.h"
#include "CorvainAnimationUtil.generated.h"

class UAnimMontage;
class UAnimSequence;
class UAnimSequenceBase;

// Animation helpers shared by the game's components.
UCLASS()
class QUILLARK_API UCorvainAnimationUtil : public UBlueprintFunctionLibrary
{
	GENERATED_BODY()

public:
	// The value of the animation's named float curve at Time (seconds); 0 without animation or curve.
	UFUNCTION(BlueprintPure, Category = "Corvain|Animation")
	static float GetAnimCurveValueAtTime(const UAnimSequenceBase* Animation, FName CurveName, float Time);

	// The animation the montage plays on slot track MontageTrack at MontageTime (clamped into the
	// track) and the time within it; null without a montage, for a track it lacks or where the
	// track plays nothing (OutSequenceTime then untouched).
	UFUNCTION(BlueprintPure, Category = "Corvain|Animation")
	static UAnimSequenceBase* GetAnimDataFromMontage(const UAnimMontage* AnimMontage, float MontageTime, int32 MontageTrack, float& OutSequenceTime);

	// How far the sequence's root turns from StartTime to EndTime (an end of 0 or less: its
	// end), each axis in (-180, 180]; zero without a live sequence.
	UFUNCTION(BlueprintPure, Category = "Corvain|Animation")
	static FRotator GetNormalizedAnimRootMotionRotation(const UAnimSequence* Sequence, float StartTime, float EndTime);

	// Pose matching of root-motion locomotion: the time of a sequence whose bones (its bone
	// location tracks) best match the tracked ones in place and in motion, and how well (0..1,
	// higher is better). A sequence with no track for any tracked bone matches alike everywhere:
	// the start, score 0. The outputs stay as given when no search can run (no live sequence,
	// no tracked bones or a time step under 1e-8).
	UFUNCTION(BlueprintCallable, Category = "Corvain|Animation")
	static void GetAnimTimeAndScoreMatchingBoneData(const UAnimSequence* Sequence, const TArray<FTrackedCharacterBoneData>& BoneData, float DeltaTime, float& OutTime, float& OutScore);
	UFUNCTION(BlueprintPure, Category = "Corvain|Animation")
	static float GetAnimTimeMatchingBoneData(const UAnimSequence* Sequence, const TArray<FTrackedCharacterBoneData>& BoneData, float DeltaTime);
	UFUNCTION(BlueprintPure, Category = "Corvain|Animation")
	static float GetAnimPoseMatchingScoreForFrame(const UAnimSequence* Sequence, const TArray<FTrackedCharacterBoneData>& BoneData, float FrameTime);
};
