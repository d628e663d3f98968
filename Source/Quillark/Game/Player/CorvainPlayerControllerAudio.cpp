// The controller's audio services: the dynamic range the volumes call for, the sound-engine
// event of a list-driven setting, the saved voice language and speaker output, and the
// listener's place each frame.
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
	if (pAkComponent != nullptr && EventNames.IsValidIndex(NewValue) && !EventNames[NewValue].IsEmpty())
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

void ACorvainPlayerController::UpdateAudioSaveGame(UCorvainSaveGame* SaveGame)
{
	if (!IsValid(SaveGame))
	{
		return;
	}
	const bool bFirst = !SaveGame->AreAudioSettingsApplied();
	const int32 OutputIndex = SaveGame->AudioOutputIndex;
	if (bFirst || OutputIndex != SaveGame->GetAppliedAudioOutputIndex())
	{
		SaveGame->SetAppliedAudioOutputIndex(OutputIndex);
		if (AAudioManager* AudioManager = AAudioManager::Get(this); IsValid(AudioManager))
		{
			// While the system's 3-D audio holds the output the user's choice only waits.
			if (UAkZRNGameplayStatics::GetIsUsing3DAudio())
			{
				AudioManager->SetAudioOutputCache(OutputIndex);
			}
			else
			{
				AudioManager->onAudioOutputSettingChanged(OutputIndex);
			}
		}
	}
	SaveGame->SetAudioSettingsApplied(true);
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
