// The player controller's bookkeeping of rooms, biomes, menus and cinematics.

#include "Game/Player/CorvainPlayerController.h"

#include "CorvainGameInstance.h"
#include "CorvainMultiplayerStatics.h"
#include "Engine/World.h"
#include "Game/Biomes/BiomeManager.h"
#include "CorvainGameplayStatics.h"
#include "Game/Cinematics/CinematicActor.h"
#include "Game/Cinematics/CinematicManagerComponent.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Debug/BenchmarkManager.h"
#include "Game/LevelGen/LevelGenMapIngame.h"
#include "Game/LevelGen/LevelGenRoomStreamingActor.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Player/PlayerControllerLog.h"
#include "Game/Player/PlayerHUDInfo.h"
#include "GameFramework/HUD.h"
#include "Kismet/GameplayStatics.h"
#include "UI/CorvainHUD.h"

void ACorvainPlayerController::Server_AnnounceRoomGameplayReady_Implementation(int32 RoomIndex, bool bGameReady, ACorvainPlayerController* Announcer)
{
	// The room list is this controller's own and holds each room of the current map at most
	// once, so it never grows past the map's room count.
	const ULevelGenMapIngame* Map = UBiomeManager::GetCurrentBiomeMap(this);
	const TCHAR* Why = Announcer != this ? TEXT("it names another controller")
		: Map == nullptr || RoomIndex < 0 || RoomIndex >= Map->GetRoomCount() ? TEXT("no such room in the current map")
		: bGameReady && GameReadyRooms.Contains(RoomIndex) ? TEXT("the room is already ready")
		: nullptr;
	if (Why != nullptr)
	{
		LogRefusedCall(ERefusedCall::RoomAnnouncement, TEXT("Server_AnnounceRoomGameplayReady"), FString::Printf(TEXT("room %d: %s"), RoomIndex, Why));
		return;
	}
	if (bGameReady)
	{
		GameReadyRooms.Add(RoomIndex);
	}
	else
	{
		GameReadyRooms.Remove(RoomIndex);
	}
}

void ACorvainPlayerController::LogRefusedCall(ERefusedCall Kind, const TCHAR* Call, const FString& Why)
{
	UE_LOG_RATE_LIMITED(RefusedCallWarnings[static_cast<int32>(Kind)], UGameplayStatics::GetRealTimeSeconds(this), LogCorvainPlayerController, TEXT("%s refused %s: %s"), *GetName(), Call, *Why);
}

void ACorvainPlayerController::OnRep_GameReadyRooms()
{
}

void ACorvainPlayerController::OnInputBindingsUpdated()
{
}

void ACorvainPlayerController::ClearAutoManageViewTargetOnThirdPerson()
{
	bAutoManageOnThirdPersonPending = true;
}

void ACorvainPlayerController::SetAutoManageViewTargetEnabled(bool bNewEnabled)
{
}

void ACorvainPlayerController::ClearNavigationConfig()
{
}

void ACorvainPlayerController::RecreateNavigationConfig()
{
}

uint8 ACorvainPlayerController::GetCurrentAspectRatioConstrainy()
{
	return AspectRatioConstraint;
}

void ACorvainPlayerController::SetCurrentAspectRatioConstrainy(uint8 aspectRatioConstraint)
{
	AspectRatioConstraint = aspectRatioConstraint;
}

ESuitType ACorvainPlayerController::GetCurrentSuitType() const
{
	return ESuitType::Default;
}

void ACorvainPlayerController::StartSwitchSuit(ESuitType NewSuitType)
{
	APlayerCharacter* Character = Cast<APlayerCharacter>(GetThirdPersonPawn());
	if (IsLocalController() && Character != nullptr)
	{
		Character->RequestSuit(NewSuitType == ESuitType::None ? ESuitType::Default : NewSuitType);
	}
}

bool ACorvainPlayerController::IsInCinematicMode(bool bIncludeClient) const
{
	return bCinematicMode || (bIncludeClient && GetNetMode() != NM_Client && bClientInCinematicMode);
}

// The player character, not the engine, hides the player and (through the owning client) the HUD.
void ACorvainPlayerController::SetCinematicMode(bool bInCinematicMode, bool bHidePlayer, bool bAffectsHUD, bool bAffectsMovement, bool bAffectsTurning)
{
	if (GetNetMode() == NM_Client)
	{
		Server_ClientInCinematicMode(bInCinematicMode);
	}
	if (APlayerCharacter* Character = GetThirdPersonPawn(); IsValid(Character))
	{
		Character->SetCinematicMode(bInCinematicMode, bHidePlayer);
	}
	Super::SetCinematicMode(bInCinematicMode, false, false, bAffectsMovement, bAffectsTurning);
	if (bAffectsHUD)
	{
		Client_CinematicShowHUD(!bInCinematicMode);
	}
}

void ACorvainPlayerController::SetMovementClientAuthorative(bool bClientAuthorative)
{
	if (IsValid(ThirdPersonPawn))
	{
		ThirdPersonPawn->SetClientMovementAuthority(bClientAuthorative);
	}
	APlayerCharacter* Possessed = Cast<APlayerCharacter>(GetPawn());
	if (IsValid(Possessed) && Possessed != ThirdPersonPawn)
	{
		Possessed->SetClientMovementAuthority(bClientAuthorative);
	}
}

void ACorvainPlayerController::Server_ClientInCinematicMode_Implementation(bool bNewCinematicMode)
{
	// Leaving the mode is the client's to say; entering it only while the host runs what puts its
	// player there (the mode keeps the partner's tether away).
	if (bNewCinematicMode && !IsInHostRunCinematic())
	{
		LogRefusedCall(ERefusedCall::CinematicMode, TEXT("Server_ClientInCinematicMode"), TEXT("the host runs no cinematic that includes its player"));
		return;
	}
	bClientInCinematicMode = bNewCinematicMode;
}

bool ACorvainPlayerController::IsInHostRunCinematic() const
{
	// A cinematic for every player runs on each machine's own player: the host's shows it. One
	// for the interacting player only runs on that player's machine alone.
	const APlayerController* HostPlayer = UCorvainGameplayStatics::GetLocalPlayerController(this, 0);
	const UCinematicManagerComponent* Manager = HostPlayer != nullptr ? HostPlayer->FindComponentByClass<UCinematicManagerComponent>() : nullptr;
	const ACinematicActor* Cinematic = Manager != nullptr && Manager->IsCinematicRunning() ? Manager->GetCinematicActor() : nullptr;
	if (Cinematic != nullptr && Cinematic->bCinematicMode && !Cinematic->bOnlyInteractingPlayer)
	{
		return true;
	}
	const APlayerCharacter* Character = Cast<APlayerCharacter>(GetPawn());
	return Character != nullptr && Character->bTeleporting;
}

void ACorvainPlayerController::Client_CinematicShowHUD_Implementation(bool bNewShowHUD)
{
	if (AHUD* HUD = GetHUD())
	{
		HUD->bShowHUD = bNewShowHUD;
	}
}

void ACorvainPlayerController::MulticastUpdateInteractionProgress_Implementation(float prog)
{
	if (HUDInfo != nullptr)
	{
		HUDInfo->OnInteractionProgress.Broadcast(prog);
	}
}
