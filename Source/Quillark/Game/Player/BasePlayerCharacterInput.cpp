// The base player character's input: bindings, dash, jump and interaction gates.
#include "Game/Player/BasePlayerCharacter.h"

#include "Components/InputComponent.h"
#include "CorvainGameState.h"
#include "CorvainSaveGame.h"
#include "Engine/World.h"
#include "Game/Components/DiscoverableComponent.h"
#include "Game/Components/InteractionManagerComponent.h"
#include "Game/Player/PlayerCharacterNames.h"
#include "Game/Player/PlayerInputInterface.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "GameFramework/Controller.h"

// The handlers are bound through base-class pointers, but virtual ones still dispatch to the
// subclass override, so subclasses need not bind these inputs again.
void ABasePlayerCharacter::SetupPlayerInputComponent(UInputComponent* PlayerInputComponent)
{
	Super::SetupPlayerInputComponent(PlayerInputComponent);
	if (PlayerInputComponent == nullptr)
	{
		return;
	}
	namespace Names = PlayerCharacterNames;
	PlayerInputComponent->BindAxis(Names::TurnRate, this, &ABasePlayerCharacter::HandleTurnRateAxis);
	PlayerInputComponent->BindAxis(Names::LookUpRate, this, &ABasePlayerCharacter::HandleLookUpRateAxis);
	PlayerInputComponent->BindAxis(Names::MoveForward, this, &ABasePlayerCharacter::HandleMoveForwardAxis);
	PlayerInputComponent->BindAxis(Names::MoveRight, this, &ABasePlayerCharacter::HandleMoveRightAxis);
	PlayerInputComponent->BindAction(Names::Sprint, IE_Pressed, this, &ABasePlayerCharacter::OnSprintPressed);
	PlayerInputComponent->BindAction(Names::Evasion, IE_Pressed, this, &ABasePlayerCharacter::OnDashPressed);
	PlayerInputComponent->BindAction(Names::Jump, IE_Pressed, this, &ABasePlayerCharacter::OnJumpPressed);
	PlayerInputComponent->BindAction(Names::Interact, IE_Pressed, this, &ABasePlayerCharacter::OnInteractPressed);
	PlayerInputComponent->BindAction(Names::Interact, IE_Released, this, &ABasePlayerCharacter::OnInteractReleased);
	PlayerInputComponent->BindAction(Names::SecondaryInteract, IE_Pressed, this, &ABasePlayerCharacter::OnSecondaryInteractPressed);
	PlayerInputComponent->BindAction(Names::SecondaryInteract, IE_Released, this, &ABasePlayerCharacter::OnSecondaryInteractReleased);
	PlayerInputComponent->BindAction(Names::Reload, IE_Pressed, this, &ABasePlayerCharacter::OnReloadPressed);
	PlayerInputComponent->BindAction(Names::Fire, IE_Pressed, this, &ABasePlayerCharacter::OnFirePressed);
	PlayerInputComponent->BindAction(Names::Fire, IE_Released, this, &ABasePlayerCharacter::OnFireReleased);
	PlayerInputComponent->BindAction(Names::Discover, IE_Pressed, this, &ABasePlayerCharacter::HandleDiscoverPressed);
	PlayerInputComponent->BindAction(Names::Discover, IE_Released, this, &ABasePlayerCharacter::HandleDiscoverReleased);
	// Evasion's press has two bindings: OnDashPressed cancels interactions, while this one starts
	// the hold tracking. The release is bound only for the hold.
	PlayerInputComponent->BindAction(Names::Evasion, IE_Pressed, this, &ABasePlayerCharacter::DashHoldStarted);
	PlayerInputComponent->BindAction(Names::Evasion, IE_Released, this, &ABasePlayerCharacter::DashHoldEnded);
	PlayerInputComponent->BindAxis(Names::MouseX, this, &ABasePlayerCharacter::HandleMouseTurn);
	PlayerInputComponent->BindAxis(Names::MouseY, this, &ABasePlayerCharacter::HandleMouseLookUp);
	// Components that bind their own input (the abilities, pockets, lock-on, alternate fire).
	for (UActorComponent* Component : GetComponents())
	{
		// The cast finds interfaces implemented in C++; a component that implements the interface
		// only in Blueprint casts to null and is skipped.
		if (IPlayerInputInterface* Binder = Cast<IPlayerInputInterface>(Component))
		{
			Binder->SetupPlayerInputComponent(PlayerInputComponent);
		}
	}
}

void ABasePlayerCharacter::HUDMenuOpened(UClass* MenuClass)
{
	// The releases are called directly because the real button release may go to the menu instead
	// of the pawn, which would leave fire or interaction held.
	OnFireReleased();
	OnInteractReleased();
}

void ABasePlayerCharacter::DashHoldStarted()
{
	bDashHeld = true;
	// The time is reset on press and on release, so two short holds of 0.15 s never add up to pass
	// the 0.2 s sprint threshold.
	TimeSpentHoldingDash = 0.f;
}

void ABasePlayerCharacter::DashHoldEnded()
{
	bDashHeld = false;
	TimeSpentHoldingDash = 0.f;
}

// ---- Interaction and discovery

