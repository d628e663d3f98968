// The cheat manager's commands of the debug tooling: save game fields and flags, the checkpoint,
// HUD and view, audio, social, dialogue and the elevator tests.
#include "Game/Debug/CorvainCheatManager.h"

#include "AkGameplayStatics.h"
#include "CorvainSaveGame.h"
#include "Engine/DebugCameraController.h"
#include "Engine/World.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/Components/MetaModifierComponent.h"
#include "Game/Components/MetaModifierOwnerComponent.h"
#include "Game/Debug/CorvainCheatMessages.h"
#include "Game/Debug/CorvainDebugCameraController.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Say/SayManagerComponent.h"
#include "Game/Social/CorvainSocialManager.h"
#include "Game/Social/ServerRelay.h"
#include "Game/Social/SocialChallengeManager.h"
#include "UI/SocialInviteWidget.h"
#include "UI/Social/SocialInvitationContainerWidget.h"
#include "Game/Social/SocialSessionManager.h"
#include "OnlineSessionSettings.h"
#include "OnlineSubsystem.h"
#include "GameFramework/PlayerController.h"
#include "KZWParticleBlueprintLibrary.h"
#include "KZWParticleComponent.h"
#include "Misc/DateTime.h"
#include "Misc/Guid.h"
#include "UI/CorvainHUD.h"
#include "UI/GameHUDWidget.h"
#include "UI/Map/MinimapPainter.h"
#include "ZRNScreenBlueprintLibrary.h"
#include "ZRNRetainerBox.h"
#include "ZRNScreenManager.h"

namespace
{
	// Flipped by ToggleAudio3DMix; one mix for the whole process, as the sound engine has.
	bool bAudio3DMixActive = false;
	// The last fake invitation's number; the first is 1.
	int32 FakeInviteCount = 0;
}

void UCorvainCheatManager::SetPersistentFlag(FName Flag)
{
	// The lambda holds only the change; finding the save game is left to EditSaveGame. The other
	// commands that edit save fields are built the same way.
	EditSaveGame([Flag](UCorvainSaveGame& SaveGame) { SaveGame.SetFlag(Flag); });
}

void UCorvainCheatManager::ClearPersistentFlag(FName Flag)
{
	EditSaveGame([Flag](UCorvainSaveGame& SaveGame) { SaveGame.ClearFlag(Flag); });
}

void UCorvainCheatManager::MPSetPersistentFlag(int32 Players, FName Flag)
{
	// Uses WithPlayer, not ForEachSelected, because one multicast carries the whole selection. The
	// mask travels as two booleans: Players 1 gives true and false, 2 gives false and true, 3
	// gives true for both. Higher bits are ignored.
	WithPlayer([&](APlayerCharacter& Player) {
		if (AServerRelay* Relay = AServerRelay::Get(&Player))
		{
			Relay->Multicast_SetPersistentFlag(Flag, false, (Players & 1) != 0, (Players & 2) != 0);
		}
	});
}

void UCorvainCheatManager::MPClearPersistentFlag(int32 Players, FName Flag)
{
	WithPlayer([&](APlayerCharacter& Player) {
		if (AServerRelay* Relay = AServerRelay::Get(&Player))
		{
			// The second argument is the only difference from MPSetPersistentFlag: true clears the
			// flag, false sets it.
			Relay->Multicast_SetPersistentFlag(Flag, true, (Players & 1) != 0, (Players & 2) != 0);
		}
	});
}

void UCorvainCheatManager::SetStartMachineCounter(float NewValue)
{
	if (FMath::IsFinite(NewValue))
	{
		// The counter is never stored below zero: -2 is saved as 0.
		EditSaveGame([NewValue](UCorvainSaveGame& SaveGame) { SaveGame.StartMachineCounterNEW = NewValue > 0.f ? NewValue : 0.f; });
	}
}

