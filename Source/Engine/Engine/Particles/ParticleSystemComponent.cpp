/*
 * Records the trail a caller asks for; ending it clears only the flag, so the last sockets and
 * width stay readable.
 */
#include "Particles/ParticleSystemComponent.h"

void UParticleSystemComponent::BeginTrails(FName InFirstSocketName, FName InSecondSocketName, ETrailWidthMode InWidthMode, float InWidth)
{
	TrailFirstSocketName = InFirstSocketName;
	TrailSecondSocketName = InSecondSocketName;
	TrailWidthMode = InWidthMode;
	TrailWidth = InWidth;
	bTrailing = true;
}

void UParticleSystemComponent::EndTrails()
{
	bTrailing = false;
}
