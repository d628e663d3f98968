// The tether's effects on the players and their screens: the moved player's protections, its
// glitch, the local camera fade and the HUD's distance.
#include "Game/Components/PlayerTetheringComponent.h"

#include "Camera/PlayerCameraManager.h"
#include "CorvainGameState.h"
#include "CorvainGameplayStatics.h"
#include "Engine/Engine.h"
#include "Engine/World.h"
#include "Game/Components/DashAbilityComponent.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Components/PlayerGlitchTypes.h"
#include "Game/Components/PlayerTetheringSettingsDataAsset.h"
#include "Game/Player/CorvainPlayerController.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Player/PlayerHUDInfo.h"
#include "MathUtil.h"
#include "ZRNEnumUtil.h"
#include "TimerManager.h"
#include "UI/PauseMenu.h"
#include "ZRNScreenManager.h"

namespace
{
	bool IsLiveActor(const AActor* Actor)
	{
		return IsValid(Actor) && !Actor->IsActorBeingDestroyed();
	}
}

// The moved player is protected for the whole teleport: no damage, its dash ended, the
// content's effects on; the invulnerability request is given back at the end, with a short
// invulnerability after the arrival.
void UPlayerTetheringComponent::SetTeleportInProgress(bool bInProgress)
{
	if (bInProgress == bTeleportInProgress)
	{
		return;
	}
	APlayerCharacter* Own = IsLiveActor(OwnerController) ? Cast<APlayerCharacter>(OwnerController->GetPawn()) : nullptr;
	if (bInProgress)
	{
		bTeleportInProgress = true;
		ACorvainGameState* GameState = ACorvainGameState::Get(this);
		if (IsLiveActor(OwnerController) && OwnerController->IsLocalController() && GameState != nullptr)
		{
			GameState->OnCancelLocalPlayerInteraction.Broadcast();
		}
		if (Own == nullptr)
		{
			return;
		}
		if (Own->IsDashing())
		{
			Own->DashAbilityComponent->RequestFinish(true, false, true);
		}
		if (TetheringSettings != nullptr && !TetheringSettings->TetheringGameplayEffects.IsEmpty())
		{
			TetheringEffectsHandle = UCorvainAbilityBlueprintLibrary::PushGameplayEffects(Own, TetheringSettings->TetheringGameplayEffects, EGameplayEffectStackType::DefaultStack);
		}
		if (TetheringSettings != nullptr && !TetheringSettings->UntilTeleportArrivedGameplayEffects.IsEmpty())
		{
			UntilArrivedEffectsHandle = UCorvainAbilityBlueprintLibrary::PushGameplayEffects(Own, TetheringSettings->UntilTeleportArrivedGameplayEffects, EGameplayEffectStackType::DefaultStack);
		}
		Own->GetHealthComponent()->RequestInvulnerabilityEnable();
		return;
	}
	UCorvainAbilityBlueprintLibrary::PopGameplayEffects(TetheringEffectsHandle);
	UCorvainAbilityBlueprintLibrary::PopGameplayEffects(UntilArrivedEffectsHandle);
	if (Own != nullptr)
	{
		UHealthComponent* Health = Own->GetHealthComponent();
		Health->RequestInvulnerabilityDisable();
		if (TetheringSettings != nullptr && TetheringSettings->PostTetherInvulnerabilityDuration > 0.f && Own->HasAuthority())
		{
			Health->SetInvulnerabilityTime(TetheringSettings->PostTetherInvulnerabilityDuration, -1);
		}
	}
	bTeleportInProgress = false;
}

void UPlayerTetheringComponent::SetGlitched(bool bInGlitched)
{
	if (bInGlitched == bGlitched)
	{
		return;
	}
	if (APlayerCharacter* Own = IsLiveActor(OwnerController) ? Cast<APlayerCharacter>(OwnerController->GetPawn()) : nullptr)
	{
		Own->SetGlitchState(bInGlitched ? EPlayerGlitchState::GlitchedOut : EPlayerGlitchState::Normal, EPlayerGlitchTarget::LocalAndRemote);
	}
	bGlitched = bInGlitched;
}

void UPlayerTetheringComponent::SetLocalCameraFade(bool bFadeOut, float Duration)
{
	if (bFadeOut == bLocalCameraFadeActive || !IsLiveActor(OwnerController) || !OwnerController->IsLocalController() || !IsValid(OwnerController->PlayerCameraManager))
	{
		return;
	}
	OwnerController->PlayerCameraManager->StartCameraFade(bFadeOut ? 0.f : 1.f, bFadeOut ? 1.f : 0.f, Duration, FLinearColor::Black, false, true);
	bLocalCameraFadeActive = bFadeOut;
}

