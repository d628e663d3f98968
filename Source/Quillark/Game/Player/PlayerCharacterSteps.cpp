/*
 * Advances the player character's frame-by-frame upkeep: camera copies, ping and revive timers,
 * outline stencils, status tag events, the stuck rescue and the dash that turns into a sprint. The
 * steps are static and keep nothing of their own; what must last from one frame to the next, such
 * as countdowns, cached flags and the list of outlined components, lives on the character passed
 * in. Several steps compare the wanted state with the cached one and act only on a difference, so
 * the cached fields must change together with what they mirror.
 */
#include "Game/Player/PlayerCharacter.h"
#include "Game/Player/PlayerCharacterSteps.h"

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

// ---- Per-frame steps of the tick, in its order

void FPlayerCharacterSteps::UpdateLocalCamera(APlayerCharacter& Player)
{
	if (const APlayerCameraManager* CameraManager = Cast<APlayerCameraManager>(Player.GetControllerViewObject()))
	{
		Player.LocalCameraLocation = CameraManager->GetCameraLocation();
		Player.LocalCameraRotation = CameraManager->GetCameraRotation();
	}
	else
	{
		// Without a camera manager as view object, the actor's position and control rotation stand
		// in, so the local camera fields are refreshed either way.
		Player.LocalCameraLocation = Player.GetActorLocation();
		Player.LocalCameraRotation = Player.GetControlRotation();
	}
	// A client's own camera reaches the host through its moves, never by writing these.
	if (Player.GetNetMode() != NM_Client)
	{
		Player.RemoteCameraLocation = Player.LocalCameraLocation;
		Player.RemoteCameraRotation = Player.LocalCameraRotation;
	}
}

void FPlayerCharacterSteps::UpdatePingTimers(APlayerCharacter& Player, float DeltaSeconds)
{
	// Cooldown comes first: while it runs, a held ping gains no hold time, so the cancel delay is
	// measured only over frames outside the cooldown.
	if (Player.bPingOnCooldown)
	{
		Player.PingCooldownElapsed += DeltaSeconds;
		if (Player.PingCooldownElapsed > Player.PingCooldown)
		{
			Player.bPingOnCooldown = false;
			Player.PingCooldownElapsed = 0.f;
		}
	}
	else if (Player.bPingHeld)
	{
		Player.PingHoldTime += DeltaSeconds;
		if (Player.PingHoldTime >= PlayerWideTweakables::PingCancelDelay.Get())
		{
			Player.bPingHeld = false;
			Player.ServerCancelAllPings();
		}
	}
}

void FPlayerCharacterSteps::UpdateDisplayName(APlayerCharacter& Player)
{
	// Tried again each frame until the controller and its player state exist; an empty player name
	// leaves DisplayName empty and so leads to another try.
	if (!Player.DisplayName.IsEmpty() || !IsValid(Player.CachedController) || !IsValid(Player.CachedController->PlayerState))
	{
		return;
	}
	Player.DisplayName = FText::FromString(Player.CachedController->PlayerState->GetPlayerName());
	if (!Player.CachedController->IsLocalController())
	{
		// Assigning a replicated property in C++ does not run its notify on the assigning side, so
		// it is called by hand for a controller that is not local.
		Player.OnRep_DisplayName();
	}
}

void FPlayerCharacterSteps::UpdateLedgeVaultBookkeeping(APlayerCharacter& Player, float DeltaSeconds)
{
	if (Player.bIsVaulting)
	{
		// A vault under way is advanced whoever controls the character; only the search for a new
		// ledge needs local control and allowed input. The return keeps a second vault from being
		// looked for during the first.
		Player.UpdateLedgeVault(DeltaSeconds);
		return;
	}
	if (Player.IsLocallyControlled() && Player.IsMovementInputAllowed() && !PlayerWideTweakables::VaultDebugDisableVault.Get())
	{
		Player.CheckLedgeVault();
	}
}

