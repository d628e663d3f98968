#include "Game/Player/CorvainPlayerController.h"

#include "Components/SceneComponent.h"
#include "Game/Damage/CorvainDamageEvent.h"
#include "Game/Player/CorvainPlayerState.h"
#include "Game/Player/FirstPersonPlayerCharacter.h"
#include "Game/Player/PlayerCharacter.h"

void ACorvainPlayerController::NotifyPossession(APawn* InPawn)
{
	OnPossessDelegate.Broadcast(InPawn);
}

void ACorvainPlayerController::NotifyUnpossession(APawn* InPawn)
{
	OnUnpossessDelegate.Broadcast(InPawn);
}

void ACorvainPlayerController::OnCharacterDeath(AActor* DamagedActor, const FCorvainDamageEvent& DamageEvent)
{
	if (!IsLocalController() || DamageEvent.Descriptor.Damage <= 0.f)
	{
		return;
	}
	const USceneComponent* Root = DamagedActor != nullptr ? DamagedActor->GetRootComponent() : nullptr;
	if (ACorvainPlayerState* CorvainPlayerState = GetPlayerState<ACorvainPlayerState>())
	{
		CorvainPlayerState->HandleCharacterDeath(Root != nullptr ? Root->GetComponentLocation() : FVector::ZeroVector);
	}
}
