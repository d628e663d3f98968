/*
 * Tracks who possesses a player pawn on each machine and offers the queries built on that. The
 * possession and replication callbacks all end in UpdateCachedPlayerController, which decides
 * whether possession has begun, ended or is still waiting for data, and calls OnPossessed or
 * OnUnPossessed. Those two fill and clear the cached controller and player state and tell the
 * interaction manager and the Blueprint events. A weak pointer to the last controller backs the
 * network lookups, and the movement switches at the end act on the movement component.
 */
#include "Game/Player/BasePlayerCharacter.h"

#include "Components/CapsuleComponent.h"
#include "CorvainGameplayStatics.h"
#include "Engine/NetConnection.h"
#include "Game/Components/InteractionManagerComponent.h"
#include "Game/Components/PlayerMovementComponent.h"
#include "Game/Player/CorvainPlayerController.h"
#include "Game/Player/CorvainPlayerState.h"
#include "Game/Player/PlayerHUDInfo.h"
#include "Game/Social/CorvainSocialManager.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "GameFramework/Controller.h"
#include "Kismet/GameplayStatics.h"
#include "Net/UnrealNetwork.h"

namespace
{
	const FName PlayerCollisionProfileName(TEXT("Player"));
	const FName InteractionManagerName(TEXT("InteractionManager"));
}

// FObjectInitializer::Get() is valid only while a UObject is being constructed, so this
// constructor works only through the engine's object creation.
ABasePlayerCharacter::ABasePlayerCharacter()
	: ABasePlayerCharacter(FObjectInitializer::Get())
{
}

// The movement class has to be chosen in the initializer list, because ACharacter creates the
// component in its own constructor, before this body runs.
ABasePlayerCharacter::ABasePlayerCharacter(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer.SetDefaultSubobjectClass<UPlayerMovementComponent>(ACharacter::CharacterMovementComponentName), false)
{
	TimeDashNeedsToBeHeldBeforeSprint = 0.2f;
	if (UCapsuleComponent* Capsule = GetCapsuleComponent())
	{
		Capsule->SetCollisionProfileName(PlayerCollisionProfileName, true);
	}
	// The other methods call InteractionManager without a null check, so they depend on it being
	// created here.
	InteractionManager = CreateDefaultSubobject<UInteractionManagerComponent>(InteractionManagerName);
	// No AI controller is created for this pawn when it is placed or spawned, so possession has to
	// come from an explicit call.
	AutoPossessAI = EAutoPossessAI::Disabled;
}

void ABasePlayerCharacter::GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const
{
	Super::GetLifetimeReplicatedProps(OutLifetimeProps);
	DOREPLIFETIME(ABasePlayerCharacter, PlayerIdx);
}

// ---- Possession

void ABasePlayerCharacter::PossessedBy(AController* NewController)
{
	// Super sets the controller and player state that the next call reads, so it must run first.
	Super::PossessedBy(NewController);
	UpdateCachedPlayerController();
	SetGenericTeamId(FGenericTeamId(0));
	// A controller that is not a player controller casts to null here, and the engine then reports
	// -1 as the id.
	PlayerIdx = UGameplayStatics::GetPlayerControllerID(Cast<APlayerController>(NewController));
}

void ABasePlayerCharacter::UnPossessed()
{
	// Super clears the controller and player state, which is how the update below recognises that
	// possession has ended.
	Super::UnPossessed();
	UpdateCachedPlayerController();
}

void ABasePlayerCharacter::OnRep_Controller()
{
	Super::OnRep_Controller();
	UpdateCachedPlayerController();
}

void ABasePlayerCharacter::OnRep_PlayerState()
{
	Super::OnRep_PlayerState();
	// The controller and player state replicate separately and in either order. Both notifications
	// run the same update, so whichever arrives last completes the possession.
	UpdateCachedPlayerController();
	if (UCorvainSocialManager* SocialManager = UCorvainSocialManager::Get(this))
	{
		SocialManager->CheckForBlockedUsers();
		SocialManager->ShowPingTutorial();
	}
}