void UCorvainCheatManager::ModifyStartMachineCounter(float Modification)
{
	if (FMath::IsFinite(Modification))
	{
		// The sum is held at zero as in SetStartMachineCounter: a counter of 2.5 changed by -4
		// ends at 0, not at -1.5.
		EditSaveGame([Modification](UCorvainSaveGame& SaveGame) { SaveGame.StartMachineCounterNEW = FMath::Max(0.f, SaveGame.StartMachineCounterNEW + Modification); });
	}
}

void UCorvainCheatManager::SetStartMachineIndex(int32 NewValue)
{
	// Everything below 1 is stored as 0, so -3 and 0 give the same result while 1 and above are
	// kept as typed.
	EditSaveGame([NewValue](UCorvainSaveGame& SaveGame) { SaveGame.StartMachineIndex = NewValue >= 1 ? NewValue : 0; });
}

void UCorvainCheatManager::SetAimAssistStrength(int32 Strength)
{
	// Clamped before the cast so that no number outside 0 to 3 reaches the enumeration: 7 is
	// stored as 3 and -1 as 0. The message shows the clamped value, not the typed one.
	const int32 Stored = FMath::Clamp(Strength, 0, 3);
	// Set from inside the lambda, so it stays false when EditSaveGame has no save game to hand
	// over, and no success message appears. This relies on the lambda having run by the time
	// EditSaveGame returns.
	bool bStored = false;
	EditSaveGame([&](UCorvainSaveGame& SaveGame) {
		SaveGame.AimAssistStrengthType = static_cast<ESettingStrengthType>(Stored);
		bStored = true;
	});
	if (bStored)
	{
		CorvainCheatMessages::Show(FString::Printf(TEXT("Set Aim Assist Strength to %d/%d"), Stored, 3), FColor::Red, 2.f);
	}
}

void UCorvainCheatManager::SetAudioOutput(int32 Output)
{
	// Fetches the save game itself and uses its setter, where the neighbouring commands go through
	// EditSaveGame. That is why the default object and validity checks are spelled out here.
	if (UCorvainSaveGame* SaveGame = HasAnyFlags(RF_ClassDefaultObject) ? nullptr : UCorvainSaveGame::Get(GetPlayerController()); IsValid(SaveGame))
	{
		SaveGame->SetAudioOutputIndex(Output);
	}
}

void UCorvainCheatManager::UpdatePlayerCheckpoint()
{
	WithPlayer([this](APlayerCharacter& Player) {
		UMetaModifierOwnerComponent* Owner = Player.GetMetaModifierOwner();
		// An existing checkpoint modifier is used again, so a second call moves the checkpoint.
		// The cast gives null when the modifier is of another class, and nothing is written then.
		UMetaModifierComponent* Checkpoint = IsValid(Owner) ? Cast<UMetaModifierComponent>(Owner->GetOrSpawnMetaModifier(TEXT("Checkpoint"))) : nullptr;
		if (Checkpoint == nullptr)
		{
			return;
		}
		// Takes the rotation and location of the actor but a scale of one, so a scaled character
		// does not carry its size into the checkpoint.
		Checkpoint->ExtraLifeTransform = FTransform(Player.GetActorRotation(), Player.GetActorLocation(), FVector::OneVector);
		// Without a biome manager the biome stored earlier stays, while the remaining fields are
		// still updated.
		if (const UBiomeManager* Biomes = UBiomeManager::Get(this))
		{
			Checkpoint->ExtraLifeBiome = Biomes->GetCurrentBiome();
		}
		// The place now comes from the transform, so the link to an actor from an earlier
		// checkpoint is dropped. The fresh identifier sets this checkpoint apart from the one
		// before it.
		Checkpoint->ExtraLifeActor = nullptr;
		Checkpoint->ExtraLifeGuid = FGuid::NewGuid();
		Checkpoint->bExtraLifeTransform = true;
	});
}

// ---- HUD and view.

