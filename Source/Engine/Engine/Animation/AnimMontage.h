#pragma once

#include "CoreMinimal.h"
#include "AlphaBlend.h"
#include "Animation/AnimSequenceBase.h"
#include "Animation/AnimTrack.h"
#include "AnimMontage.generated.h"

class UAnimInstance;
class UAnimMetaData;
class UAnimMontage;
class UAnimSequence;

// One instance's own listeners: (montage, interrupted).
DECLARE_DELEGATE_TwoParams(FOnMontageBlendingOutStarted, UAnimMontage*, bool);
DECLARE_DELEGATE_TwoParams(FOnMontageEnded, UAnimMontage*, bool);

UENUM()
enum class EMontagePlayReturnType : uint8
{
	// The montage's length in seconds of the montage.
	MontageLength,
	// The seconds of play time it takes at the requested rate.
	Duration,
};

// A named part of a montage from its start time to the next section's start (or the montage's
// end). At its end play goes on at the start of NextSectionName; without one the montage ends.
USTRUCT(BlueprintType)
struct ENGINE_API FCompositeSection
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, Category = "Section")
	FName SectionName;

	UPROPERTY(EditAnywhere, Category = "Section")
	float StartTime = 0.f;

	UPROPERTY(EditAnywhere, Category = "Section")
	FName NextSectionName;

	UPROPERTY(EditAnywhere, Instanced, Category = "Section")
	TArray<UAnimMetaData*> MetaData;

	float GetTime() const { return StartTime; }
	void SetTime(float InTime) { StartTime = InTime; }
	const TArray<UAnimMetaData*>& GetMetaData() const { return MetaData; }
};

// One track of a montage: the slot of the animation graph it plays in and the segments it plays
// there (the first track's root motion is the montage's).
USTRUCT(BlueprintType)
struct ENGINE_API FSlotAnimationTrack
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, Category = "Slot")
	FName SlotName = FName(TEXT("DefaultSlot"));

	UPROPERTY(EditAnywhere, Category = "Slot")
	FAnimTrack AnimTrack;
};

// A montage: an animation that gameplay plays on a character by code, with its own notifies,
// curves and sections. A montage without sections plays from its start position to its end as
// one piece. It plays in the slots of its tracks (one, "DefaultSlot", unless the content names
// others) and belongs to a slot group: starting a montage stops the others of its group.
UCLASS(BlueprintType)
class ENGINE_API UAnimMontage : public UAnimSequenceBase
{
	GENERATED_BODY()

public:
	UAnimMontage();

	// What a montage read from a content file may hold: root motion walks segments and loops one
	// by one.
	static constexpr int32 MaxSegmentsPerTrack = 1024;
	static constexpr int32 MaxLoopingCount = 100000;

	UPROPERTY(EditAnywhere, Category = "Montage")
	float BlendInTime = 0.25f;

	UPROPERTY(EditAnywhere, Category = "Montage")
	float BlendOutTime = 0.25f;

	// The curves of the blends in and out.
	UPROPERTY(EditAnywhere, Category = "Montage")
	EAlphaBlendOption BlendInOption = EAlphaBlendOption::Linear;

	UPROPERTY(EditAnywhere, Category = "Montage")
	EAlphaBlendOption BlendOutOption = EAlphaBlendOption::Linear;

	// Seconds before the end at which the blend-out starts; negative: the blend-out ends with the
	// montage.
	UPROPERTY(EditAnywhere, Category = "Montage")
	float BlendOutTriggerTime = -1.f;

	UPROPERTY(EditAnywhere, Category = "Montage")
	TArray<FSlotAnimationTrack> SlotAnimTracks;

	// The slot group; montages of one group replace each other, other groups play beside them.
	UPROPERTY(EditAnywhere, Category = "Montage")
	FName GroupName = FName(TEXT("DefaultGroup"));

	// Kept in start-time order (sorted on load and on add): a section ends where the next begins.
	UPROPERTY(EditAnywhere, Category = "Montage")
	TArray<FCompositeSection> CompositeSections;

	virtual void PostLoad() override;
	// Empty when every track is within the bounds above with finite times; else what is not.
	FString ValidateTracks() const;

	// Adds a section at a time in start-time order; INDEX_NONE when the name is taken.
	int32 AddAnimCompositeSection(FName InSectionName, float StartTime);
	// The first section of that name; INDEX_NONE without one.
	int32 GetSectionIndex(FName InSectionName) const;
	FName GetSectionName(int32 SectionIndex) const;
	bool IsValidSectionName(FName InSectionName) const { return GetSectionIndex(InSectionName) != INDEX_NONE; }
	bool IsValidSectionIndex(int32 SectionIndex) const { return CompositeSections.IsValidIndex(SectionIndex); }
	// The section holding a position (its start inclusive); INDEX_NONE before the first section,
	// outside the montage or without sections.
	int32 GetSectionIndexFromPosition(float Position) const;
	// As the engine's montage reports them: an index past the sections starts at 0 and ends at the
	// montage's end, INDEX_NONE ends where the first section starts.
	void GetSectionStartAndEndTime(int32 SectionIndex, float& OutStartTime, float& OutEndTime) const;
	float GetSectionLength(int32 SectionIndex) const;
	// The metadata of the named section (of every section for None). Sequences here carry no
	// metadata, so bIncludeSequence and SlotName add nothing.
	TArray<UAnimMetaData*> GetSectionMetaData(FName SectionName, bool bIncludeSequence = true, FName SlotName = NAME_None) const;