void ABasePlayerCharacter::UpdateCachedPlayerController()
{
	ACorvainPlayerController* NewController = Cast<ACorvainPlayerController>(GetController());
	// IsPlayerControlled looks at the player state rather than the controller, so the partner's
	// pawn on a client, which has no controller there, still gets past this test.
	if (!IsPlayerControlled())
	{
		if (CachedController != nullptr)
		{
			// The controller is told first, because OnUnPossessed sets CachedController to null.
			CachedController->NotifyUnpossession(this);
			OnUnPossessed();
		}
		return;
	}
	// Repeated notifications for a controller already cached stop here, so possession is announced
	// once for it. A null controller never matches and goes on.
	if (IsValid(NewController) && NewController == CachedController)
	{
		return;
	}
	ACorvainPlayerState* NewPlayerState = Cast<ACorvainPlayerState>(GetPlayerState());
	// Possession waits until the pawn has its player state and, when a controller exists here,
	// until that controller has one too. Returning leaves the cache untouched, so a later
	// notification can try again.
	if (!IsValid(NewPlayerState) || (IsValid(NewController) && !IsValid(NewController->PlayerState)))
	{
		return;
	}
	// The cache is filled before OnPossessed, which reads CachedController to tell a local pawn
	// from the partner's.
	CachedController = NewController;
	CachedPlayerState = NewPlayerState;
	OnPossessed();
	if (IsValid(CachedController))
	{
		CachedController->NotifyPossession(this);
	}
}

// This can run several times for the same pawn when no controller exists here, so overrides must
// tolerate repeated calls without an OnUnPossessed in between.
void ABasePlayerCharacter::OnPossessed()
{
	CachedPlayerState = Cast<ACorvainPlayerState>(GetPlayerState());
	ReceiveBeginPossessed();
	InteractionManager->LocalPlayerPossessed(this);
	LastCachedController = CachedController;
	if (IsValid(CachedController) && CachedController->IsLocalController())
	{
		return;
	}
	// The partner's character: the local HUD relays its events.
	ACorvainPlayerController* LocalController = Cast<ACorvainPlayerController>(UCorvainGameplayStatics::GetLocalPlayerController(this, 0));
	if (LocalController != nullptr && LocalController->GetHUDInfo() != nullptr)
	{
		LocalController->GetHUDInfo()->SetRemotePlayer(this);
	}
}

void ABasePlayerCharacter::OnUnPossessed()
{
	ReceiveEndPossessed();
	InteractionManager->LocalPlayerUnpossessed(this);
	CachedController = nullptr;
	CachedPlayerState = nullptr;
}

void ABasePlayerCharacter::OnRep_DisplayName()
{
	OnDisplayNameReplicated.Broadcast(this);
}

// ---- Queries

ACorvainPlayerController* ABasePlayerCharacter::GetPlayerController() const
{
	return Cast<ACorvainPlayerController>(GetController());
}

bool ABasePlayerCharacter::IsOwnedLocally() const
{
	if (IsLocallyControlled())
	{
		return true;
	}
	const ACorvainPlayerController* LocalController = Cast<ACorvainPlayerController>(UCorvainGameplayStatics::GetLocalPlayerController(this, 0));
	return LocalController != nullptr && LocalController->OwnsPawn(this);
}

bool ABasePlayerCharacter::IsFullyPossessed() const
{
	// The partner's pawn on a client passes this test but fails the next one, as its controller is
	// null there.
	if (!IsPlayerControlled() || !IsValid(Cast<ACorvainPlayerState>(GetPlayerState())))
	{
		return false;
	}
	const ACorvainPlayerController* PlayerController = Cast<ACorvainPlayerController>(GetController());
	return IsValid(PlayerController) && IsValid(PlayerController->PlayerState) && PlayerController->GetStateName() == AController::NAME_Playing;
}

bool ABasePlayerCharacter::IsJumping() const
{
	const UCharacterMovementComponent* Movement = GetCharacterMovement();
	// Falling covers any time in the air under gravity, so walking off a ledge counts as well as a
	// jump.
	return Movement != nullptr && Movement->IsFalling();
}

