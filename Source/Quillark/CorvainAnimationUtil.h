#pragma once

#include "CoreMinimal.h"
#include "Animation/AnimTypes.h"
#include "Game/Components/RootMotionTypes.h"
#include "Kismet/BlueprintFunctionLibrary.h"
#include "CorvainAnimationUtil.generated.h"

class AActor;
class ACorvainCharacter;
class UAnimMontage;
class UAnimSequence;
class UAnimSequenceBase;
class UCharacterAnimAction_Montage;
class USkeletalMeshComponent;

// How a whole-character placement query derives the pelvis offset from its limbs.
UENUM(BlueprintType)
enum class ECorvainIKPelvisVerticalOffsetMode : uint8
{
	None = 0,
	AverageLimbOffsets = 1,
	LowestLimbOffset = 2,
};

// How a limb placement is traced and in which space it is answered.
USTRUCT(BlueprintType)
struct QUILLARK_API FCorvainIKQuerySettings
{
	GENERATED_BODY()

	// Above the mesh's base, where the limb's trace starts.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "IK")
	float IKTraceOffsetUp = 0.f;

	// Below the mesh's base, where it ends.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "IK")
	float IKTraceOffsetDown = 0.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "IK")
	float SphereRadius = 0.f;

	// 0 world, 1 the character's root component, anything else its mesh component.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "IK")
	uint8 ResultTransformSpace = 0;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "IK")
	ECorvainIKPelvisVerticalOffsetMode VerticalOffsetMode = ECorvainIKPelvisVerticalOffsetMode::None;
};

// Where one limb's effector should go.
USTRUCT(BlueprintType)
struct QUILLARK_API FCorvainIKLimbResult
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "IK")
	FName SocketName;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "IK")
	FVector SuggestedLocation = FVector::ZeroVector;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "IK")
	FRotator SuggestedRotation = FRotator::ZeroRotator;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "IK")
	FVector ImpactNormal = FVector::ZeroVector;

	// The surface under the limb relative to the mesh's base.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "IK")
	float VerticalOffset = 0.f;
};

// One character's limb placements and the pelvis offset they suggest.
USTRUCT(BlueprintType)
struct QUILLARK_API FCorvainIKQueryResult
{
	GENERATED_BODY()

	// One per requested socket, in request order.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "IK")
	TArray<FCorvainIKLimbResult> Results;

	// (0, 0, the pelvis's vertical offset).
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "IK")
	FVector SuggestedLocalCharacterOffset = FVector::ZeroVector;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "IK")
	FRotator SuggestedPelvisRotation = FRotator::ZeroRotator;
};

// Animation helpers shared by the game's components.
UCLASS()
class QUILLARK_API UCorvainAnimationUtil : public UBlueprintFunctionLibrary
{
	GENERATED_BODY()

public:
	// The animation's float curve of that name at Time (seconds), found by the name's UID in the
	// curve mapping of the animation's skeleton; 0 without animation, skeleton, UID or curve.
	UFUNCTION(BlueprintPure, Category = "Corvain|Animation")
	static float GetAnimCurveValueAtTime(UAnimSequenceBase* AnimSequenceBase, const FName& CurveName, float Time);

	// The animation the montage plays on slot track MontageTrack at MontageTime (clamped into the
	// track) and the time within it; null without a montage, for a track it lacks or where the
	// track plays nothing (OutSequenceTime then untouched).
	UFUNCTION(BlueprintPure, Category = "Corvain|Animation")
	static UAnimSequenceBase* GetAnimDataFromMontage(const UAnimMontage* AnimMontage, float MontageTime, int32 MontageTrack, float& OutSequenceTime);

	// How far the sequence's root turns from StartTime to EndTime (an end of 0 or less: its
	// end), each axis in (-180, 180]; zero without a live sequence. A half turn (within a degree
	// of 180) takes the way its early frames turn: +-179.9.
	UFUNCTION(BlueprintPure, Category = "Corvain|Animation")
	static FRotator GetNormalizedAnimRootMotionRotation(const UAnimSequence* AnimSequence, float StartTime, float EndTime);

	// The bone's reference pose from the component's mesh: relative to its parent with
	// bInParentSpace (and always for the root bone), else composed up the parent chain into the
	// component's space, the root bone's own transform only with bIncludeRoot. Identity without a
	// live component and mesh, or for an index the mesh lacks.
	UFUNCTION(BlueprintPure, Category = "Corvain|Animation")
	static FTransform GetBoneRefPoseTransform(const USkeletalMeshComponent* SkeletalMeshComponent, int32 BoneIndex, bool bInParentSpace, bool bIncludeRoot);

	// The root motion between the times (an end of 0 or less: the whole play length); zero
	// without a live asset.
	UFUNCTION(BlueprintPure, Category = "Corvain|Animation")
	static FRootMotionDelta ExtractAnimRootMotionDelta(UAnimSequence* Anim, float StartTime, float EndTime);
	UFUNCTION(BlueprintPure, Category = "Corvain|Animation")
	static FRootMotionDelta ExtractMontageRootMotionDelta(UAnimMontage* Anim, float StartTime, float EndTime);

	// A copy of the montage's notify events, in order; empty without a montage.
	UFUNCTION(BlueprintPure, Category = "Corvain|Animation")
	static void GetAnimationNotifyEventsFromMontage(const UAnimMontage* AnimationMontage, TArray<FAnimNotifyEvent>& NotifyEvents);

	// The montage's rate scale; 1 without a montage.
	UFUNCTION(BlueprintPure, Category = "Corvain|Animation")
	static float GetMontageRateScale(UAnimMontage* Montage);

