/*
 * Plays the configured movie and finishes the screen by timer. BP_BeginTransition starts both on
 * the driving machine, the timer calls FinishTransition, and the base class moves on to Completed
 * from its tick; the finish, the end and EndPlay each cancel the timer.
 */
#include "Game/SuspendAndResume/GameTransitionScreenVideo.h"

#include "Engine/World.h"
#include "Game/SuspendAndResume/MediaData.h"
#include "Quillark.h"
#include "TimerManager.h"
#include "UObject/UObjectGlobals.h"

FString UGameTransitionScreenVideo::ModeName() const
{
	return StaticEnum<EGameTransitionMode>()->GetNameStringByValue(static_cast<int64>(GetMode()));
}

bool UGameTransitionScreenVideo::IsVideoRunning() const
{
	const UWorld* World = GetWorld();
	return World != nullptr && World->GetTimerManager().IsTimerActive(VideoTimer);
}

void UGameTransitionScreenVideo::BP_BeginTransition_Implementation()
{
	UWorld* World = GetWorld();
	// A client shows the host's screen; only the machine that drives it ends it.
	if (World == nullptr || !DrivesScreen())
	{
		return;
	}
	if (!Movie.IsNull())
	{
		UMediaData* Media = LoadObject<UMediaData>(nullptr, *Movie.ToString());
		if (Media == nullptr)
		{
			UE_LOG(LogQuillark, Warning, TEXT("GameTransitionScreen: no movie %s, the screen shows without one"), *Movie.ToString());
		}
		// PlayMedia ignores a null Media; the timer below still runs, so a failed load does not
		// keep the screen from finishing.
		PlayMedia(Media);
	}
	UE_LOG(LogQuillark, Log, TEXT("GameTransitionScreen: %s screen started"), *ModeName());
	// SetTimer clears a timer given a rate of 0 or less, so 0 is raised to 0.001.
	World->GetTimerManager().SetTimer(VideoTimer, FTimerDelegate::CreateUObject(this, &UGameTransitionScreenVideo::OnVideoEnded), FMath::Max(VideoSeconds, 0.001f), false);
}

void UGameTransitionScreenVideo::BP_FinishTransition_Implementation()
{
	// The screen can finish before the timer does, when the base tick sees the movie end.
	StopVideoTimer();
}

void UGameTransitionScreenVideo::BP_EndTransition_Implementation()
{
	StopVideoTimer();
	UE_LOG(LogQuillark, Log, TEXT("GameTransitionScreen: %s screen completed"), *ModeName());
}

void UGameTransitionScreenVideo::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	StopVideoTimer();
	Super::EndPlay(EndPlayReason);
}

void UGameTransitionScreenVideo::OnVideoEnded()
{
	FinishTransition();
}

void UGameTransitionScreenVideo::StopVideoTimer()
{
	if (UWorld* World = GetWorld())
	{
		World->GetTimerManager().ClearTimer(VideoTimer);
	}
}
