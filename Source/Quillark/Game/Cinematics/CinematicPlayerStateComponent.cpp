/*
 * Keeps a replicated set of tags that lock hard cinematics for the player whose state owns the
 * component. A change goes through a reliable server call, is applied by the host if the owning
 * controller is local there, and reaches other machines as DisableTags. The readiness check
 * combines that array with the character's own cinematic mode.
 */
#include "Game/Cinematics/CinematicPlayerStateComponent.h"

#include "Game/Player/PlayerCharacter.h"
#include "GameFramework/Controller.h"
#include "GameFramework/PlayerState.h"
#include "Kismet/GameplayStatics.h"
#include "Net/UnrealNetwork.h"

DEFINE_LOG_CATEGORY_STATIC(LogCinematicPlayerState, Log, All);

UCinematicPlayerStateComponent::UCinematicPlayerStateComponent()
{
	PrimaryComponentTick.bCanEverTick = false;
	SetIsReplicatedByDefault(true);
}

void UCinematicPlayerStateComponent::GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const
{
	Super::GetLifetimeReplicatedProps(OutLifetimeProps);
	DOREPLIFETIME(UCinematicPlayerStateComponent, DisableTags);
}

void UCinematicPlayerStateComponent::SetHardCinematicsEnabled(bool bEnabled, FName Tag)
{
	Server_SetHardCinematicsEnabled(bEnabled, Tag);
}

void UCinematicPlayerStateComponent::Server_SetHardCinematicsEnabled_Implementation(bool bEnabled, FName Tag)
{
	if (!IsCalledByHostPlayer())
	{
		UE_LOG_RATE_LIMITED(RefusedCallWarning, UGameplayStatics::GetRealTimeSeconds(this), LogCinematicPlayerState, TEXT("%s: refused Server_SetHardCinematicsEnabled: only the host's own player sets its lock"),
			*GetPathName());
		return;
	}
	ApplyHardCinematicsEnabled(bEnabled, Tag);
}

bool UCinematicPlayerStateComponent::IsCalledByHostPlayer() const
{
	const APlayerState* PlayerState = Cast<APlayerState>(GetOwner());
	const AController* Controller = PlayerState != nullptr ? Cast<AController>(PlayerState->GetOwner()) : nullptr;
	// On the host a remote player's controller exists too but is not local, so that player's call
	// fails here.
	return Controller != nullptr && Controller->IsLocalController();
}

void UCinematicPlayerStateComponent::ApplyHardCinematicsEnabled(bool bEnabled, FName Tag)
{
	if (Tag.IsNone())
	{
		return;
	}
	if (bEnabled)
	{
		const int32 Index = DisableTags.Find(Tag);
		if (Index != INDEX_NONE)
		{
			DisableTags.RemoveAtSwap(Index);
		}
	}
	else
	{
		// Tags are not counted: disabling twice with one tag and enabling once releases it, so
		// independent users need tags of their own.
		DisableTags.AddUnique(Tag);
	}
	// Player states send rarely; the other machine's start checks read the lock.
	if (AActor* Owner = GetOwner())
	{
		Owner->ForceNetUpdate();
	}
}

bool UCinematicPlayerStateComponent::IsPlayerReadyForCinematic(const APlayerCharacter* Player)
{
	if (!IsValid(Player) || Player->IsInCinematicMode())
	{
		return false;
	}
	const APlayerState* PlayerState = Player->GetPlayerState();
	const UCinematicPlayerStateComponent* Lock = PlayerState != nullptr ? PlayerState->FindComponentByClass<UCinematicPlayerStateComponent>() : nullptr;
	// A player without a state, or whose state lacks this component, counts as unlocked.
	return Lock == nullptr || Lock->DisableTags.IsEmpty();
}