	/*
	 * Whether a capsule can follow the montage's root motion from StartingLocation: NumRaycasts
	 * equal steps of its length, each step's motion scaled by MeshScale and turned by
	 * StartingRotation, swept on the wall channel in ContextObject's world (which the sweep
	 * ignores). False without a live action or context; true for no steps.
	 */
	UFUNCTION(BlueprintPure, Category = "Corvain|Animation")
	static bool IsAnimRootMotionPathClear(UCharacterAnimAction_Montage* Anim, const FVector& StartingLocation, const FRotator& StartingRotation, const FVector& MeshScale,
		float CapsuleRadius, float CapsuleHalfHeight, int32 NumRaycasts, AActor* ContextObject);
	// The same with the actor's first skeletal mesh's scale and its capsule (radius and half
	// height 1 without one).
	UFUNCTION(BlueprintPure, Category = "Corvain|Animation")
	static bool IsAnimRootMotionPathClearForActorFromLocation(UCharacterAnimAction_Montage* Anim, AActor* Actor, const FVector& StartingLocation, const FRotator& StartingRotation,
		int32 NumRaycasts);

	// Whether nothing on the wall channel stands between where the montage's whole root motion
	// ends and DesiredVisibleLocation.
	UFUNCTION(BlueprintPure, Category = "Corvain|Animation")
	static bool IsLocationVisibleAfterAnimRootMotion(UCharacterAnimAction_Montage* Anim, const FVector& StartingLocation, const FRotator& StartingRotation, const FVector& MeshScale,
		const FVector& DesiredVisibleLocation, AActor* ContextObject);
	UFUNCTION(BlueprintPure, Category = "Corvain|Animation")
	static bool IsLocationVisibleAfterAnimRootMotionForActorFromLocation(UCharacterAnimAction_Montage* Anim, AActor* Actor, const FVector& StartingLocation,
		const FRotator& StartingRotation, const FVector& DesiredVisibleLocation);

	// Where one limb should be placed: a sphere swept down the socket's vertical on the
	// visibility channel, from IKTraceOffsetUp above the mesh's base to IKTraceOffsetDown below.
	// Over a gap the socket itself, an up normal and no offset.
	UFUNCTION(BlueprintCallable, Category = "Corvain|Animation")
	static FCorvainIKLimbResult CalculateIKResultForLimb(ACorvainCharacter* Character, FName LimbSocketName, const FCorvainIKQuerySettings& QuerySettings);
	// Every limb's placement and the pelvis offset the settings' mode makes of them.
	UFUNCTION(BlueprintCallable, Category = "Corvain|Animation")
	static FCorvainIKQueryResult QueryIKForCharacter(ACorvainCharacter* Character, const TArray<FName>& LimbSocketNames, const FCorvainIKQuerySettings& QuerySettings);

	/*
	 * A bone's transform in the sequence at SequenceTime: relative to its parent with
	 * bInParentSpace (and always for the root bone), else composed up the parent chain into the
	 * component's space, the root bone's own only with bIncludeRoot. A bone without a track of its
	 * own is sampled from track 0. Identity without a live sequence and skeleton, for an index the
	 * skeleton lacks, or for a sequence with no tracks or more than 512.
	 */
	static FTransform GetAnimBoneTransformAtTime(const UAnimSequence* AnimSequence, float SequenceTime, int32 BoneIndex, bool bInParentSpace, bool bIncludeRoot, bool bUseRawData);
	// The same for a bone named in the sequence's skeleton, from the played (compressed) tracks.
	UFUNCTION(BlueprintPure, Category = "Corvain|Animation")
	static FTransform GetAnimBoneTransformAtTime(const UAnimSequence* AnimSequence, float SequenceTime, FName BoneName, bool bInParentSpace, bool bIncludeRoot);
	// One transform per bone asked, in order, without the root bone's own; identity for a bone the
	// skeleton lacks.
	static TArray<FTransform> GetAnimBoneTransformsAtTime(const UAnimSequence* AnimSequence, float SequenceTime, const TArray<int32>& BoneIndices, bool bInParentSpace, bool bUseRawData);
	UFUNCTION(BlueprintPure, Category = "Corvain|Animation")
	static TArray<FTransform> GetAnimBoneTransformsAtTime(const UAnimSequence* AnimSequence, float SequenceTime, const TArray<FName>& BoneNames, bool bInParentSpace);

	/*
	 * Pose matching of root-motion locomotion: the earliest time, in steps of DeltaTime over the
	 * sequence (looping: the first step's motion comes from the end), where the sequence's bones
	 * (component space, without the root's own) best match the tracked ones in place (height
	 * weighing nine times) and in motion, and its score: up to 1.25 a bone. The outputs stay as
	 * given when no search can run (no live sequence, a length or time step under 1e-8, no
	 * tracked bones).
	 */
	UFUNCTION(BlueprintPure, Category = "Corvain|Animation")
	static void GetAnimTimeAndScoreMatchingBoneData(UAnimSequence* AnimSequence, const TArray<FTrackedCharacterBoneData>& CharacterBoneData, float DeltaTime, float& OutTime, float& OutScore);
	// The time of that search; 0 when it cannot run.
	UFUNCTION(BlueprintPure, Category = "Corvain|Animation")
	static float GetAnimTimeMatchingBoneData(UAnimSequence* AnimSequence, const TArray<FTrackedCharacterBoneData>& CharacterBoneData, float DeltaTime);
	// How well the pose at SampleTime matches the tracked bones' places: up to 1 a bone, 0.5 for a
	// bone 100 units off; 0 without a live sequence of some length or tracked bones.
	UFUNCTION(BlueprintPure, Category = "Corvain|Animation")
	static float GetAnimPoseMatchingScoreForFrame(UAnimSequence* AnimSequence, const TArray<FTrackedCharacterBoneData>& CharacterBoneData, float SampleTime);
};
