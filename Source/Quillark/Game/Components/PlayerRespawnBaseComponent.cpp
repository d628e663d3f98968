/*
 * Pairs every lock-down with a release and every invisibility effect with its removal.
 * BeginRespawn closes the pause menu and keeps a weak reference to that controller in
 * LockedController, which ReleasePlayer uses to open it again. ApplyRespawnInvisibility stores an
 * effect handle and starts a timer, and EndRespawnInvisibility clears both. EndPlay calls the
 * releasing halves for what is still held.
 */
#include "Game/Components/PlayerRespawnBaseComponent.h"

#include "Engine/World.h"
#include "Game/Player/CorvainPlayerController.h"
#include "Game/Player/PlayerCharacter.h"
#include "TimerManager.h"

UPlayerRespawnBaseComponent::UPlayerRespawnBaseComponent() : UPlayerRespawnBaseComponent(FObjectInitializer::Get())
{
}

UPlayerRespawnBaseComponent::UPlayerRespawnBaseComponent(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
	HandlerPriority = 200;
	bAutoActivate = true;
	PrimaryComponentTick.bCanEverTick = true;
	PrimaryComponentTick.bStartWithTickEnabled = false;
	SetIsReplicatedByDefault(true);
}

APlayerCharacter* UPlayerRespawnBaseComponent::GetPlayerCharacter() const
{
	APlayerCharacter* Owner = Cast<APlayerCharacter>(GetOwner());
	return IsValid(Owner) ? Owner : nullptr;
}

APlayerController* UPlayerRespawnBaseComponent::GetPlayerController() const
{
	const APlayerCharacter* Owner = GetPlayerCharacter();
	return Owner != nullptr ? Cast<APlayerController>(Owner->GetController()) : nullptr;
}

void UPlayerRespawnBaseComponent::BeginRespawn()
{
	APlayerCharacter* Player = GetPlayerCharacter();
	if (Player == nullptr)
	{
		return;
	}
	Player->SetControlFlags(ECharacterControlFlags::DisableEverything);
	Player->SetWantsToFire(false);
	Player->EscapeImmobilizingHazard();
	if (ACorvainPlayerController* Controller = Cast<ACorvainPlayerController>(Player->GetController()))
	{
		// ReleasePlayer must pass this same GetFName() to lift the block. The controller is
		// remembered because the player may have a different one, or none, by then.
		Controller->SetPauseMenuEnabled(GetFName(), false);
		LockedController = Controller;
	}
}

void UPlayerRespawnBaseComponent::ReleasePlayer()
{
	if (APlayerCharacter* Player = GetPlayerCharacter())
	{
		Player->SetControlFlags(ECharacterControlFlags::AllowAll);
	}
	if (ACorvainPlayerController* Controller = LockedController.Get())
	{
		Controller->SetPauseMenuEnabled(GetFName(), true);
	}
	LockedController.Reset();
}

void UPlayerRespawnBaseComponent::ApplyRespawnInvisibility()
{
	APlayerCharacter* Player = GetPlayerCharacter();
	UWorld* World = GetWorld();
	// The negated comparison refuses a NaN duration as well as 0 and below.
	if (Player == nullptr || World == nullptr || !(InvisibleToEnemiesDuration > 0.f) || InvisibleToEnemiesEffect.Get() == nullptr)
	{
		return;
	}
	// An effect still running is popped first; otherwise the new handle would overwrite the old
	// one and that effect could no longer be removed from here.
	EndRespawnInvisibility();
	InvisibilityHandle = UCorvainAbilityBlueprintLibrary::PushGameplayEffects(Player, {InvisibleToEnemiesEffect}, EGameplayEffectStackType::DefaultStack);
	World->GetTimerManager().SetTimer(InvisibilityTimer, FTimerDelegate::CreateWeakLambda(this, [this] { EndRespawnInvisibility(); }), InvisibleToEnemiesDuration, false);
}

void UPlayerRespawnBaseComponent::EndRespawnInvisibility()
{
	// Reached from the timer, from a new application and from EndPlay, so it has to cope with no
	// timer and no effect being there.
	if (UWorld* World = GetWorld())
	{
		World->GetTimerManager().ClearTimer(InvisibilityTimer);
	}
	if (InvisibilityHandle.AbilityActor.IsValid())
	{
		UCorvainAbilityBlueprintLibrary::PopGameplayEffects(InvisibilityHandle);
	}
	InvisibilityHandle = FCorvainGameplayEffectHandle();
}

// A component that goes while the player is locked down or hidden from enemies gives both back.
void UPlayerRespawnBaseComponent::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	EndRespawnInvisibility();
	if (LockedController.IsValid())
	{
		ReleasePlayer();
	}
	Super::EndPlay(EndPlayReason);
}
