// The gameplay statics' player gameplay-state stack.
#include "CorvainGameplayStatics.h"

#include "CameraModifier_ZRNPreset.h"
#include "Game/Abilities/CorvainAbilityBlueprintLibrary.h"
#include "Game/Components/CorvainAbilitySystemComponent.h"
#include "Game/Player/BasePlayerCharacter.h"
#include "GameFramework/PlayerController.h"
#include "ZRNCameraPreset.h"

// Collects what was pushed in the returned handle, which PopPlayerGameplayState needs later to
// undo it. The effects and the camera preset are optional and independent of each other; an
// invalid character gives back an untouched default handle.
FCorvainPlayerGameplayStateHandle UCorvainGameplayStatics::PushPlayerGameplayState(ABasePlayerCharacter* PlayerCharacter, UZRNCameraPreset* CameraPreset,
	TArray<TSubclassOf<UGameplayEffect>> GameplayEffects)
{
	FCorvainPlayerGameplayStateHandle Handle;
	if (!IsValid(PlayerCharacter))
	{
		return Handle;
	}
	Handle.PlayerCharacter = PlayerCharacter;
	APlayerController* Controller = Cast<APlayerController>(PlayerCharacter->GetController());
	Handle.PlayerController = Controller;
	if (GameplayEffects.Num() > 0)
	{
		Handle.EffectHandle = UCorvainAbilityBlueprintLibrary::PushGameplayEffects(PlayerCharacter, GameplayEffects, EGameplayEffectStackType::DefaultStack);
	}
	// The camera push needs a player controller, so a character that is unpossessed or driven by
	// another kind of controller still gets its effects but no camera modifier.
	if (CameraPreset != nullptr && IsValid(Controller))
	{
		Handle.CameraModifier = UCameraModifier_ZRNPreset::Push(Controller, CameraPreset);
	}
	return Handle;
}

// Takes the handle by reference and clears its character and controller. A second pop of the same
// handle therefore finds no controller and leaves the camera alone.
void UCorvainGameplayStatics::PopPlayerGameplayState(FCorvainPlayerGameplayStateHandle& Handle)
{
	UCorvainAbilityBlueprintLibrary::PopGameplayEffects(Handle.EffectHandle);
	UCameraModifier_ZRNPreset* Modifier = Handle.CameraModifier.Get();
	APlayerController* Controller = Handle.PlayerController.Get();
	if (Modifier != nullptr && Controller != nullptr)
	{
		UCameraModifier_ZRNPreset::Pop(Controller, Modifier);
		Handle.CameraModifier.Reset();
	}
	Handle.PlayerCharacter.Reset();
	Handle.PlayerController.Reset();
}