bool ABasePlayerCharacter::PassesInteractionGates(bool bCheckBlocked) const
{
	const ACorvainGameState* GameState = GetWorld() != nullptr ? Cast<ACorvainGameState>(GetWorld()->GetGameState()) : nullptr;
	// A missing game state, or one of another class, does not block; only a present one that
	// reports it is not ready does.
	if (GameState != nullptr && !GameState->IsGameplayReady())
	{
		return false;
	}
	if (!IsValid(GetController()) || (bCheckBlocked && IsInteractionBlocked()))
	{
		return false;
	}
	// Callers dereference the save game without a check of their own, so they may do so only after
	// this has returned true.
	return IsValid(UCorvainSaveGame::Get(this));
}

// Evasion and jump cancel a pressed discovery and an instant interaction.
void ABasePlayerCharacter::CancelPressedInteraction()
{
	if (!PassesInteractionGates(true))
	{
		return;
	}
	const UCorvainSaveGame* SaveGame = UCorvainSaveGame::Get(this);
	// In press mode, releasing the button does not stop a discovery, so evasion and jump have to.
	// In hold mode the release handler does it.
	if (SaveGame->bInteractPress)
	{
		InteractionManager->LocalDoDiscover(false);
	}
	// Only an instant interaction in progress is cancelled; in the other modes it lasts until the
	// button is released.
	if (SaveGame->RiskyInteract == EInteractType::InstantInteract && InteractionManager->IsInteractionInProgress())
	{
		InteractionManager->LocalDoInteract(false, EInteractMode::Primary);
	}
}

void ABasePlayerCharacter::OnDashPressed()
{
	CancelPressedInteraction();
}

void ABasePlayerCharacter::OnJumpPressed()
{
	CancelPressedInteraction();
}

void ABasePlayerCharacter::OnInteractPressed()
{
	if (!PassesInteractionGates(true))
	{
		return;
	}
	// Outside instant mode the press only starts the interaction, and OnInteractReleased ends it.
	if (UCorvainSaveGame::Get(this)->RiskyInteract != EInteractType::InstantInteract)
	{
		InteractionManager->LocalDoInteract(true, EInteractMode::Primary);
		return;
	}
	// In instant mode, a press during a running interaction stops it instead of starting another.
	if (InteractionManager->IsInteractionInProgress())
	{
		InteractionManager->LocalDoInteract(false, EInteractMode::Primary);
		return;
	}
	// An instant interaction that needs no holding is pressed and released by one press.
	InteractionManager->LocalDoInteract(true, EInteractMode::Primary);
	// The delay is read after the start, once the manager has taken up the interaction. With a
	// delay of 0, the press sends start and stop; with 0.5 it sends only start, and the button has
	// to be held.
	if (InteractionManager->IsInteractionInProgress() && InteractionManager->GetRequiredInteractionDelay() <= 0.f)
	{
		InteractionManager->LocalDoInteract(false, EInteractMode::Primary);
	}
}

void ABasePlayerCharacter::OnInteractReleased()
{
	// The blocked state is not checked, so an interaction started before a block, or before a menu
	// opened, still receives its release.
	if (!PassesInteractionGates(false))
	{
		return;
	}
	// With no delay the press has already sent the release, so a second one is skipped. An instant
	// interaction with a delay above 0 goes on and is released here.
	if (UCorvainSaveGame::Get(this)->RiskyInteract == EInteractType::InstantInteract && InteractionManager->GetRequiredInteractionDelay() <= 0.f)
	{
		return;
	}
	InteractionManager->LocalDoInteract(false, EInteractMode::Primary);
}

void ABasePlayerCharacter::OnSecondaryInteractPressed()
{
	if (!PassesInteractionGates(true))
	{
		return;
	}
	InteractionManager->LocalDoInteract(true, EInteractMode::Secondary);
	if (!InteractionManager->IsInteractionInProgress() && UCorvainSaveGame::Get(this)->RiskyInteract == EInteractType::InstantInteract)
	{
		InteractionManager->LocalDoInteract(false, EInteractMode::Secondary);
	}
}

void ABasePlayerCharacter::OnSecondaryInteractReleased()
{
	if (!PassesInteractionGates(false) || UCorvainSaveGame::Get(this)->RiskyInteract == EInteractType::InstantInteract)
	{
		return;
	}
	InteractionManager->LocalDoInteract(false, EInteractMode::Secondary);
}

void ABasePlayerCharacter::HandleDiscoverPressed()
{
	const UCharacterMovementComponent* Movement = GetCharacterMovement();
	// Starting needs the character on the ground, but the release handler does not check this, so
	// a discovery can still be ended after leaving it.
	if (Movement == nullptr || !Movement->IsMovingOnGround() || !PassesInteractionGates(true))
	{
		return;
	}
	if (UCorvainSaveGame::Get(this)->bInteractPress)
	{
		// Press mode toggles: a second press stops the discovery the first one started.
		const UDiscoverableComponent* Focused = InteractionManager->FocusDiscoverable;
		// With nothing focused there is no discovery state to toggle, so press mode ignores the
		// press. Hold mode skips this check and passes the request straight on.
		if (!IsValid(Focused))
		{
			return;
		}
		if (Focused->IsDiscovering())
		{
			InteractionManager->LocalDoDiscover(false);
			return;
		}
	}
	InteractionManager->LocalDoDiscover(true);
}

void ABasePlayerCharacter::HandleDiscoverReleased()
{
	// In press mode letting go means nothing: the discovery runs on until a second press, evasion
	// or jump stops it.
	if (!PassesInteractionGates(false) || UCorvainSaveGame::Get(this)->bInteractPress)
	{
		return;
	}
	InteractionManager->LocalDoDiscover(false);
}
