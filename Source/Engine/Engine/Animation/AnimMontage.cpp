/*
 * Answers section, slot and root motion questions for a montage asset, and keeps the section links
 * of one playing of it. The position lookups rely on CompositeSections being in start-time order,
 * which loading and adding both maintain. InitializeSections turns the asset's link names into
 * indices in NextSections; after that, jumps and link changes alter the instance alone. Root
 * motion is taken from the first track.
 */
#include "Animation/AnimMontage.h"

#include "Animation/AnimInstance.h"
#include "Animation/AnimMetaData.h"
#include "Animation/AnimSequence.h"
#include "UObject/Package.h"

UAnimMontage::UAnimMontage()
{
	// CreateSlotAnimationAsDynamicMontage takes SlotAnimTracks[0] of a new montage without a
	// check, so this track has to exist from construction on.
	SlotAnimTracks.AddDefaulted();
}

bool UAnimMontage::IsValidSlot(FName InSlotName) const
{
	return SlotAnimTracks.ContainsByPredicate([InSlotName](const FSlotAnimationTrack& Track) { return Track.SlotName == InSlotName; });
}

UAnimMontage* UAnimMontage::CreateSlotAnimationAsDynamicMontage(UAnimSequence* Asset, FName SlotNodeName, float BlendInTime, float BlendOutTime, float InPlayRate,
	int32 LoopCount, float InBlendOutTriggerTime, float InTimeToStartMontageAt)
{
	if (!IsValid(Asset) || Asset->GetPlayLength() <= 0.f)
	{
		return nullptr;
	}
	// Nothing here roots the new object, so the caller has to keep it referenced or garbage
	// collection may reclaim it.
	UAnimMontage* Montage = NewObject<UAnimMontage>(GetTransientPackage());
	FSlotAnimationTrack& Track = Montage->SlotAnimTracks[0];
	Track.SlotName = SlotNodeName;
	// Slots here belong to no groups of their own: the montage's group is its slot, so that it
	// neither stops nor is stopped by the montages of other slots.
	Montage->GroupName = SlotNodeName.IsNone() ? Montage->GroupName : SlotNodeName;
	// The segment's rate comes out positive whatever the sign of the scale: -1.5 gives 1.5, and 0
	// gives 1.
	FAnimSegment& Segment = Track.AnimTrack.AnimSegments.AddDefaulted_GetRef();
	Segment.AnimReference = Asset;
	Segment.AnimEndTime = Asset->GetPlayLength();
	// Locomotion authors its pace in the sequence's rate scale; the montage plays at that pace.
	Segment.AnimPlayRate = Asset->RateScale != 0.f ? FMath::Abs(Asset->RateScale) : 1.f;
	Segment.LoopingCount = FMath::Max(1, LoopCount);
	// Asked for only once the segment is filled in, because the track's length depends on it.
	Montage->SequenceLength = Track.AnimTrack.GetLength();
	Montage->BlendInTime = BlendInTime;
	Montage->BlendOutTime = BlendOutTime;
	Montage->BlendOutTriggerTime = InBlendOutTriggerTime;
	return Montage;
}

bool UAnimMontage::HasRootMotion() const
{
	return SlotAnimTracks.Num() > 0 && SlotAnimTracks[0].AnimTrack.HasRootMotion();
}

FTransform UAnimMontage::ExtractRootMotionFromTrackRange(float StartTrackPosition, float EndTrackPosition) const
{
	return SlotAnimTracks.Num() > 0 ? SlotAnimTracks[0].AnimTrack.ExtractRootMotionFromTrackRange(StartTrackPosition, EndTrackPosition) : FTransform::Identity;
}

void UAnimMontage::PostLoad()
{
	UAnimSequenceBase::PostLoad();
	// Content may list its sections in any order, while the lookups take the next index to be the
	// next section in time.
	SortSections();
}

