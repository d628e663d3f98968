/*
 * Turns the notifies on a montage's timeline into the tables that the TryGet lookups read.
 * SetMontage and RefreshAnimationData both lead to PostProcessMontageData, which copies the
 * notifies and hands them to three passes, one per table. A pass updates matching entries in place
 * and drops those whose marker is gone. Duration is worked out last because it depends on the
 * finished segments.
 */
#include "Game/Animation/CharacterAnimAction_Montage.h"

#include "Animation/AnimMontage.h"
#include "Game/Animation/AnimNotify_ActionSegmentMarker.h"
#include "Game/Animation/AnimNotify_DeltaCorrectionWindowMarker.h"
#include "Game/Animation/AnimNotify_HitboxEvent.h"

void UCharacterAnimAction_Montage::SetMontage(UAnimMontage* InMontage)
{
	Montage = InMontage;
	PostProcessMontageData();
}

bool UCharacterAnimAction_Montage::TryGetCorrectionWindow(uint8 ID, FAnimDeltaCorrectionWindow& OutWindow) const
{
	const FAnimDeltaCorrectionWindow* Found = CorrectionWindows.Find(ID);
	if (Found == nullptr)
	{
		return false;
	}
	OutWindow = *Found;
	return true;
}

// Scans in array order, so where two segments both accept a time the earlier one is returned. On
// false OutSegment is left untouched.
bool UCharacterAnimAction_Montage::TryGetSegmentAtTime(float Time, FMontageActionSegment& OutSegment) const
{
	for (const FMontageActionSegment& Segment : EventSegments)
	{
		if (Segment.ContainsTime(Time))
		{
			OutSegment = Segment;
			return true;
		}
	}
	return false;
}

bool UCharacterAnimAction_Montage::TryGetSegmentFromIndex(int32 Index, FMontageActionSegment& OutSegment) const
{
	if (!EventSegments.IsValidIndex(Index))
	{
		return false;
	}
	OutSegment = EventSegments[Index];
	return true;
}

void UCharacterAnimAction_Montage::PostProcessMontageData()
{
	// Without a montage the tables and Duration stay as they are.
	if (!IsValid(Montage))
	{
		return;
	}
	TArray<const FAnimNotifyEvent*> Found;
	Montage->GetAnimNotifies(0.f, Montage->GetPlayLength(), false, Found);
	TArray<FAnimNotifyEvent> Notifies;
	Notifies.Reserve(Found.Num());
	for (const FAnimNotifyEvent* Event : Found)
	{
		// The found pointers refer to the montage's own events, while the cache passes take an
		// array of values.
		Notifies.Add(*Event);
	}
	CacheEventSegments(Notifies);
	CacheHitboxAttackRequests(Notifies);
	CacheDeltaCorrectionWindows(Notifies);
	if (EventSegments.Num() == 0)
	{
		// Without markers the whole montage counts, scaled by its rate: 2 s at RateScale 2 gives 1
		// s. A zero rate gives 0 instead of a division by zero.
		Duration = Montage->RateScale != 0.f ? Montage->GetPlayLength() / Montage->RateScale : 0.f;
		return;
	}
	Duration = 0.f;
	for (const FMontageActionSegment& Segment : EventSegments)
	{
		Duration += Segment.GetPlayedLength();
	}
}

void UCharacterAnimAction_Montage::CacheEventSegments(TArray<FAnimNotifyEvent> Notifies)
{
	int32 Count = 0;
	TMap<EAnimationActionSegmentType, int32> CountForType;
	for (const FAnimNotifyEvent& Event : Notifies)
	{
		const UAnimNotify_ActionSegmentMarker* Marker = Cast<UAnimNotify_ActionSegmentMarker>(Event.Notify);
		if (Marker == nullptr)
		{
			continue;
		}
		const float Time = Event.GetTriggerTime();
		int32& TypeCount = CountForType.FindOrAdd(Marker->SegmentType);
		// An existing segment is kept only if the same slot still has the same type. A marker
		// inserted earlier shifts the later ones by a slot, so those are compared with their
		// former neighbour's type.
		if (!EventSegments.IsValidIndex(Count) || EventSegments[Count].Type != Marker->SegmentType)
		{
			// A new or retyped segment loses its overrides: they were set for another phase.
			FMontageActionSegment Fresh;
			Fresh.Type = Marker->SegmentType;
			Fresh.TargetLength = 0.f;
			if (EventSegments.IsValidIndex(Count))
			{
				EventSegments[Count] = Fresh;
			}
			else
			{
				EventSegments.Add(Fresh);
			}
		}
		// Taken only after the Add above, which may reallocate the array and would leave an
		// earlier reference dangling.
		FMontageActionSegment& Segment = EventSegments[Count];
		Segment.StartTime = Time;
		Segment.IndexForType = TypeCount;
		Segment.Index = Count;
		++TypeCount;
		if (Count > 0)
		{
			FMontageActionSegment& Previous = EventSegments[Count - 1];
			Previous.EndTime = Time;
			// An overridden length survives, but EndTime has already followed the marker.
			if (!Previous.bOverrideLength)
			{
				Previous.TargetLength = Time - Previous.StartTime;
			}
		}
		++Count;
	}
	// Cuts segments left from a longer marker list; with no markers the array becomes empty.
	EventSegments.SetNum(Count);
	if (Count > 0)
	{
		FMontageActionSegment& Last = EventSegments.Last();
		// No marker follows the last segment, so the montage's end closes it.
		Last.EndTime = Montage->GetPlayLength();
		if (!Last.bOverrideLength)
		{
			Last.TargetLength = Last.EndTime - Last.StartTime;
		}
	}
}