UInteractionManagerComponent* ABasePlayerCharacter::GetInteractionManager(bool bRespectDisabled) const
{
	if (!IsValid(GetController()) || (bRespectDisabled && IsInteractionBlocked()))
	{
		return nullptr;
	}
	return InteractionManager;
}

bool ABasePlayerCharacter::IsInteractionBlocked() const
{
	return EnumHasAnyFlags(GetControlFlags(), ECharacterControlFlags::DisableInteract);
}

float ABasePlayerCharacter::GetCharacterMaxSpeed() const
{
	const UCharacterMovementComponent* Movement = GetCharacterMovement();
	if (Movement == nullptr)
	{
		return 0.f;
	}
	// Only the two walking limits are considered, so the result is the same whether the character
	// is walking, falling or flying.
	return Movement->IsCrouching() ? Movement->MaxWalkSpeedCrouched : Movement->MaxWalkSpeed;
}

float ABasePlayerCharacter::GetCharacterMaxAcceleration() const
{
	const UCharacterMovementComponent* Movement = GetCharacterMovement();
	return Movement != nullptr ? Movement->MaxAcceleration : 0.f;
}

// Unpossession clears the owner through which the engine finds the connection, so the last
// controller is asked instead. Once that controller is destroyed the weak pointer yields null, and
// so does this.
UNetConnection* ABasePlayerCharacter::GetNetConnection() const
{
	if (UNetConnection* Connection = Super::GetNetConnection())
	{
		return Connection;
	}
	const ACorvainPlayerController* LastController = LastCachedController.Get();
	return IsValid(LastController) ? LastController->GetNetConnection() : nullptr;
}

UPlayer* ABasePlayerCharacter::GetNetOwningPlayer()
{
	if (UPlayer* OwningPlayer = Super::GetNetOwningPlayer())
	{
		return OwningPlayer;
	}
	ACorvainPlayerController* LastController = LastCachedController.Get();
	// Unlike GetNetConnection, the fallback applies only on the authority; a client gets null.
	if (GetLocalRole() == ROLE_Authority && IsValid(LastController))
	{
		return LastController->GetNetOwningPlayer();
	}
	return nullptr;
}

// ---- Movement switches

void ABasePlayerCharacter::SetPlayModeActive(bool bNewEnabled)
{
	if (UCharacterMovementComponent* Movement = GetCharacterMovement())
	{
		if (bNewEnabled)
		{
			Movement->SetDefaultMovementMode();
		}
		else
		{
			Movement->SetMovementMode(MOVE_Flying, 0);
		}
	}
	// The Blueprint event fires even when there is no movement component to switch.
	ReceiveSetPlayModeActive(bNewEnabled);
}

bool ABasePlayerCharacter::IsPlayerMovementFlagged() const
{
	const UPlayerMovementComponent* Movement = Cast<UPlayerMovementComponent>(GetMovementComponent());
	// While a release is pending this already reads false, although the switch itself is still on.
	return Movement != nullptr && Movement->bTransformIsClientAuthorative && !Movement->bPendingClientAuthorityClear;
}

void ABasePlayerCharacter::SetClientMovementAuthority(bool bEnable)
{
	// The switch and its pending release live on the player movement component, which owns
	// the client-authoritative moves.
	UPlayerMovementComponent* Movement = Cast<UPlayerMovementComponent>(GetCharacterMovement());
	if (Movement == nullptr)
	{
		return;
	}
	// The request is compared with the effective state, so repeated calls do nothing. Turning it
	// off when it was never on also returns here and leaves no pending release behind.
	if (bEnable == IsPlayerMovementFlagged())
	{
		return;
	}
	if (bEnable)
	{
		// Enabling also withdraws a pending release. On, off and on again before the next move
		// gives pending true, then false, and the authority bit never drops.
		Movement->bPendingClientAuthorityClear = false;
		Movement->bTransformIsClientAuthorative = true;
	}
	else
	{
		// The switch ends after the next move went out still carrying it, so the host hears of the end.
		Movement->bPendingClientAuthorityClear = true;
	}
}
