#pragma once

#include "CoreMinimal.h"
#include "Animation/AnimSequenceBase.h"
#include "AnimSequence.generated.h"

// One authored pose of the root bone: where the root is and which way it faces at a time of the
// sequence, relative to the sequence's start. Between keys the root moves linearly.
USTRUCT(BlueprintType)
struct ENGINE_API FRootMotionKey
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, Category = "RootMotion")
	float Time = 0.f;

	UPROPERTY(EditAnywhere, Category = "RootMotion")
	FVector Translation = FVector::ZeroVector;

	// Degrees about the up axis.
	UPROPERTY(EditAnywhere, Category = "RootMotion")
	float Yaw = 0.f;
};

// One authored location of a bone, in the space of the mesh, at a time of the sequence.
USTRUCT(BlueprintType)
struct ENGINE_API FBoneLocationKey
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, Category = "Pose")
	float Time = 0.f;

	UPROPERTY(EditAnywhere, Category = "Pose")
	FVector Location = FVector::ZeroVector;
};

// Where one bone is over the sequence: a few authored keys, linear between them. The least pose
// data a pose match needs (the feet of a walk, say), not a skeleton's animation.
USTRUCT(BlueprintType)
struct ENGINE_API FBoneLocationTrack
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, Category = "Pose")
	FName BoneName;

	// Kept in time order (sorted on load).
	UPROPERTY(EditAnywhere, Category = "Pose")
	TArray<FBoneLocationKey> Keys;
};

// A plain animation sequence. Bones have no full poses here: the root bone's motion is a short
// list of authored keys, which is what root-motion movement reads, and a few bones may carry
// location tracks, which is what pose matching reads.
UCLASS(BlueprintType)
class ENGINE_API UAnimSequence : public UAnimSequenceBase
{
	GENERATED_BODY()

public:
	// Kept in time order (sorted on load and by SetRootMotionKeys).
	UPROPERTY(EditAnywhere, Category = "RootMotion")
	TArray<FRootMotionKey> RootMotionKeys;

	UPROPERTY(EditAnywhere, Category = "Pose")
	TArray<FBoneLocationTrack> BoneLocationTracks;

	// Whether the root's motion is extracted for movement; off, the sequence gives none.
	UPROPERTY(EditAnywhere, Category = "RootMotion")
	bool bEnableRootMotion = false;

	// Whether the root bone is held at the origin of the pose while the motion is extracted.
	UPROPERTY(EditAnywhere, Category = "RootMotion")
	bool bForceRootLock = false;

	virtual void PostLoad() override;

	void SetRootMotionKeys(const TArray<FRootMotionKey>& Keys);
	// The root's motion from StartTime to EndTime, in the space of the root at StartTime (no
	// looping: times are clamped to the sequence). Identity while extraction is off, or for a
	// range that does not go forwards.
	FTransform ExtractRootMotionFromRange(float StartTime, float EndTime) const;
	// The root's pose at a time relative to the sequence's start, clamped to the keys.
	FTransform EvaluateRootPose(float Time) const;
	bool HasRootMotion() const { return bEnableRootMotion && RootMotionKeys.Num() > 0; }
	// The bone's authored location at a time (clamped to its keys); false when no track names it.
	bool EvaluateBoneLocation(FName BoneName, float Time, FVector& OutLocation) const;

private:
	void SortRootMotionKeys();
	void SortBoneLocationKeys();
};
