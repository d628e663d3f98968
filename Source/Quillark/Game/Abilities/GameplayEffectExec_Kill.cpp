/*
 * Kills the target's avatar by one of two separate routes, picked by KillType, and leaves the
 * effect's output untouched.
 */
#include "Game/Abilities/GameplayEffectExec_Kill.h"

#include "Engine/World.h"
#include "Game/Components/HealthComponent.h"
#include "GameFramework/Actor.h"
#include "GameFramework/DamageType.h"
#include "GameFramework/WorldSettings.h"

void UGameplayEffectExec_Kill::Execute_Implementation(const FGameplayEffectCustomExecutionParameters& ExecutionParams, FGameplayEffectCustomExecutionOutput& OutExecutionOutput) const
{
	AActor* Avatar = GetTargetAvatar(ExecutionParams);
	if (Avatar == nullptr)
	{
		return;
	}
	if (KillType == EKillType::Die)
	{
		// An avatar without a live health component is left alone; this route does not fall back
		// to KillZ.
		UHealthComponent* Health = Avatar->FindComponentByClass<UHealthComponent>();
		if (Health != nullptr && !Health->IsBeingDestroyed())
		{
			Health->Die();
		}
		return;
	}
	// Executions run on the class default object, which may have no world, so the avatar's world
	// stands in.
	const UWorld* World = GetWorld() != nullptr ? GetWorld() : Avatar->GetWorld();
	const AWorldSettings* Settings = World != nullptr ? World->GetWorldSettings(false, false) : nullptr;
	// The damage type is passed by reference, so the engine's base type fills in when there are no
	// world settings.
	Avatar->FellOutOfWorld(Settings != nullptr ? Settings->GetKillZDamageType() : *GetDefault<UDamageType>());
}
