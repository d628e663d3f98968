#include "Game/Components/AltFireComponent.h"

#include "Engine/World.h"
#include "TimerManager.h"

UAltFireComponent::UAltFireComponent()
{
	SetIsReplicatedByDefault(true);
}

bool UAltFireComponent::IsOnCooldown() const
{
	const UWorld* World = GetWorld();
	return World != nullptr && World->GetTimerManager().IsTimerActive(CooldownTimerHandle);
}

bool UAltFireComponent::TryUseAltFire()
{
	UWorld* World = GetWorld();
	if (!bAltFireModeActive || World == nullptr || IsOnCooldown())
	{
		return false;
	}
	if (CurrentSettings.Cooldown > 0.f)
	{
		World->GetTimerManager().SetTimer(CooldownTimerHandle, this, &UAltFireComponent::OnCooldownTimerDone, CurrentSettings.Cooldown, false);
	}
	return true;
}
