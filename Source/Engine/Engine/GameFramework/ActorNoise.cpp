/*
 * Records a noise for other systems to pick up, except on clients or when neither the caller nor
 * the actor supplies an instigator.
 */
#include "GameFramework/Actor.h"

#include "GameFramework/Pawn.h"
#include "Subsystems/NoiseEventRecorder.h"

void AActor::MakeNoise(float Loudness, APawn* NoiseInstigator, FVector NoiseLocation, float MaxRange, FName Tag)
{
	NoiseInstigator = NoiseInstigator != nullptr ? NoiseInstigator : GetInstigator();
	if (GetNetMode() == NM_Client || NoiseInstigator == nullptr)
	{
		return;
	}
	UNoiseEventRecorder* Recorder = UNoiseEventRecorder::Get(this);
	if (Recorder == nullptr)
	{
		return;
	}
	FNoiseEvent Event;
	Event.NoiseMaker = this;
	Event.NoiseInstigator = NoiseInstigator;
	Event.Loudness = Loudness;
	// A zero vector means "at the actor", so a noise exactly at the world origin cannot be asked
	// for.
	Event.Location = NoiseLocation.IsZero() ? GetActorLocation() : NoiseLocation;
	Event.MaxRange = MaxRange;
	Event.Tag = Tag;
	Recorder->Record(Event);
}