FString UAnimMontage::ValidateTracks() const
{
	// Stops at the first violation. A count equal to its limit passes: 1024 segments are accepted,
	// 1025 are not.
	for (const FSlotAnimationTrack& Track : SlotAnimTracks)
	{
		const TArray<FAnimSegment>& Segments = Track.AnimTrack.AnimSegments;
		if (Segments.Num() > MaxSegmentsPerTrack)
		{
			return FString::Printf(TEXT("%d segments in slot %s, more than %d"), Segments.Num(), *Track.SlotName.ToString(), MaxSegmentsPerTrack);
		}
		for (const FAnimSegment& Segment : Segments)
		{
			if (Segment.LoopingCount > MaxLoopingCount)
			{
				return FString::Printf(TEXT("%d loops in slot %s, more than %d"), Segment.LoopingCount, *Track.SlotName.ToString(), MaxLoopingCount);
			}
			if (!FMath::IsFinite(Segment.StartPos) || !FMath::IsFinite(Segment.AnimStartTime) || !FMath::IsFinite(Segment.AnimEndTime) || !FMath::IsFinite(Segment.AnimPlayRate))
			{
				return FString::Printf(TEXT("a segment time in slot %s is not finite"), *Track.SlotName.ToString());
			}
		}
	}
	return FString();
}

int32 UAnimMontage::AddAnimCompositeSection(FName InSectionName, float StartTime)
{
	// Names stay unique because GetSectionIndex finds only the first match, and None is kept for
	// "no next section".
	if (InSectionName.IsNone() || IsValidSectionName(InSectionName))
	{
		return INDEX_NONE;
	}
	int32 Index = 0;
	// Equal times go after the existing ones: adding a section at 1 to starts 0, 1, 1 and 2 gives
	// index 3. Later sections move up by one, so a NextSections array filled before the insertion
	// no longer lines up with them.
	while (Index < CompositeSections.Num() && CompositeSections[Index].GetTime() <= StartTime)
	{
		++Index;
	}
	FCompositeSection Section;
	Section.SectionName = InSectionName;
	Section.SetTime(StartTime);
	CompositeSections.Insert(Section, Index);
	return Index;
}

int32 UAnimMontage::GetSectionIndex(FName InSectionName) const
{
	for (int32 Index = 0; Index < CompositeSections.Num(); ++Index)
	{
		if (CompositeSections[Index].SectionName == InSectionName)
		{
			return Index;
		}
	}
	return INDEX_NONE;
}

FName UAnimMontage::GetSectionName(int32 SectionIndex) const
{
	return IsValidSectionIndex(SectionIndex) ? CompositeSections[SectionIndex].SectionName : NAME_None;
}

int32 UAnimMontage::GetSectionIndexFromPosition(float Position) const
{
	if (Position < 0.f || Position > GetPlayLength())
	{
		return INDEX_NONE;
	}
	// Searching from the back finds the latest start not after the position: with starts 0, 1 and
	// 2.5, position 1.7 gives index 1. Of two sections with the same start, the later one is
	// found.
	for (int32 Index = CompositeSections.Num() - 1; Index >= 0; --Index)
	{
		if (CompositeSections[Index].GetTime() <= Position)
		{
			return Index;
		}
	}
	return INDEX_NONE;
}

void UAnimMontage::GetSectionStartAndEndTime(int32 SectionIndex, float& OutStartTime, float& OutEndTime) const
{
	// The whole montage is the default and a valid index narrows either side. With starts 0, 1 and
	// 2.5 in a montage of 4 seconds, index 1 gives 1 to 2.5 and index 2 gives 2.5 to 4.
	OutStartTime = 0.f;
	OutEndTime = GetPlayLength();
	if (IsValidSectionIndex(SectionIndex))
	{
		OutStartTime = CompositeSections[SectionIndex].GetTime();
	}
	if (IsValidSectionIndex(SectionIndex + 1))
	{
		OutEndTime = CompositeSections[SectionIndex + 1].GetTime();
	}
}

float UAnimMontage::GetSectionLength(int32 SectionIndex) const
{
	// An index past the last section gives the full montage length rather than 0, so check the
	// index first where that matters.
	float StartTime = 0.f;
	float EndTime = 0.f;
	GetSectionStartAndEndTime(SectionIndex, StartTime, EndTime);
	return EndTime - StartTime;
}

TArray<UAnimMetaData*> UAnimMontage::GetSectionMetaData(FName SectionName, bool bIncludeSequence, FName SlotName) const
{
	TArray<UAnimMetaData*> Result;
	for (const FCompositeSection& Section : CompositeSections)
	{
		if (SectionName.IsNone() || Section.SectionName == SectionName)
		{
			Result.Append(Section.GetMetaData());
			if (!SectionName.IsNone())
			{
				break;
			}
		}
	}
	return Result;
}

void UAnimMontage::SortSections()
{
	// A stable sort keeps sections with equal starts in their authored order, so the same one of
	// them is found on every load.
	CompositeSections.StableSort([](const FCompositeSection& A, const FCompositeSection& B) { return A.GetTime() < B.GetTime(); });
}