void FPlayerCharacterSteps::UpdateCustomDepth(APlayerCharacter& Player)
{
	const int32 WantedStencil = Player.IsLocallyControlled() ? LocalPlayerStencil : RemotePlayerStencil;
	if (WantedStencil == Player.CustomDepth.AppliedStencil && !Player.CustomDepth.bDirty && !Player.CustomDepth.bForce)
	{
		return;
	}
	Player.CustomDepth.bDirty = false;
	Player.CustomDepth.bForce = false;
	Player.CustomDepth.AppliedStencil = WantedStencil;
	// The old components are switched off and the list emptied before SetCustomDepthStencilVals
	// fills it again. That way a mesh on an actor since detached loses its outline, and weak
	// pointers let destroyed components be skipped.
	for (const TWeakObjectPtr<UPrimitiveComponent>& Component : Player.CustomDepthComponents)
	{
		if (Component.IsValid())
		{
			Component->SetRenderCustomDepth(false);
		}
	}
	Player.CustomDepthComponents.Reset();
	Player.SetCustomDepthStencilVals(&Player, WantedStencil, ERendererStencilMask::ERSM_Default, true);
	TArray<AActor*> AttachedActors;
	Player.GetAttachedActors(AttachedActors);
	for (AActor* Attached : AttachedActors)
	{
		Player.SetCustomDepthStencilVals(Attached, WantedStencil, ERendererStencilMask::ERSM_Default, true);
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
		// Recorded so that the next restyle can find and switch off this mesh, even if its actor
		// is no longer attached.
		CustomDepthComponents.Add(MeshComponent);
	}
}

void FPlayerCharacterSteps::UpdateTagWatches(APlayerCharacter& Player)
{
	// The rows hold references into the character, so writing bCached updates TagWatches itself. A
	// null StateEvent selects OnDashDebuffChanged.
	const struct
	{
		const FName& Tag;
		bool& bCached;
		FPlayerCharacterNewStateSignature* StateEvent;
	} Watches[] = {
		{CorvainGameplayTags::Status_Env_Hazard, Player.TagWatches.bHazard, &Player.OnEnvStatusHazardChange},
		{CorvainGameplayTags::Status_Env_Sandstorm, Player.TagWatches.bSandstorm, &Player.OnEnvStatusSandstormChange},
		{CorvainGameplayTags::Status_Env_Underwater, Player.TagWatches.bUnderwater, &Player.OnEnvStatusUnderwaterChange},
		{CorvainGameplayTags::Player_Abilities_DashDebuff, Player.TagWatches.bDashDebuff, nullptr},
	};
	for (const auto& Watch : Watches)
	{
		const bool bHasTag = Player.HasMatchingGameplayTagByName(Watch.Tag);
		if (bHasTag == Watch.bCached)
		{
			continue;
		}
		// Stored before the broadcast, so a listener that reads the cached flag sees the new
		// value.
		Watch.bCached = bHasTag;
		if (Watch.StateEvent != nullptr)
		{
			Watch.StateEvent->Broadcast(bHasTag);
		}
		else
		{
			Player.OnDashDebuffChanged.Broadcast(bHasTag);
		}
	}
}

void FPlayerCharacterSteps::UpdateReviveProgress(APlayerCharacter& Player, float DeltaSeconds)
{
	// Runs only while progress can still move in the rate's direction. At 0.95 with rate 0.5 and a
	// 0.2 second frame, the sum 1.05 is clamped to 1 and broadcast; the next frame fails both
	// tests, so the end value is announced once.
	if ((Player.ReviveProgress < 1.f && Player.ReviveProgressRate > 0.f) || (Player.ReviveProgress > 0.f && Player.ReviveProgressRate < 0.f))
	{
		Player.ReviveProgress = FMath::Clamp(Player.ReviveProgress + Player.ReviveProgressRate * DeltaSeconds, 0.f, 1.f);
		Player.OnRevivingStateChanged.Broadcast(Player.bIsRevivingCharacter, Player.CharacterToRevive, Player.ReviveProgress);
	}
}

