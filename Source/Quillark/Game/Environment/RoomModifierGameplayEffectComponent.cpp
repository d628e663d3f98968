#include "RoomModifierGameplayEffectComponent.h"

#include "Game/Abilities/CorvainAbilityBlueprintLibrary.h"
#include "Game/Environment/RoomModifier.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerController.h"

void URoomModifierGameplayEffectComponent::BeginPlay()
{
	Super::BeginPlay();
	if (ARoomModifier* Modifier = Cast<ARoomModifier>(GetOwner()))
	{
		Modifier->OnEnterRoom.AddUniqueDynamic(this, &ThisClass::HandleEnterRoom);
		Modifier->OnExitRoom.AddUniqueDynamic(this, &ThisClass::HandleExitRoom);
	}
}

void URoomModifierGameplayEffectComponent::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	if (UCorvainAbilityBlueprintLibrary::GameplayEffectHandle_IsValid(Handle))
	{
		UCorvainAbilityBlueprintLibrary::PopGameplayEffects(Handle);
	}
	Super::EndPlay(EndPlayReason);
}

void URoomModifierGameplayEffectComponent::HandleEnterRoom(ARoomModifier* RoomModifier, APlayerController* PlayerController)
{
	if (IsValid(PlayerController))
	{
		Handle = UCorvainAbilityBlueprintLibrary::PushGameplayEffects(PlayerController->GetPawn(), GameplayEffectClasses, EGameplayEffectStackType::DefaultStack);
	}
}

void URoomModifierGameplayEffectComponent::HandleExitRoom(ARoomModifier* RoomModifier, APlayerController* PlayerController)
{
	// Pops from a target that still has the game's ability system, and empties the handle even
	// when the pawn is gone, so a later entry starts afresh.
	UCorvainAbilityBlueprintLibrary::PopGameplayEffects(Handle);
}