void FAnimMontageInstance::ResetForReuse()
{
	// These values mirror the member initialisers; a new member needs a line here too, or its old
	// value carries over into the next playing.
	Montage = nullptr;
	Position = 0.f;
	PlayRate = 1.f;
	bPlaying = true;
	ActiveNotifyStates.Reset();
	// Listeners left bound would be called for the next montage that uses this instance.
	OnMontageBlendingOutStarted.Unbind();
	OnMontageEnded.Unbind();
	AnimInstance.Reset();
	InstanceID = INDEX_NONE;
	bActive = true;
	NextSections.Reset();
	bInterrupted = false;
	Blend.SetValue(1.f);
	bAtStart = true;
}

void FAnimMontageInstance::Stop(const FAlphaBlendArgs& BlendOut, bool bInterrupt)
{
	// The owner is held weakly, so once it is gone a stop does nothing.
	if (UAnimInstance* Owner = AnimInstance.Get())
	{
		Owner->StopInstance(*this, BlendOut, bInterrupt);
	}
}

void FAnimMontageInstance::InitializeSections()
{
	NextSections.Reset();
	if (Montage == nullptr)
	{
		return;
	}
	for (const FCompositeSection& Section : Montage->CompositeSections)
	{
		// Each entry has the index of its section. A link name that matches no section becomes
		// INDEX_NONE, which ends the montage there.
		NextSections.Add(Montage->GetSectionIndex(Section.NextSectionName));
	}
}

int32 FAnimMontageInstance::GetCurrentSectionIndex() const
{
	return Montage != nullptr ? Montage->GetSectionIndexFromPosition(Position) : INDEX_NONE;
}

FName FAnimMontageInstance::GetCurrentSection() const
{
	return Montage != nullptr ? Montage->GetSectionName(GetCurrentSectionIndex()) : NAME_None;
}

int32 FAnimMontageInstance::GetNextSectionID(int32 CurrentSectionID) const
{
	// INDEX_NONE is accepted and returned, so GetNextSection yields None when the position is in
	// no section.
	return NextSections.IsValidIndex(CurrentSectionID) ? NextSections[CurrentSectionID] : INDEX_NONE;
}

FName FAnimMontageInstance::GetNextSection() const
{
	return Montage != nullptr ? Montage->GetSectionName(GetNextSectionID(GetCurrentSectionIndex())) : NAME_None;
}

bool FAnimMontageInstance::JumpToSectionName(FName SectionName, bool bEndOfSection)
{
	const int32 SectionIndex = Montage != nullptr ? Montage->GetSectionIndex(SectionName) : INDEX_NONE;
	if (SectionIndex == INDEX_NONE)
	{
		return false;
	}
	float StartTime = 0.f;
	float EndTime = 0.f;
	// For a section from 1 to 2.5 the end jump lands near 2.4999; the Max keeps a very short
	// section from being entered before its own start.
	Montage->GetSectionStartAndEndTime(SectionIndex, StartTime, EndTime);
	// Just inside the end, so that the position still belongs to this section.
	Position = bEndOfSection ? FMath::Max(StartTime, EndTime - KINDA_SMALL_NUMBER) : StartTime;
	return true;
}

bool FAnimMontageInstance::SetNextSectionName(FName SectionName, FName NewNextSectionName)
{
	if (Montage == nullptr)
	{
		return false;
	}
	const int32 NewNextSectionID = Montage->GetSectionIndex(NewNextSectionName);
	// Both None and an unknown name look up as INDEX_NONE; only None may clear the link, so an
	// unknown name is refused.
	if (NewNextSectionID == INDEX_NONE && !NewNextSectionName.IsNone())
	{
		return false;
	}
	return SetNextSectionID(Montage->GetSectionIndex(SectionName), NewNextSectionID);
}

bool FAnimMontageInstance::SetNextSectionID(int32 SectionID, int32 NewNextSectionID)
{
	// Both indices are checked against NextSections, so every change fails until
	// InitializeSections has filled it. A section may link to itself, which repeats it.
	if (!NextSections.IsValidIndex(SectionID) || (NewNextSectionID != INDEX_NONE && !NextSections.IsValidIndex(NewNextSectionID)))
	{
		return false;
	}
	NextSections[SectionID] = NewNextSectionID;
	return true;
}