void UCharacterAnimAction_Montage::CacheHitboxAttackRequests(TArray<FAnimNotifyEvent> Notifies)
{
	TSet<uint8> Seen;
	for (const FAnimNotifyEvent& Event : Notifies)
	{
		const UAnimNotify_HitboxEvent* Marker = Cast<UAnimNotify_HitboxEvent>(Event.Notify);
		if (Marker == nullptr || Marker->EventType != EHitboxEventType::ActivateHitbox)
		{
			continue;
		}
		// FindOrAdd keeps the other fields of an existing request. If two activations share an id,
		// the later one in the array sets the time.
		FAnimHitboxAttackRequest& Request = HitboxAttackRequests.FindOrAdd(Marker->EventID);
		Request.Time = Event.GetTriggerTime();
		Request.EventType = EHitboxEventType::ActivateHitbox;
		Seen.Add(Marker->EventID);
	}
	// Ids are gathered first because a TMap must not lose entries while a range-for walks it.
	TArray<uint8> Unseen;
	for (const TPair<uint8, FAnimHitboxAttackRequest>& Entry : HitboxAttackRequests)
	{
		if (!Seen.Contains(Entry.Key))
		{
			Unseen.Add(Entry.Key);
		}
	}
	for (uint8 ID : Unseen)
	{
		HitboxAttackRequests.Remove(ID);
	}
}

void UCharacterAnimAction_Montage::ResetCorrectionWindows()
{
	for (TPair<uint8, FAnimDeltaCorrectionWindow>& Entry : CorrectionWindows)
	{
		// Negative means unset to ClampCorrectionWindow; the start has no such state and falls
		// back to 0.
		Entry.Value.TargetReachPoint = -1.f;
		Entry.Value.CorrectionWindowStart = 0.f;
		Entry.Value.CorrectionWindowEnd = -1.f;
	}
}

void UCharacterAnimAction_Montage::CacheDeltaCorrectionWindows(TArray<FAnimNotifyEvent> Notifies)
{
	// Must come before the markers are read, or a window whose end marker was deleted would keep
	// its old end.
	ResetCorrectionWindows();
	TSet<uint8> Seen;
	for (const FAnimNotifyEvent& Event : Notifies)
	{
		const UAnimNotify_DeltaCorrectionWindowMarker* Marker = Cast<UAnimNotify_DeltaCorrectionWindowMarker>(Event.Notify);
		if (Marker == nullptr)
		{
			continue;
		}
		FAnimDeltaCorrectionWindow& Window = CorrectionWindows.FindOrAdd(Marker->WindowID);
		Seen.Add(Marker->WindowID);
		switch (Marker->MarkerType)
		{
		case EDeltaCorrectionWindowMarkerType::WindowStart:
			Window.CorrectionWindowStart = Event.GetTriggerTime();
			break;
		case EDeltaCorrectionWindowMarkerType::WindowEnd:
			Window.CorrectionWindowEnd = Event.GetTriggerTime();
			break;
		case EDeltaCorrectionWindowMarkerType::WindowTargetReachPoint:
			Window.TargetReachPoint = Event.GetTriggerTime();
			break;
		}
	}
	TArray<uint8> Unseen;
	for (TPair<uint8, FAnimDeltaCorrectionWindow>& Entry : CorrectionWindows)
	{
		if (!Seen.Contains(Entry.Key))
		{
			Unseen.Add(Entry.Key);
		}
		else
		{
			// Waits until all markers are read, since a window's times come from separate
			// notifies.
			ClampCorrectionWindow(Entry.Value);
		}
	}
	for (uint8 ID : Unseen)
	{
		CorrectionWindows.Remove(ID);
	}
}

void UCharacterAnimAction_Montage::ClampCorrectionWindow(FAnimDeltaCorrectionWindow& Window) const
{
	if (!IsValid(Montage))
	{
		return;
	}
	const float Low = FMath::Max(0.f, Montage->BlendInTime);
	const float High = Montage->GetPlayLength() - FMath::Max(0.f, Montage->BlendOutTime);
	const bool bTargetSet = Window.TargetReachPoint >= 0.f;
	const bool bEndSet = Window.CorrectionWindowEnd >= 0.f;
	// A missing end or target borrows the other, and with neither both fall to High. This precedes
	// the clamping so that borrowed times are clamped too. With a 2 s montage and blends of 0.25
	// s, start 0.1 and end 1.9 without a target become start 0.25, target 1.75 and end 1.75.
	if (bEndSet && !bTargetSet)
	{
		Window.TargetReachPoint = Window.CorrectionWindowEnd;
	}
	else if (bTargetSet && !bEndSet)
	{
		Window.CorrectionWindowEnd = Window.TargetReachPoint;
	}
	else if (!bTargetSet && !bEndSet)
	{
		Window.TargetReachPoint = High;
		Window.CorrectionWindowEnd = High;
	}
	auto Clamp = [Low, High](float Value) { return Value < Low ? Low : (Value > High ? High : Value); };
	Window.CorrectionWindowStart = Clamp(Window.CorrectionWindowStart);
	Window.TargetReachPoint = Clamp(Window.TargetReachPoint);
	Window.CorrectionWindowEnd = Clamp(Window.CorrectionWindowEnd);
}
