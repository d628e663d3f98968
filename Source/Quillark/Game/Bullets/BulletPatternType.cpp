#include "Game/Bullets/BulletPatternType.h"

#include "Quillark.h"

namespace
{
	// Copies the playable events in time order and answers when the latest of them ends.
	float SortPatternEvents(const UBulletPatternType& Pattern, const TArray<FBulletPatternEvent>& Events, TArray<FBulletPatternEvent>& OutSorted)
	{
		OutSorted.Reset(Events.Num());
		float End = 0.f;
		for (const FBulletPatternEvent& Event : Events)
		{
			if (!FMath::IsFinite(Event.Time) || !FMath::IsFinite(Event.Duration))
			{
				UE_LOG(LogQuillark, Warning, TEXT("Bullet pattern %s: an event with a time or duration that is not a number was dropped"), *Pattern.GetName());
				continue;
			}
			OutSorted.Add(Event);
			End = FMath::Max(End, Event.Time + FMath::Max(Event.Duration, 0.f));
		}
		// Stable: events content placed at one time play in the order it wrote them.
		OutSorted.StableSort([](const FBulletPatternEvent& A, const FBulletPatternEvent& B) { return A.Time < B.Time; });
		return End;
	}
}

void UBulletPatternType::PostLoad()
{
	Super::PostLoad();
	SortEvents();
}

void UBulletPatternType::SortEvents()
{
	BulletEventDuration = SortPatternEvents(*this, BulletEvents, SortedBulletEvents);
	PatternEventDuration = SortPatternEvents(*this, PatternEvents, SortedPatternEvents);
}
