// The tick's per-frame steps, in its order: the local camera, the ping timers, the name shown, the
// vault's bookkeeping, the custom-depth outline, the tag watches, the revive's progress, the remote
// camera's blocker, the stuck check and the dash held into a sprint.
#include "Game/Player/PlayerCharacter.h"

#include "Camera/PlayerCameraManager.h"
#include "Components/CapsuleComponent.h"
#include "Components/MeshComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "CorvainGameplayTags.h"
#include "CorvainSaveGame.h"
#include "Game/Cinematics/CinematicManagerComponent.h"
#include "Game/Components/HookShotAbilityComponent.h"
#include "Game/Components/PlayerMovementTweakables.h"
#include "Game/Components/PlayerWideTweakables.h"
#include "Game/Components/SafeLocationComponent.h"
#include "Game/Player/CorvainPlayerController.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "GameFramework/PlayerState.h"

namespace
{
	// Stencil values of the player's outline: the local player's and the partner's.
	constexpr int32 LocalPlayerStencil = 2;
	constexpr int32 RemotePlayerStencil = 4;
	// Below this squared distance a frame's move counts as standing still.
	constexpr float StuckMoveThresholdSquared = 1.1920929e-7f;
}

void APlayerCharacter::UpdateLocalCamera()
{
	if (const APlayerCameraManager* CameraManager = Cast<APlayerCameraManager>(GetControllerViewObject()))
	{
		LocalCameraLocation = CameraManager->GetCameraLocation();
		LocalCameraRotation = CameraManager->GetCameraRotation();
	}
	else
	{
		LocalCameraLocation = GetActorLocation();
		LocalCameraRotation = GetControlRotation();
	}
	// A client's own camera reaches the host through its moves, never by writing these.
	if (GetNetMode() != NM_Client)
	{
		RemoteCameraLocation = LocalCameraLocation;
		RemoteCameraRotation = LocalCameraRotation;
	}
}

void APlayerCharacter::UpdatePingTimers(float DeltaSeconds)
{
	if (bPingOnCooldown)
	{
		PingCooldownElapsed += DeltaSeconds;
		if (PingCooldownElapsed > PingCooldown)
		{
			bPingOnCooldown = false;
			PingCooldownElapsed = 0.f;
		}
	}
	else if (bPingHeld)
	{
		PingHoldTime += DeltaSeconds;
		if (PingHoldTime >= PlayerWideTweakables::PingCancelDelay.Get())
		{
			bPingHeld = false;
			ServerCancelAllPings();
		}
	}
}

void APlayerCharacter::UpdateDisplayName()
{
	if (!DisplayName.IsEmpty() || !IsValid(CachedController) || !IsValid(CachedController->PlayerState))
	{
		return;
	}
	DisplayName = FText::FromString(CachedController->PlayerState->GetPlayerName());
	if (!CachedController->IsLocalController())
	{
		OnRep_DisplayName();
	}
}

void APlayerCharacter::UpdateLedgeVaultBookkeeping(float DeltaSeconds)
{
	if (bIsVaulting)
	{
		UpdateLedgeVault(DeltaSeconds);
		return;
	}
	if (IsLocallyControlled() && IsMovementInputAllowed() && !PlayerWideTweakables::VaultDebugDisableVault.Get())
	{
		CheckLedgeVault();
	}
}

void APlayerCharacter::UpdateCustomDepth()
{
	const int32 WantedStencil = IsLocallyControlled() ? LocalPlayerStencil : RemotePlayerStencil;
	if (WantedStencil == AppliedCustomDepthStencil && !bCustomDepthDirty && !bForceCustomDepth)
	{
		return;
	}
	bCustomDepthDirty = false;
	bForceCustomDepth = false;
	AppliedCustomDepthStencil = WantedStencil;
	for (const TWeakObjectPtr<UPrimitiveComponent>& Component : CustomDepthComponents)
	{
		if (Component.IsValid())
		{
			Component->SetRenderCustomDepth(false);
		}
	}
	CustomDepthComponents.Reset();
	SetCustomDepthStencilVals(this, WantedStencil, ERendererStencilMask::ERSM_Default, true);
	TArray<AActor*> AttachedActors;
	GetAttachedActors(AttachedActors);
	for (AActor* Attached : AttachedActors)
	{
		SetCustomDepthStencilVals(Attached, WantedStencil, ERendererStencilMask::ERSM_Default, true);
	}
}

void APlayerCharacter::SetCustomDepthStencilVals(AActor* Actor, int32 StencilValue, ERendererStencilMask StencilMask, bool bEnabled)
{
	if (!IsValid(Actor))
	{
		return;
	}
	TArray<UMeshComponent*> Meshes;
	Actor->GetComponents(Meshes);
	for (UMeshComponent* MeshComponent : Meshes)
	{
		MeshComponent->SetRenderCustomDepth(bEnabled);
		MeshComponent->SetCustomDepthStencilValue(StencilValue);
		MeshComponent->SetCustomDepthStencilWriteMask(StencilMask);
		CustomDepthComponents.Add(MeshComponent);
	}
}

