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

// One bone's animation: its location, rotation and scale keys relative to its parent, each list
// spread evenly over the sequence (first key at 0, last at the end); one key holds still, and a
// track without scale keys keeps unit scale.
USTRUCT(BlueprintType)
struct ENGINE_API FRawAnimSequenceTrack
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, Category = "Pose")
	TArray<FVector> PosKeys;

	UPROPERTY(EditAnywhere, Category = "Pose")
	TArray<FQuat> RotKeys;

	UPROPERTY(EditAnywhere, Category = "Pose")
	TArray<FVector> ScaleKeys;
};

// Which bone of the sequence's skeleton a track animates.
USTRUCT(BlueprintType)
struct ENGINE_API FTrackToSkeletonMap
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, Category = "Pose")
	int32 BoneTreeIndex = 0;
};

// A plain animation sequence. The root bone's motion is a short list of authored keys, which is
// what root-motion movement reads; bones may carry tracks of keys against the skeleton, which is
// what bone queries and pose matching read. The tracks come twice, as authored (raw) and as
// played (compressed): we keep no compression of our own, so the played set is the authored one
// unless the file gives its own.
UCLASS(BlueprintType)
class ENGINE_API UAnimSequence : public UAnimSequenceBase
{
	GENERATED_BODY()

public:
	// Kept in time order (sorted on load and by SetRootMotionKeys).
	UPROPERTY(EditAnywhere, Category = "RootMotion")
	TArray<FRootMotionKey> RootMotionKeys;

	// At most this many keys of a kind in one track; a file with more is refused while it loads.
	static constexpr int32 MaxKeysPerTrack = 100000;

	UPROPERTY(EditAnywhere, Category = "Pose")
	TArray<FRawAnimSequenceTrack> RawAnimationData;

	// One entry per raw track.
	UPROPERTY(EditAnywhere, Category = "Pose")
	TArray<FTrackToSkeletonMap> TrackToSkeletonMapTable;

	UPROPERTY(EditAnywhere, Category = "Pose")
	TArray<FRawAnimSequenceTrack> CompressedTracks;

	UPROPERTY(EditAnywhere, Category = "Pose")
	TArray<FTrackToSkeletonMap> CompressedTrackToSkeletonMapTable;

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
	const TArray<FTrackToSkeletonMap>& GetRawTrackToSkeletonMapTable() const { return TrackToSkeletonMapTable; }
	const TArray<FTrackToSkeletonMap>& GetCompressedTrackToSkeletonMapTable() const { return CompressedTrackToSkeletonMapTable; }
	// The track's bone transform (relative to its parent) at a time clamped into the sequence,
	// between keys linear (rotations blended the shorter way and normalised); identity for a
	// track the set lacks.
	void GetBoneTransform(FTransform& OutAtom, int32 TrackIndex, float Time, bool bUseRawData) const;
	// Makes the played tracks the authored ones (done on load when the file gives none).
	void CopyRawTracksToCompressed();
	// Why a track set breaks the bounds (too many keys), or empty.
	FString ValidateTracks() const;

private:
	void SortRootMotionKeys();
};