void UCorvainCheatManager::ToggleHUD()
{
	const APlayerController* Controller = HasAnyFlags(RF_ClassDefaultObject) ? nullptr : GetPlayerController();
	ACorvainHUD* HUD = Controller != nullptr ? Cast<ACorvainHUD>(Controller->GetHUD()) : nullptr;
	// Must come before the flip below: if bHUDShown changed without a HUD to act on, the flag and
	// the screen would disagree from then on.
	if (!IsValid(HUD))
	{
		return;
	}
	// The state from before the flip decides the call: a HUD that was shown is disabled, a hidden
	// one enabled. The flag is kept in this object and not read from the HUD.
	const bool bWasShown = bHUDShown;
	bHUDShown = !bHUDShown;
	if (bWasShown)
	{
		HUD->DisableHUD();
	}
	else
	{
		HUD->EnableHUD();
	}
}

void UCorvainCheatManager::ToggleIndicatorHUD()
{
	const APlayerController* Controller = HasAnyFlags(RF_ClassDefaultObject) ? nullptr : GetPlayerController();
	if (ACorvainHUD* HUD = Controller != nullptr ? Cast<ACorvainHUD>(Controller->GetHUD()) : nullptr; IsValid(HUD))
	{
		HUD->ToggleIndicatorHUDVisibility();
	}
}

void UCorvainCheatManager::RefreshHUD()
{
	const ACorvainHUD* HUD = ACorvainHUD::Get(GetPlayerController());
	// Each step depends on the one before it, and a missing HUD, widget or box ends the chain in
	// null, so no render is requested.
	const UGameHUDWidget* Widget = IsValid(HUD) ? HUD->GetHUDWidget() : nullptr;
	if (UZRNRetainerBox* Box = IsValid(Widget) ? Widget->GetFullScreenEffectBox() : nullptr; IsValid(Box))
	{
		Box->RequestRender();
	}
}

void UCorvainCheatManager::ToggleMinimapUpdate()
{
	if (AMinimapPainter* Painter = AMinimapPainter::GetMinimapPainter(this); IsValid(Painter))
	{
		// The painter holds the state and this command only negates it, so there is no second copy
		// to fall out of step.
		Painter->SetMinimapUpdateToggle(!Painter->IsMinimapUpdateToggled());
	}
}

void UCorvainCheatManager::ToggleDebugCameraWithTeleport()
{
	// The cast succeeds only while the debug camera is in control, which makes this the second
	// half of the toggle. The teleport has to come first, while the camera controller and its
	// position are still there to be used.
	if (ACorvainDebugCameraController* Camera = Cast<ACorvainDebugCameraController>(GetPlayerController()))
	{
		Camera->TeleportPlayerToCamera();
		DisableDebugCamera();
		return;
	}
	EnableDebugCamera();
}

void UCorvainCheatManager::ToggleSdfDebugEffect()
{
	// The pointer doubles as the on/off state. If the effect was already destroyed elsewhere, this
	// call merely clears the pointer and spawns nothing; the next call starts a new effect.
	if (SdfDebugEffect != nullptr)
	{
		if (IsValid(SdfDebugEffect))
		{
			SdfDebugEffect->DestroyComponent();
		}
		SdfDebugEffect = nullptr;
		return;
	}
	if (!HasAnyFlags(RF_ClassDefaultObject))
	{
		SdfDebugEffect = UKZWParticleBlueprintLibrary::SpawnKZWParticlesAtTransform(GetPlayerController(), TEXT("Debug.SdfDebug"), FTransform::Identity, true);
	}
}

void UCorvainCheatManager::FadeInScreen(float FadeDuration)
{
	if (FMath::IsFinite(FadeDuration))
	{
		UZRNScreenBlueprintLibrary::FadeInScreen(GetPlayerController(), FadeDuration, 0.f);
	}
}

void UCorvainCheatManager::FadeOutScreen(float FadeDuration)
{
	if (FMath::IsFinite(FadeDuration))
	{
		UZRNScreenBlueprintLibrary::FadeOutScreen(GetPlayerController(), FadeDuration, 0.f, FLinearColor::Black);
	}
}

