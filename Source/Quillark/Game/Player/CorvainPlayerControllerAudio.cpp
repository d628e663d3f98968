// The controller's audio services: the saved audio settings handed to the sound engine (volumes
// and mastering as parameters, list-driven settings as events, the speaker output to the audio
// manager), the dynamic range the volumes call for, the saved voice language, and the listener's
// place each frame.
#include "Game/Player/CorvainPlayerController.h"

#include "AkAudioDevice.h"
#include "AkComponent.h"
#include "AkZRNGameplayStatics.h"
#include "Camera/PlayerCameraManager.h"
#include "CorvainSaveGame.h"
#include "Game/Audio/AudioManager.h"
#include "Game/Audio/AudioTweakables.h"
#include "GameFramework/Pawn.h"

int32 ACorvainPlayerController::CalculateAudioDynamicRange(UCorvainSaveGame* SaveGame)
{
	if (SaveGame == nullptr)
	{
		return 2;
	}
	// Rows: playback volume; columns: environment volume.
	static constexpr int32 Ranges[3][3] = {{2, 1, 4}, {1, 2, 3}, {0, 1, 2}};
	const int32 Playback = SaveGame->PlaybackVolume;
	const int32 Environment = SaveGame->EnvironmentVolume;
	if (Playback < 0 || Playback > 2 || Environment < 0 || Environment > 2)
	{
		return Playback == Environment ? 2 : 1;
	}
	return Ranges[Playback][Environment];
}

void ACorvainPlayerController::PostAudioSettingEvent(uint8 NewValue, uint8& StoredValue, const TArray<FString>& EventNames, bool bForce)
{
	if (!bForce && NewValue == StoredValue)
	{
		return;
	}
	StoredValue = NewValue;
	if (EventNames.IsValidIndex(NewValue) && !EventNames[NewValue].IsEmpty())
	{
		pAkComponent->PostAkEventByName(EventNames[NewValue]);
	}
}

void ACorvainPlayerController::SetAudioListenerTransform()
{
	APawn* ControlledPawn = GetPawn();
	if (!IsValid(ControlledPawn) || !IsValid(PlayerCameraManager))
	{
		return;
	}
	const FVector Camera = PlayerCameraManager->GetCameraLocation();
	const FRotator CameraRotation = PlayerCameraManager->GetCameraRotation();
	const USceneComponent* Root = ControlledPawn->GetRootComponent();
	const FVector PawnLocation = Root != nullptr ? Root->GetComponentLocation() : FVector::ZeroVector;
	const FVector ToPawn = PawnLocation - Camera;
	const FVector Listener = bForceListenerToCamera ? Camera : Camera + ToPawn * AudioTweakables::ListenerPositionFromCameraToPlayer.Get();
	SetAudioListenerOverride(nullptr, Listener, CameraRotation);
	// The device serves the one machine's listener: a host's controllers of remote players have
	// camera managers too, and must not move the host's own hearing to the other player.
	FAkAudioDevice* Device = FAkAudioDevice::Get();
	if (IsLocalController() && Device != nullptr && Device->GetZRNDevice() != nullptr)
	{
		const FVector Attenuation = bForceListenerToCamera ? Camera : Camera + ToPawn * AudioTweakables::ListenerFalloffPositionFromCameraToPlayer.Get();
		Device->GetZRNDevice()->SetListenerPosition(Attenuation);
	}
}

namespace
{
	// The setting is applied the first time, and afterwards when it differs from what was applied
	// last; its copy then takes the value.
	template <typename T>
	bool TakeChanged(bool bFirst, const T& Value, T& Applied)
	{
		if (!bFirst && Value == Applied)
		{
			return false;
		}
		Applied = Value;
		return true;
	}

	void SetGlobalParameter(const FName& RTPC, float Value)
	{
		if (FAkAudioDevice* Device = FAkAudioDevice::Get())
		{
			Device->SetGlobalRTPCValue(RTPC, Value, 0);
		}
	}
}

void ACorvainPlayerController::UpdateAudioSaveGame(UCorvainSaveGame* SaveGame)
{
	if (!IsValid(SaveGame))
	{
		return;
	}
	const bool bFirst = !SaveGame->AreAudioSettingsApplied();
	FAppliedAudioSettings& Applied = SaveGame->GetAppliedAudioSettings();
	ApplyAudioVolumes(*SaveGame, Applied, bFirst);
	// The two volumes act only through the dynamic range the output change derives from them.
	TakeChanged(bFirst, SaveGame->PlaybackVolume, Applied.PlaybackVolume);
	TakeChanged(bFirst, SaveGame->EnvironmentVolume, Applied.EnvironmentVolume);
	ApplyAudioSettingEvents(*SaveGame, Applied, bFirst);
	if (TakeChanged(bFirst, SaveGame->AudioOutputIndex, Applied.AudioOutputIndex))
	{
		if (AAudioManager* AudioManager = AAudioManager::Get(this); IsValid(AudioManager))
		{
			// While the system's 3-D audio holds the output the user's choice only waits.
			if (UAkZRNGameplayStatics::GetIsUsing3DAudio())
			{
				AudioManager->SetAudioOutputCache(SaveGame->AudioOutputIndex);
			}
			else
			{
				AudioManager->onAudioOutputSettingChanged(SaveGame->AudioOutputIndex);
			}
		}
	}
	SaveGame->SetAudioSettingsApplied(true);
}