	float GetDefaultBlendInTime() const { return BlendInTime; }
	float GetDefaultBlendOutTime() const { return BlendOutTime; }
	FAlphaBlendArgs GetBlendInArgs() const { return FAlphaBlendArgs(BlendInTime, BlendInOption); }
	FAlphaBlendArgs GetBlendOutArgs() const { return FAlphaBlendArgs(BlendOutTime, BlendOutOption); }
	FName GetGroupName() const { return GroupName; }
	// Whether one of the tracks plays in that slot.
	bool IsValidSlot(FName InSlotName) const;

	// A montage of its own for a sequence: one segment of the whole sequence at the sequence's rate
	// scale, LoopCount times, in one slot (its group is named after the slot). The rate and start
	// time are the caller's to give Montage_Play; BlendOutTriggerTime as the property.
	static UAnimMontage* CreateSlotAnimationAsDynamicMontage(UAnimSequence* Asset, FName SlotNodeName, float BlendInTime = 0.25f, float BlendOutTime = 0.25f,
		float InPlayRate = 1.f, int32 LoopCount = 1, float InBlendOutTriggerTime = -1.f, float InTimeToStartMontageAt = 0.f);
	// Whether a segment of the first track plays a sequence with root motion.
	bool HasRootMotion() const;
	// The root motion of the first track between two montage positions (forwards only, through
	// its segments and their loops), in the space of the root at the first; identity without.
	FTransform ExtractRootMotionFromTrackRange(float StartTrackPosition, float EndTrackPosition) const;

private:
	void SortSections();
};

// One playing of a montage on an anim instance.
struct ENGINE_API FAnimMontageInstance
{
	UAnimMontage* Montage = nullptr;
	float Position = 0.f;
	float PlayRate = 1.f;
	bool bPlaying = true;
	// Indices of the montage's notify states whose window the position is in.
	TArray<int32> ActiveNotifyStates;
	// This instance's own listeners, run before the anim instance's broadcasts.
	FOnMontageBlendingOutStarted OnMontageBlendingOutStarted;
	FOnMontageEnded OnMontageEnded;

	int32 GetInstanceID() const { return InstanceID; }
	// Playing: neither ended nor stopped. A stopped instance may still blend out.
	bool IsActive() const { return bActive; }
	// Stopped before its end (by a stop or a newer montage).
	bool WasInterrupted() const { return bInterrupted; }
	// How much of the pose is this montage's, 0 to 1: rising over its blend-in, falling over the
	// blend-out of a stop.
	float GetWeight() const { return Blend.GetBlendedValue(); }
	// Where the weight is heading: 1 while active, 0 once stopped.
	float GetDesiredWeight() const { return Blend.GetDesiredValue(); }
	float GetPosition() const { return Position; }
	float GetPlayRate() const { return PlayRate; }
	void SetPosition(float InPosition) { Position = InPosition; }
	void SetPlayRate(float InPlayRate) { PlayRate = InPlayRate; }

	// The section the position is in (None without one) and the section play goes on with after it.
	FName GetCurrentSection() const;
	int32 GetCurrentSectionIndex() const;
	FName GetNextSection() const;
	int32 GetNextSectionID(int32 CurrentSectionID) const;
	// Moves to the section's start (its end when bEndOfSection, for playing backwards); false and
	// no move for a section the montage lacks. Notifies between are skipped, not fired.
	bool JumpToSectionName(FName SectionName, bool bEndOfSection = false);
	// This instance's link from one section to the next (None: the montage ends after it); the
	// montage's own links stay as they are.
	bool SetNextSectionName(FName SectionName, FName NewNextSectionName);
	bool SetNextSectionID(int32 SectionID, int32 NewNextSectionID);
	// Stops an active instance, blending it out as the anim instance's stops do; nothing for a
	// stopped one.
	void Stop(const FAlphaBlendArgs& BlendOut, bool bInterrupt = true);

private:
	friend class UAnimInstance;
	void InitializeSections();
	// Back to a new instance's state, keeping its arrays' storage, for the anim instance's reuse.
	void ResetForReuse();

	TWeakObjectPtr<UAnimInstance> AnimInstance;
	int32 InstanceID = INDEX_NONE;
	bool bActive = true;
	// Per section, the index play goes on with at its end (INDEX_NONE: the montage ends).
	TArray<int32> NextSections;
	bool bInterrupted = false;
	FAlphaBlend Blend;
	// Not advanced yet: a notify at the start position fires with the first advance.
	bool bAtStart = true;
};
