/*
 * Turns the player's HUD off when the owning room modifier reports an entry and on again at the
 * exit. Both handlers test the flags in the same order, so an exit undoes the kind of request its
 * entry made.
 */
#include "RoomModifierHUDComponent.h"

#include "Game/Environment/RoomModifier.h"
#include "GameFramework/PlayerController.h"
#include "UI/CorvainHUD.h"

URoomModifierHUDComponent::URoomModifierHUDComponent()
{
	PrimaryComponentTick.bCanEverTick = false;
}

void URoomModifierHUDComponent::BeginPlay()
{
	Super::BeginPlay();
	if (ARoomModifier* Modifier = Cast<ARoomModifier>(GetOwner()))
	{
		Modifier->OnEnterRoom.AddUniqueDynamic(this, &ThisClass::HandleEnterRoom);
		Modifier->OnExitRoom.AddUniqueDynamic(this, &ThisClass::HandleExitRoom);
	}
}

void URoomModifierHUDComponent::HandleEnterRoom(ARoomModifier* RoomModifier, APlayerController* PlayerController)
{
	ACorvainHUD* HUD = FindHUD(PlayerController);
	if (HUD == nullptr)
	{
		return;
	}
	// bHideHUD wins when both flags are set, so one entry makes one request at most.
	if (bHideHUD)
	{
		HUD->DisableHUD();
	}
	else if (bHideCombatHUD)
	{
		HUD->DisableCombatHUD();
	}
}

void URoomModifierHUDComponent::HandleExitRoom(ARoomModifier* RoomModifier, APlayerController* PlayerController)
{
	ACorvainHUD* HUD = FindHUD(PlayerController);
	if (HUD == nullptr)
	{
		return;
	}
	if (bHideHUD)
	{
		HUD->EnableHUD();
	}
	else if (bHideCombatHUD)
	{
		HUD->EnableCombatHUD();
	}
}

ACorvainHUD* URoomModifierHUDComponent::FindHUD(const APlayerController* PlayerController)
{
	// A null controller or a HUD of another class yields null, and both handlers then do nothing.
	ACorvainHUD* HUD = PlayerController != nullptr ? Cast<ACorvainHUD>(PlayerController->GetHUD()) : nullptr;
	return IsValid(HUD) ? HUD : nullptr;
}