void ACorvainPlayerController::ApplyAudioVolumes(const UCorvainSaveGame& SaveGame, FAppliedAudioSettings& Applied, bool bFirst)
{
	static const FName Master(TEXT("Vol_MASTER"));
	static const FName Effects(TEXT("Vol_SFX"));
	static const FName Voice(TEXT("Vol_VO"));
	static const FName Music(TEXT("Vol_Music"));
	static const FName PartyChat(TEXT("Vol_PartyChat"));
	static const FName PadSpeaker(TEXT("Vol_PadSpeaker"));
	static const FName Haptics(TEXT("Vol_Haptics"));
	static const FName Bass(TEXT("Mastering_SpeakersTuning_Bass"));
	static const FName Treble(TEXT("Mastering_SpeakersTuning_Treble"));
	static const FName FocusDialogue(TEXT("Mastering_Focus_Dialogue"));
	static const FName FocusPartyChat(TEXT("Mastering_Focus_PartyChat"));
	const struct
	{
		const FName& RTPC;
		float Value;
		float& Copy;
	} Volumes[] = {
		{Master, SaveGame.VolumeMaster, Applied.VolumeMaster},
		{Effects, SaveGame.VolumeEffects, Applied.VolumeEffects},
		{Voice, SaveGame.VolumeVO, Applied.VolumeVO},
		{Music, SaveGame.VolumeMusic, Applied.VolumeMusic},
		{PartyChat, SaveGame.VolumePartyChat, Applied.VolumePartyChat},
		{PadSpeaker, SaveGame.VolumeController, Applied.VolumeController},
		{Haptics, SaveGame.VolumeHaptics, Applied.VolumeHaptics},
	};
	for (const auto& Volume : Volumes)
	{
		if (TakeChanged(bFirst, Volume.Value, Volume.Copy))
		{
			SetGlobalParameter(Volume.RTPC, Volume.Value);
		}
	}
	// The tunings are saved 0 to 6 around a neutral 3.
	if (TakeChanged(bFirst, SaveGame.BassTuning, Applied.BassTuning))
	{
		SetGlobalParameter(Bass, float(SaveGame.BassTuning - 3));
	}
	if (TakeChanged(bFirst, SaveGame.TrebleTuning, Applied.TrebleTuning))
	{
		SetGlobalParameter(Treble, float(SaveGame.TrebleTuning - 3));
	}
	if (TakeChanged(bFirst, SaveGame.FocusDialogue, Applied.FocusDialogue))
	{
		SetGlobalParameter(FocusDialogue, float(SaveGame.FocusDialogue));
	}
	if (TakeChanged(bFirst, SaveGame.FocusPartyChat, Applied.FocusPartyChat))
	{
		SetGlobalParameter(FocusPartyChat, float(SaveGame.FocusPartyChat));
	}
}

void ACorvainPlayerController::ApplyAudioSettingEvents(const UCorvainSaveGame& SaveGame, FAppliedAudioSettings& Applied, bool bFirst)
{
	const FAudioSettingsEventNames& Names = SaveGame.AudioSettingEventNames;
	if (TakeChanged(bFirst, SaveGame.MonoMix, Applied.MonoMix))
	{
		PostSettingEventAt(SaveGame.MonoMix ? 1 : 0, Names.MonoMixEventName);
	}
	const bool bMidnightWasOn = Applied.MidnightMode;
	const bool bMidnightChanged = TakeChanged(bFirst, SaveGame.MidnightMode, Applied.MidnightMode);
	if (bMidnightChanged)
	{
		PostSettingEventAt(SaveGame.MidnightMode ? 1 : 0, Names.MidnightModeEventNames);
	}
	// Midnight mode overrides the range while on: switching it off brings the range back.
	const bool bMidnightWentOff = bMidnightChanged && bMidnightWasOn && !SaveGame.MidnightMode;
	if (TakeChanged(bFirst, SaveGame.DynamicRange, Applied.DynamicRange) || bMidnightWentOff)
	{
		PostSettingEventAt(SaveGame.DynamicRange, Names.DynRangeEventNames);
	}
}

void ACorvainPlayerController::PostSettingEventAt(int32 Index, const TArray<FString>& EventNames)
{
	if (EventNames.IsValidIndex(Index) && !EventNames[Index].IsEmpty())
	{
		pAkComponent->PostAkEventByName(EventNames[Index]);
	}
}

void ACorvainPlayerController::OnAudioOutputChanged(int32 index)
{
	UCorvainSaveGame* SaveGame = UCorvainSaveGame::Get(this);
	if (!IsValid(SaveGame) || SaveGame->MidnightMode)
	{
		return;
	}
	int32 Range = CalculateAudioDynamicRange(SaveGame);
	if (index == static_cast<int32>(EAudioOutputValues::TvSpeakers))
	{
		Range = FMath::Max(Range, 2);
	}
	else if (index == static_cast<int32>(EAudioOutputValues::SoundBar) && Range <= 0)
	{
		Range = 1;
	}
	SaveGame->SetDynamicRange(Range);
	UpdateAudioSaveGame(SaveGame);
}

void ACorvainPlayerController::RequestSavedAudioLanguage(UCorvainSaveGame* SaveGame)
{
	AAudioManager* AudioManager = AAudioManager::Get(this);
	if (!IsValid(SaveGame) || !IsValid(AudioManager))
	{
		return;
	}
	const FString Saved = SaveGame->AudioLanguageCode;
	if (Saved.IsEmpty() || Saved.Equals(AudioManager->GetCurrentAudioLanguage(), ESearchCase::CaseSensitive))
	{
		return;
	}
	FString LanguageName;
	FString LanguageCode;
	AudioManager->RequestChangeAudioLanguage(Saved, LanguageName, LanguageCode);
	// Content's answer is kept only when it names a voice language: anything else would be asked
	// for again at every load.
	if (!LanguageCode.Equals(Saved, ESearchCase::CaseSensitive) && AAudioManager::IsAudioCultureCode(LanguageCode))
	{
		SaveGame->SetAudioLanguageCode(LanguageCode);
	}
}
