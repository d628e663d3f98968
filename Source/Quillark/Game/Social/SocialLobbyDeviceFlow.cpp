// The lobby device's co-op flow: the interaction's start and end, hosting, joining and
// inviting, the sequences' notifications, the lobby screen, the join point and the saved state.
#include "CorvainGameplayStatics.h"
#include "CorvainMultiplayerStatics.h"
#include "Engine/Level.h"
#include "Engine/World.h"
#include "Game/Components/DespawnableActorSerializer.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Social/CorvainSocialManager.h"
#include "Game/Social/SocialLobbyDevice.h"
#include "Game/Social/SocialMultiplayerState.h"
#include "Game/Social/SocialPartyManager.h"
#include "GameFramework/PlayerController.h"
#include "UI/SocialLobbyDeviceScreenWidget.h"
#include "ZRNScreenManager.h"

namespace
{
const FName NAME_ActComplete01(TEXT("ActComplete01"));
const FName NAME_ActComplete02(TEXT("ActComplete02"));
const FName NAME_MultiplayerStarted(TEXT("MultiplayerStarted"));
// The floor under a join point is looked for this far above and below it.
constexpr float FloorSearchDistance = 300.0f;
} // namespace

// Starts one use of the device. The check relies on the enum's order: a state after Active means a
// use is already running, and a second start must not clear bInviteSent under it.
void ASocialLobbyDevice::BeginInteraction()
{
	if (CurrentState > ESocialLobbyDeviceState::Active || SocialManager == nullptr)
	{
		return;
	}
	bInviteSent = false;
	OnBeginInteract();
	// Pending travel is held from here until NotifyEntered or EndInteraction lets it go.
	SocialManager->SetDelayPendingNetGameTravel(true);
	SocialManager->SetActiveLobbyDevice(this);
	ChangeState(ESocialLobbyDeviceState::Interacting);
}

// Undoes BeginInteraction. It returns at once when no use is running, so NotifyCancelled can call
// it even where Abort has just ended the use.
void ASocialLobbyDevice::EndInteraction()
{
	if (CurrentState <= ESocialLobbyDeviceState::Active)
	{
		return;
	}
	if (SocialManager != nullptr)
	{
		SocialManager->SetDelayPendingNetGameTravel(false);
		SocialManager->SetActiveLobbyDevice(nullptr);
	}
	// A record left set could still be claimed through ConsumeSpawnRecord after the use is over,
	// so both players' records are dropped, whichever device they name.
	for (APlayerCharacter* Character : {UCorvainGameplayStatics::GetLocalPlayerCharacter(this, 0), UCorvainGameplayStatics::GetRemotePlayerCharacter(this, 0)})
	{
		if (Character != nullptr && Character->LocalLobbyDeviceSpawn.WillSpawn)
		{
			Character->LocalLobbyDeviceSpawn.WillSpawn = false;
			Character->LocalLobbyDeviceSpawn.LobbyDevice = nullptr;
		}
	}
	HideLobbyScreen();
	OnEndInteract();
	ChangeState(ESocialLobbyDeviceState::Active);
}

void ASocialLobbyDevice::BeginClientLeaving()
{
	// BeginInteraction itself moves to Interacting, so LeavingDevice has to be set after it.
	BeginInteraction();
	ChangeState(ESocialLobbyDeviceState::LeavingDevice);
}

void ASocialLobbyDevice::NotifyCancelled()
{
	Abort();
	EndInteraction();
}

void ASocialLobbyDevice::StartHosting()
{
	StartMatchmaking(true);
}

void ASocialLobbyDevice::StartJoining()
{
	StartMatchmaking(false);
}

// The acts the player has completed tell matchmaking which sessions fit: a host gives 1 per
// act, a joiner 2.
void ASocialLobbyDevice::StartMatchmaking(bool bAsHost)
{
	if (IsSimulationMode() || SocialManager == nullptr)
	{
		return;
	}
	const bool bAct1 = UCorvainGameplayStatics::GetPersistentGameplayFlag(this, NAME_ActComplete01);
	// Act two counts only together with act one: a joiner with both sends 2 and 2, with only the
	// first 2 and 0, and a host with neither 0 and 0.
	const bool bAct2 = bAct1 && UCorvainGameplayStatics::GetPersistentGameplayFlag(this, NAME_ActComplete02);
	const int32 Mark = bAsHost ? 1 : 2;
	TWeakObjectPtr<ASocialLobbyDevice> WeakThis(this);
	SocialManager->StartMatchmaking(bAsHost, bAct1 ? Mark : 0, bAct2 ? Mark : 0).OnComplete([WeakThis]()
	{
		// The answer can come after the device is gone, hence the weak pointer.
		if (WeakThis.IsValid())
		{
			WeakThis->RefreshLabel();
		}
	});
	RefreshLabel();
}

void ASocialLobbyDevice::StartInvite()
{
	if (IsSimulationMode() || SocialManager == nullptr)
	{
		return;
	}
	if (SocialManager->PartyManager != nullptr)
	{
		SocialManager->PartyManager->StartInvite();
	}
	RefreshLabel();
}

void ASocialLobbyDevice::Abort()
{
	if (SocialManager == nullptr)
	{
		return;
	}
	if (SocialManager->GetMultiplayerState() == ESocialMultiplayerState::Matchmaking)
	{
		SocialManager->AbortMatchmaking();
	}
	SocialManager->AbortPendingNetGameTravel();
	RefreshLabel();
	// With an invite out, aborting also leaves voice chat and ends the use. The flag is cleared
	// first, so a further Abort skips this part.
	if (bInviteSent)
	{
		bInviteSent = false;
		SocialManager->ChangeMultiplayerState(ESocialMultiplayerState::LeavingVoiceChat);
		EndInteraction();
	}
}