// The HUD hears every state change: the host's hub hears the client's tethering as the client's,
// each local controller its own.
void UPlayerTetheringComponent::UpdateTetheringUI()
{
	if (!IsLiveActor(OwnerController))
	{
		return;
	}
	if (!OwnerController->IsLocalController())
	{
		UPlayerHUDInfo* PartnerHub = IsLiveActor(FriendControllerOnServer) ? FriendControllerOnServer->GetHUDInfo() : nullptr;
		if (PartnerHub != nullptr)
		{
			PartnerHub->ClientTetheringStateChanged(this);
		}
		return;
	}
	if (TetheringSettings != nullptr)
	{
		UpdateLocalTetheringFeedback();
	}
	if (UPlayerHUDInfo* Hub = OwnerController->GetHUDInfo())
	{
		Hub->TetheringStateChanged(this);
	}
}

void UPlayerTetheringComponent::UpdateLocalTetheringFeedback()
{
	switch (CurrentTetheringState)
	{
	case EPlayerTetheringState::Warning:
		ShowDebugMessage(FColor::Yellow, TEXT("Client is getting too far from Other Marova..."));
		break;
	case EPlayerTetheringState::TeleportTriggered:
	{
		UZRNScreenManager* Screens = UZRNScreenManager::TryGetInstance(this);
		if (Screens != nullptr && !Screens->HasScreenByClass(UPauseMenu::StaticClass()))
		{
			Screens->PopAllScreens(false);
		}
		ShowDebugMessage(FColor::Red, FString::Printf(TEXT("Teleporting to Other Marova. Reason=%s"), *ZRNUEnumToString(CurrentTetheringReason)));
		StartSuddenFadeOut();
		break;
	}
	case EPlayerTetheringState::TeleportArrived:
		if (TetheringSettings->bSuddenTetheringFadeOut && bLocalCameraFadeActive)
		{
			SetLocalCameraFade(false, TetheringSettings->SuddenTetheringFadeInDuration);
		}
		break;
	case EPlayerTetheringState::Disabled:
		ShowDebugMessage(FColor::Red, TEXT("Tethering was disabled"));
		break;
	default:
		break;
	}
}

void UPlayerTetheringComponent::StartSuddenFadeOut()
{
	const float FadeLength = TetheringSettings->SuddenTetheringEaseDuration - TetheringSettings->SuddenTetheringFadeOutDelay;
	UWorld* World = GetWorld();
	if (TetheringSettings->bSuddenTetheringFadeOut && !bLocalCameraFadeActive && FadeLength >= 0.f && World != nullptr)
	{
		World->GetTimerManager().SetTimer(CameraFadeTimerHandle, FTimerDelegate::CreateWeakLambda(this, [this, FadeLength] {
			if (CurrentTetheringState == EPlayerTetheringState::TeleportTriggered)
			{
				SetLocalCameraFade(true, FadeLength);
			}
		}), FMath::Max(TetheringSettings->SuddenTetheringFadeOutDelay, KINDA_SMALL_NUMBER), false);
	}
}

void UPlayerTetheringComponent::ShowDebugMessage(const FColor& Colour, const FString& Message)
{
	if (GEngine != nullptr)
	{
		GEngine->AddOnScreenDebugMessage(-1, 3.f, Colour, Message);
	}
}

float UPlayerTetheringComponent::GetRelativeDistanceFromTrigger() const
{
	float Distance = DistanceBetweenPlayers;
	float ZDiff = ZDiffBetweenPlayers;
	const APlayerCharacter* Own = IsLiveActor(OwnerController) ? Cast<APlayerCharacter>(OwnerController->GetPawn()) : nullptr;
	const APlayerCharacter* Partner = Own != nullptr ? UCorvainGameplayStatics::GetOtherPlayerCharacter(this, const_cast<APlayerCharacter*>(Own)) : nullptr;
	if (TetheringSettings != nullptr && TetheringSettings->bCalculateDistanceForUiOnClient && GetOwner() != nullptr && !GetOwner()->HasAuthority() && IsLiveActor(Partner))
	{
		Distance = FVector::Dist(Own->GetActorLocation(), Partner->GetActorLocation());
		ZDiff = FMath::Abs(Partner->GetActorLocation().Z - Own->GetActorLocation().Z);
	}
	const float Horizontal = UMathUtil::MapFloatRange(Distance, GetWarningDistanceHorizontal(), GetTriggerDistanceHorizontal(), 1.f, 0.f);
	if (TetheringSettings == nullptr || TetheringSettings->bRelativeDistanceIgnoresVertical)
	{
		return Horizontal;
	}
	return FMath::Min(Horizontal, UMathUtil::MapFloatRange(ZDiff, GetWarningDistanceVertical(), GetTriggerDistanceVertical(), 1.f, 0.f));
}