// ---- Audio.

void UCorvainCheatManager::StartWwiseProfiling()
{
	// The capture is named after the current time down to the second, so captures started at
	// different times get different files.
	UAkGameplayStatics::StartProfilerCapture(FDateTime::Now().ToString() + TEXT(".prof"));
	CorvainCheatMessages::Show(TEXT("Started profiling Wwise. File will be in Game/Content/WwiseAudio/Windows/. The file will end in .prof if it's hard to find. Please remember to call StopWwiseProfiling to avoid massive file sizes"),
		FColor::Green, 15.f);
}

void UCorvainCheatManager::StopWwiseProfiling()
{
	UAkGameplayStatics::StopProfilerCapture();
	CorvainCheatMessages::Show(TEXT("Stopped profiling Wwise. File will be in Game/Content/WwiseAudio/Windows/"), FColor::Green, 15.f);
}

void UCorvainCheatManager::ToggleAudio3DMix()
{
	// Flipped before the event is chosen, so the first call in a process posts the ACTIVE event.
	// The flag records what was last posted here and is not read back from the sound engine.
	bAudio3DMixActive = !bAudio3DMixActive;
	const FString Event = bAudio3DMixActive ? TEXT("Set_State__Mix_3DAudio__ACTIVE") : TEXT("Set_State__Mix_3DAudio__Inactive");
	UAkGameplayStatics::PostEventAtLocationByName(Event, FVector::ZeroVector, FRotator::ZeroRotator, GetPlayerController());
	CorvainCheatMessages::Show(Event, FColor::Cyan, 3.f);
}

// ---- Social.

void UCorvainCheatManager::BeginConnecting()
{
	if (UCorvainSocialManager* Social = UCorvainSocialManager::Get(GetPlayerController()))
	{
		Social->BeginConnecting(true, false);
	}
}

void UCorvainCheatManager::SetClarity(int32 Value)
{
	if (const UCorvainSocialManager* Social = UCorvainSocialManager::Get(GetPlayerController()))
	{
		Social->SetClarity(static_cast<float>(Value));
	}
}

void UCorvainCheatManager::FakeClientInvite(const FString& DisplayName)
{
	const IOnlineSubsystem* Online = IOnlineSubsystem::Get();
	UCorvainSocialManager* Social = UCorvainSocialManager::Get(GetPlayerController());
	USocialSessionManager* Sessions = Social != nullptr ? Social->SessionManager : nullptr;
	// Everything is checked before the counter goes up, so a call that fails uses no number.
	if (Online == nullptr || !Online->GetSessionInterface().IsValid() || !IsValid(Sessions))
	{
		return;
	}
	const FUniqueNetIdRef FakeId = MakeShared<const FUniqueNetId>(FString::Printf(TEXT("FAKE_%d"), ++FakeInviteCount), FName(TEXT("UNSET")));
	FOnlineSessionSearchResult Result;
	Result.PingInMs = 9999;
	// Its own host, so each fake invitation keeps a record of its own.
	Result.Session.OwningUserId = FakeId;
	// An empty display name falls back to the made-up id, so the first invitation without a name
	// shows as FAKE_1.
	Result.Session.OwningUserName = DisplayName.IsEmpty() ? FakeId->ToString() : DisplayName;
	CorvainCheatMessages::Log(FString::Printf(TEXT("FakeClientInvite: an invitation from %s (%s)"), *FakeId->ToString(), *Result.Session.OwningUserName));
	// Made here, not sent by a peer: the platform path would refuse a host who is nobody's friend.
	Sessions->OnLocalInviteReceived(TEXT("Epic"), Result);
	// Comes after the invitation has been handed over, so that whoever reacts to the notice can
	// already find it.
	Sessions->NotifySessionInviteReceived();
}

void UCorvainCheatManager::OpenInviteUI()
{
	const UCorvainSocialManager* Social = UCorvainSocialManager::Get(GetPlayerController());
	// A missing social manager is passed on as a null class, which PushScreenOnce ignores.
	PushScreenOnce(Social != nullptr ? Social->InviteSelectClass.Get() : nullptr);
}