void ASocialLobbyDevice::NotifyEntered()
{
	// Outside simulation mode, or as the authority of a multiplayer game, entering releases the
	// held travel. The remaining simulation cases go straight on to LeavingDevice, and the hold
	// lasts until EndInteraction.
	if (!IsSimulationMode() || (HasAuthority() && UCorvainMultiplayerStatics::IsMultiplayer(this)))
	{
		if (SocialManager != nullptr)
		{
			SocialManager->SetDelayPendingNetGameTravel(false);
		}
		return;
	}
	ChangeState(ESocialLobbyDeviceState::LeavingDevice);
}

void ASocialLobbyDevice::NotifyLeft()
{
	EndInteraction();
	bInviteSent = false;
	if (!UCorvainMultiplayerStatics::IsMultiplayer(this))
	{
		return;
	}
	UCorvainGameplayStatics::SetPersistentGameplayFlag(this, NAME_MultiplayerStarted, true, true);
	if (SocialManager != nullptr)
	{
		SocialManager->CheckForBlockedUsers();
		SocialManager->ShowPermaprogressItemsTutorial();
		SocialManager->ShowPingTutorial();
	}
}

// Claims the character's spawn record for this device, at most once: a match clears WillSpawn, so
// the next call returns false, while a mismatch leaves the record for another device. A set device
// pointer decides alone. Without one, DeviceId is compared with the name of the level's outer,
// ignoring case, and an empty id matches whichever device asks first.
bool ASocialLobbyDevice::ConsumeSpawnRecord(APlayerCharacter& Character) const
{
	FLobbyDeviceSpawnLocation& Record = Character.LocalLobbyDeviceSpawn;
	if (!Record.WillSpawn)
	{
		return false;
	}
	const ULevel* Level = GetLevel();
	const FString LevelName = Level != nullptr && Level->GetOuter() != nullptr ? Level->GetOuter()->GetName() : FString();
	const bool bMatch = Record.LobbyDevice == this || (Record.LobbyDevice == nullptr && (Record.DeviceId.IsEmpty() || Record.DeviceId.Equals(LevelName, ESearchCase::IgnoreCase)));
	if (bMatch)
	{
		Record.WillSpawn = false;
		Record.LobbyDevice = nullptr;
	}
	return bMatch;
}

FTransform ASocialLobbyDevice::GetFloorCorrectedJoinSpawnTransform() const
{
	FTransform Transform = GetJoinSpawnTransform();
	const UWorld* World = GetWorld();
	FHitResult Hit;
	const FVector Location = Transform.GetLocation();
	const FVector Up(0.0f, 0.0f, FloorSearchDistance);
	// The device's own spheres are no floor.
	FCollisionQueryParams Params;
	Params.AddIgnoredActor(this);
	// The trace runs downwards, so the highest blocking surface in reach wins: a join point at
	// height 100 is searched from 400 to -200. Without a hit the point keeps its own height.
	if (World != nullptr && World->LineTraceSingleByChannel(Hit, Location + Up, Location - Up, ECC_GameTraceChannel8, Params))
	{
		Transform.SetLocation(Hit.Location);
	}
	return Transform;
}

void ASocialLobbyDevice::TickMaterialState(float DeltaSeconds)
{
	const float Target = CurrentState == ESocialLobbyDeviceState::Disabled ? 0.0f : 1.0f;
	// A zero or negative step leaves the material where it is.
	if (DeltaSeconds > 0.0f)
	{
		// Closes a share of the remaining gap on each call: from 0 towards 1, steps of 0.1 s give
		// 0.5, then 0.75. The cap of 1 makes a step longer than 0.2 s land on the target instead
		// of passing it.
		MaterialAlpha += (Target - MaterialAlpha) * FMath::Min(DeltaSeconds * 5.0f, 1.0f);
	}
	ApplyMaterialParameters(MaterialAlpha);
}

void ASocialLobbyDevice::ShowLobbyScreen()
{
	UZRNScreenManager* Screens = UZRNScreenManager::TryGetInstance(this);
	if (Screens == nullptr || MenuClass == nullptr || Screens->HasScreenByClass(MenuClass))
	{
		return;
	}
	const UWorld* World = GetWorld();
	if (USocialLobbyDeviceScreenWidget* Screen = Cast<USocialLobbyDeviceScreenWidget>(Screens->PushScreenByClass(MenuClass, World != nullptr ? World->GetFirstPlayerController() : nullptr)))
	{
		Screen->LobbyDevice = this;
	}
}

// A screen covered by another only lets go of the device; it pops itself when entered again.
void ASocialLobbyDevice::HideLobbyScreen()
{
	UZRNScreenManager* Screens = UZRNScreenManager::TryGetInstance(this);
	USocialLobbyDeviceScreenWidget* Screen = Screens != nullptr ? Cast<USocialLobbyDeviceScreenWidget>(Screens->GetScreenByClass(USocialLobbyDeviceScreenWidget::StaticClass())) : nullptr;
	if (Screen == nullptr)
	{
		return;
	}
	if (Screens->GetTopmostScreen().Screen == Screen && !Screens->HasScreenPending())
	{
		Screens->PopScreen(Screen);
		return;
	}
	Screen->LobbyDevice = nullptr;
}

void ASocialLobbyDevice::SerializeState(TScriptInterface<IDespawnableActorSerializer> Serializer)
{
	// The interface is null for an empty reference, and then nothing is written or read. Of the
	// device's state only bUsed goes through here.
	if (IDespawnableActorSerializer* State = Serializer.GetInterface())
	{
		State->SerializeBool(bUsed);
	}
}