void APlayerCharacter::UpdateTagWatches()
{
	const struct
	{
		const FName& Tag;
		bool& bCached;
		FPlayerCharacterNewStateSignature* StateEvent;
	} Watches[] = {
		{CorvainGameplayTags::Status_Env_Hazard, bWatchedHazard, &OnEnvStatusHazardChange},
		{CorvainGameplayTags::Status_Env_Sandstorm, bWatchedSandstorm, &OnEnvStatusSandstormChange},
		{CorvainGameplayTags::Status_Env_Underwater, bWatchedUnderwater, &OnEnvStatusUnderwaterChange},
		{CorvainGameplayTags::Player_Abilities_DashDebuff, bWatchedDashDebuff, nullptr},
	};
	for (const auto& Watch : Watches)
	{
		const bool bHasTag = HasMatchingGameplayTagByName(Watch.Tag);
		if (bHasTag == Watch.bCached)
		{
			continue;
		}
		Watch.bCached = bHasTag;
		if (Watch.StateEvent != nullptr)
		{
			Watch.StateEvent->Broadcast(bHasTag);
		}
		else
		{
			OnDashDebuffChanged.Broadcast(bHasTag);
		}
	}
}

void APlayerCharacter::UpdateReviveProgress(float DeltaSeconds)
{
	if ((ReviveProgress < 1.f && ReviveProgressRate > 0.f) || (ReviveProgress > 0.f && ReviveProgressRate < 0.f))
	{
		ReviveProgress = FMath::Clamp(ReviveProgress + ReviveProgressRate * DeltaSeconds, 0.f, 1.f);
		OnRevivingStateChanged.Broadcast(bIsRevivingCharacter, CharacterToRevive, ReviveProgress);
	}
}

void APlayerCharacter::UpdateRemoteCameraBlocker()
{
	if (!IsValid(RemotePlayerCameraBlocker))
	{
		return;
	}
	const USkeletalMeshComponent* CharacterMesh = GetMesh();
	const bool bMeshVisible = CharacterMesh != nullptr && CharacterMesh->IsVisible();
	if (RemotePlayerCameraBlocker->IsCollisionEnabled() != bMeshVisible)
	{
		RemotePlayerCameraBlocker->SetCollisionEnabled(bMeshVisible ? ECollisionEnabled::QueryOnly : ECollisionEnabled::NoCollision);
	}
}

bool APlayerCharacter::ShouldRunStuckCheck() const
{
	if (!IsLocallyControlled() || !HasActorBegunPlay() || bWaitingForLevelGen || CachedController == nullptr || CachedPlayerState == nullptr)
	{
		return false;
	}
	const UCharacterMovementComponent* Movement = GetCharacterMovement();
	const UCinematicManagerComponent* CinematicManager = CachedCinematicManager.Get();
	if (!IsFullyPossessed() || !EnableStuckCheck || Movement == nullptr || CinematicManager == nullptr || CinematicManager->IsCinematicRunning())
	{
		return false;
	}
	const bool bHookShotActive = HookShotAbilityComponent->bIsHookShotting;
	return !Movement->IsMovingOnGround() && !bIsVaulting && !bHookShotActive;
}

// Standing still in the air for DelayStuckRespawn seconds means being stuck on something that is
// no floor: the player goes back to the last safe location.
void APlayerCharacter::UpdateStuckCheck(float DeltaSeconds)
{
	if (!ShouldRunStuckCheck())
	{
		return;
	}
	if (FVector::DistSquared(GetActorLocation(), PreviousRootLocation) >= StuckMoveThresholdSquared)
	{
		StuckCountdown = DelayStuckRespawn;
		return;
	}
	StuckCountdown -= DeltaSeconds;
	if (!(StuckCountdown > 0.f))
	{
		SafeLocationComponent->ReturnToSafeLocation();
		StuckCountdown = DelayStuckRespawn;
	}
}

void APlayerCharacter::UpdateDashHeldToSprint(float DeltaSeconds)
{
	if (!bDashHeld)
	{
		return;
	}
	TimeSpentHoldingDash += DeltaSeconds;
	if (TimeSpentHoldingDash < TimeDashNeedsToBeHeldBeforeSprint)
	{
		return;
	}
	const UCorvainSaveGame* SaveGame = UCorvainSaveGame::Get(this);
	if (SaveGame != nullptr && !SaveGame->bIsControllerUsed)
	{
		bIsSprinting = false;
		SprintPressed();
		bSprintButtonHeld = false;
	}
	TimeSpentHoldingDash = 0.f;
	bDashHeld = false;
}