void FPlayerCharacterSteps::UpdateRemoteCameraBlocker(APlayerCharacter& Player)
{
	if (!IsValid(Player.RemotePlayerCameraBlocker))
	{
		return;
	}
	const USkeletalMeshComponent* CharacterMesh = Player.GetMesh();
	const bool bMeshVisible = CharacterMesh != nullptr && CharacterMesh->IsVisible();
	// Collision follows the mesh's visibility and is set only on a change; QueryOnly answers
	// traces and overlaps without taking part in physics simulation.
	if (Player.RemotePlayerCameraBlocker->IsCollisionEnabled() != bMeshVisible)
	{
		Player.RemotePlayerCameraBlocker->SetCollisionEnabled(bMeshVisible ? ECollisionEnabled::QueryOnly : ECollisionEnabled::NoCollision);
	}
}

bool FPlayerCharacterSteps::ShouldRunStuckCheck(const APlayerCharacter& Player)
{
	if (!Player.IsLocallyControlled() || !Player.HasActorBegunPlay() || Player.bWaitingForLevelGen || Player.CachedController == nullptr || Player.CachedPlayerState == nullptr)
	{
		return false;
	}
	const UCharacterMovementComponent* Movement = Player.GetCharacterMovement();
	const UCinematicManagerComponent* CinematicManager = Player.CachedCinematicManager.Get();
	if (!Player.IsFullyPossessed() || !Player.EnableStuckCheck || Movement == nullptr || CinematicManager == nullptr || CinematicManager->IsCinematicRunning())
	{
		return false;
	}
	const bool bHookShotActive = Player.HookShotAbilityComponent != nullptr && Player.HookShotAbilityComponent->bIsHookShotting;
	// Walking, vaulting and hook shots are left out, since standing still there is no sign of
	// being stuck.
	return !Movement->IsMovingOnGround() && !Player.bIsVaulting && !bHookShotActive;
}

// Standing still in the air for DelayStuckRespawn seconds means being stuck on something that is
// no floor: the player goes back to the last safe location.
void FPlayerCharacterSteps::UpdateStuckCheck(APlayerCharacter& Player, float DeltaSeconds)
{
	if (!ShouldRunStuckCheck(Player))
	{
		return;
	}
	if (FVector::DistSquared(Player.GetActorLocation(), Player.PreviousRootLocation) >= StuckMoveThresholdSquared)
	{
		Player.StuckCountdown = Player.DelayStuckRespawn;
		return;
	}
	Player.StuckCountdown -= DeltaSeconds;
	// With a delay of 3 seconds and frames of 0.5, the sixth still frame brings the countdown to 0
	// and triggers the return.
	if (!(Player.StuckCountdown > 0.f))
	{
		if (Player.SafeLocationComponent != nullptr)
		{
			Player.SafeLocationComponent->ReturnToSafeLocation();
		}
		// Restarted even without a safe location component, so the next attempt waits a full delay
		// instead of coming every frame.
		Player.StuckCountdown = Player.DelayStuckRespawn;
	}
}

void FPlayerCharacterSteps::UpdateDashHeldToSprint(APlayerCharacter& Player, float DeltaSeconds)
{
	if (!Player.bDashHeld)
	{
		return;
	}
	Player.TimeSpentHoldingDash += DeltaSeconds;
	if (Player.TimeSpentHoldingDash < Player.TimeDashNeedsToBeHeldBeforeSprint)
	{
		return;
	}
	const UCorvainSaveGame* SaveGame = UCorvainSaveGame::Get(&Player);
	if (SaveGame != nullptr && !SaveGame->bIsControllerUsed)
	{
		Player.bIsSprinting = false;
		Player.SprintPressed();
		// Cleared after SprintPressed, because the dash button started this sprint and no sprint
		// button is down.
		Player.bSprintButtonHeld = false;
	}
	// The hold is used up even when no sprint was started, as with a controller in use, so one
	// hold gets here once.
	Player.TimeSpentHoldingDash = 0.f;
	Player.bDashHeld = false;
}
