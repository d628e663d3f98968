#include "Game/Debug/ArenaFlyingDive.h"

void UArenaFlyingDive::Update(float DeltaTime)
{
	// Before the dive's own step, which would start ending the dive at this distance instead.
	if (DiveState == EFlyingDiveState::Dive && GetTargetDirection().Size2D() < Settings.AttackStartDistance)
	{
		SetState(EFlyingDiveState::Attack);
	}
	Super::Update(DeltaTime);
}
