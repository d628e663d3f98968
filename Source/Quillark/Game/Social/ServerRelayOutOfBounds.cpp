// A client's out-of-bounds effects, put on its pawn on the host by the host's own manager.
#include "Game/Social/ServerRelay.h"

#include "Engine/World.h"
#include "EngineUtils.h"
#include "Game/Damage/OutOfBoundsManager.h"
#include "Game/Player/CorvainPlayerController.h"
#include "Kismet/GameplayStatics.h"

namespace
{
	// Looks only at the first manager in the world and returns null when there is none or it is no
	// longer valid.
	AOutOfBoundsManager* FindManager(UWorld* World)
	{
		TActorIterator<AOutOfBoundsManager> Manager(World);
		return Manager && IsValid(*Manager) ? *Manager : nullptr;
	}
}

// Keeps an allowance that refills with real time, up to a burst limit, and spends one unit for
// each accepted call. With a rate of 4 a second and a burst of 8, for example, an emptied
// allowance holds 2 after half a second, enough for two calls.
bool AServerRelay::TakeOutOfBoundsApply()
{
	const double Now = UGameplayStatics::GetRealTimeSeconds(this);
	// A negative stored time, or a clock that now reads earlier than it, counts as a very long
	// wait, so the Min below fills the allowance to its burst limit.
	const double Since = OutOfBoundsAllowanceTime < 0.0 || Now < OutOfBoundsAllowanceTime ? 1e9 : Now - OutOfBoundsAllowanceTime;
	OutOfBoundsAllowance = FMath::Min(OutOfBoundsAllowance + static_cast<float>(Since) * MaxOutOfBoundsAppliesPerSecond, MaxOutOfBoundsApplyBurst);
	OutOfBoundsAllowanceTime = Now;
	if (OutOfBoundsAllowance < 1.f)
	{
		WarnOfRefusedCall(RefusedOutOfBoundsRateWarning, TEXT("ServerOutOfBoundsApplyGameplayEffects"), TEXT("more out-of-bounds effects a second than a manager asks for"));
		return false;
	}
	OutOfBoundsAllowance -= 1.f;
	return true;
}

void AServerRelay::ServerOutOfBoundsApplyGameplayEffects_Implementation(ACorvainPlayerController* PlayerController, const TArray<TSubclassOf<UGameplayEffect>>& EffectsToApply,
	bool bAlwaysOnEffects)
{
	// The caller's own controller, whatever the call names.
	ACorvainPlayerController* Caller = Cast<ACorvainPlayerController>(GetOwner());
	AOutOfBoundsManager* Manager = FindManager(GetWorld());
	if (Manager == nullptr || !IsValid(Caller))
	{
		return;
	}
	// Checked before the allowance is touched, so a refused list uses none of it.
	if (!Manager->IsRemoteEffectListAllowed(EffectsToApply))
	{
		WarnOfRefusedCall(RefusedOutOfBoundsWarning, TEXT("ServerOutOfBoundsApplyGameplayEffects"), TEXT("effects the host's out-of-bounds manager does not give"));
		return;
	}
	if (TakeOutOfBoundsApply())
	{
		Manager->ApplyGameplayEffectsForRemote(Caller, EffectsToApply, bAlwaysOnEffects);
	}
}

void AServerRelay::ServerOutOfBoundsRemoveGameplayEffects_Implementation(bool bAlwaysOnEffects)
{
	if (AOutOfBoundsManager* Manager = FindManager(GetWorld()))
	{
		Manager->RemoveGameplayEffectsFromRemote(bAlwaysOnEffects);
	}
}