void UCorvainCheatManager::OpenReceivedInvitation()
{
	const UCorvainSocialManager* Social = UCorvainSocialManager::Get(GetPlayerController());
	PushScreenOnce(Social != nullptr ? Social->InviteContainerClass.Get() : nullptr);
}

void UCorvainCheatManager::PushScreenOnce(UClass* ScreenClass)
{
	APlayerController* Controller = HasAnyFlags(RF_ClassDefaultObject) ? nullptr : GetPlayerController();
	UZRNScreenManager* Screens = Controller != nullptr ? UZRNScreenManager::TryGetInstance(Controller) : nullptr;
	// A screen of this class that is already present blocks the push, so repeating the command
	// does not stack copies.
	if (Screens != nullptr && ScreenClass != nullptr && !Screens->HasScreenByClass(ScreenClass))
	{
		Screens->PushScreenByClass(ScreenClass, Controller);
	}
}

void UCorvainCheatManager::KickClient()
{
	if (UCorvainSocialManager* Social = UCorvainSocialManager::Get(GetPlayerController()))
	{
		Social->KickRemotePlayer();
	}
}

void UCorvainCheatManager::SocialChallengeCycleTier()
{
	if (USocialChallengeManager* Challenges = GetChallengeManager())
	{
		Challenges->DEBUG_CycleTier();
	}
}

void UCorvainCheatManager::SocialChallengeResetCompletion()
{
	if (USocialChallengeManager* Challenges = GetChallengeManager())
	{
		Challenges->DEBUG_ResetCompletion();
	}
}

void UCorvainCheatManager::SocialChallengeSetTier(int32 Tier)
{
	if (USocialChallengeManager* Challenges = GetChallengeManager())
	{
		Challenges->DEBUG_SetTier(Tier);
	}
}

// The three challenge commands share this lookup. It gives null when there is no social manager or
// it has no challenge manager, and the commands then do nothing.
USocialChallengeManager* UCorvainCheatManager::GetChallengeManager() const
{
	const UCorvainSocialManager* Social = UCorvainSocialManager::Get(GetPlayerController());
	return Social != nullptr ? Social->GetChallengeManager() : nullptr;
}

// ---- Dialogue and automation.

void UCorvainCheatManager::SayFromString(const FString& Str)
{
	if (USayManagerComponent* Manager = USayManagerComponent::Get(this))
	{
		Manager->ExecuteCommandString(Str);
	}
}

void UCorvainCheatManager::SaySequence(const FString& SequenceName)
{
	if (USayManagerComponent* Manager = USayManagerComponent::Get(this))
	{
		// Only the name is filled in; the other fields keep their defaults. SayFromString, in
		// contrast, passes its text on whole as a command.
		FSaySequence Sequence;
		Sequence.SequenceName = FName(*SequenceName);
		Manager->StartSequence(Sequence);
	}
}

void UCorvainCheatManager::StartPlayerAI(bool State)
{
	// A static call on the class: it needs no player and is not tied to the one who typed the
	// command.
	APlayerCharacter::SetAutoPilotEnabled(State);
}

// ---- Elevator tests.

void UCorvainCheatManager::TTDumpElevatorsInPlayerRoom()
{
	// The three elevator commands only forward their arguments to the BP_ function of the same
	// name, so a change to what a test does belongs there.
	BP_TTDumpElevatorsInPlayerRoom();
}

void UCorvainCheatManager::TTInteractWithElevatorInPlayerRoom(const FString& ElevatorName)
{
	BP_TTInteractWithElevatorInPlayerRoom(ElevatorName);
}

void UCorvainCheatManager::TTSetElevatorEnabledInPlayerRoom(const FString& ElevatorName, bool bEnabled)
{
	BP_TTSetElevatorEnabledInPlayerRoom(ElevatorName, bEnabled);
}
