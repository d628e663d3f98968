#include "AkAudioRecorder.h"

#include "AkAudioDevice.h"
#include "AkGameObject.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"

UAkAudioRecorder* UAkAudioRecorder::Get(const UObject* WorldContextObject)
{
	UWorld* World = WorldContextObject != nullptr ? WorldContextObject->GetWorld() : nullptr;
	return World != nullptr ? World->GetSubsystem<UAkAudioRecorder>() : nullptr;
}

void UAkAudioRecorder::StopWhenDestroyed(AActor* Actor, uint32 PlayingId)
{
	if (!IsValid(Actor) || PlayingId == 0)
	{
		return;
	}
	TArray<uint32>& PlayingIds = StoppingWithActor.FindOrAdd(Actor);
	if (PlayingIds.Num() == 0)
	{
		Actor->OnEndPlay.AddUniqueDynamic(this, &UAkAudioRecorder::HandleActorEndPlay);
	}
	// Nothing ends an event here unless told to: past the bound the oldest counts as ended.
	if (PlayingIds.Num() >= UAkGameObject::MaxPlayingIds)
	{
		PlayingIds.RemoveAt(0);
	}
	PlayingIds.Add(PlayingId);
}

int32 UAkAudioRecorder::NumStoppingWithActor(const AActor* Actor) const
{
	const TArray<uint32>* PlayingIds = StoppingWithActor.Find(const_cast<AActor*>(Actor));
	return PlayingIds != nullptr ? PlayingIds->Num() : 0;
}

void UAkAudioRecorder::HandleActorEndPlay(AActor* Actor, EEndPlayReason::Type EndPlayReason)
{
	TArray<uint32> PlayingIds;
	if (!StoppingWithActor.RemoveAndCopyValue(Actor, PlayingIds))
	{
		return;
	}
	Actor->OnEndPlay.RemoveDynamic(this, &UAkAudioRecorder::HandleActorEndPlay);
	FAkAudioDevice* Device = FAkAudioDevice::Get();
	if (EndPlayReason != EEndPlayReason::Destroyed || Device == nullptr)
	{
		return;
	}
	// An id the sound engine already ended takes the stop as nothing, as the sound engine would.
	for (const uint32 PlayingId : PlayingIds)
	{
		Device->ExecuteActionOnPlayingId(EAkActionOnEventType::Stop, PlayingId, 0, EAkCurveInterpolation::Linear);
	}
}
