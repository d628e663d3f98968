#include "DummyRadudLevelGenActor.h"

void ADummyRadudLevelGenActor::BeginPlay()
{
	// The engine actor's own start: the generator base never starts.
	AActor::BeginPlay();
	SetActorTickEnabled(false);
}

void ADummyRadudLevelGenActor::Tick(float DeltaSeconds)
{
	AActor::Tick(DeltaSeconds);
}
