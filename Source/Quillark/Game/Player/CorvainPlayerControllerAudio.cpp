// The controller's audio services: the dynamic range the volumes call for, the sound-engine
// event of a list-driven setting, and the listener's place each frame.
#include "Game/Player/CorvainPlayerController.h"

#include "AkAudioDevice.h"
#include "AkComponent.h"
#include "Camera/PlayerCameraManager.h"
#include "CorvainSaveGame.h"
#include "GameFramework/Pawn.h"
#include "ZRNTweakable.h"

namespace
{
	// The share of the way from the camera towards the pawn at which the listener hears, and at
	// which sounds are attenuated.
	TZRNTweakable<float> ListenerPositionFactor(TEXT("corvain__audio__listener_pos_from_cam_to_plr"), 0.1f, true, 0.f, 1.f);
	TZRNTweakable<float> AttenuationPositionFactor(TEXT("corvain__audio__listener_falloff_pos_from_cam_to_plr"), 0.1f, true, 0.f, 1.f);
}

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
	const FVector Listener = bForceListenerToCamera ? Camera : Camera + ToPawn * ListenerPositionFactor.Get();
	SetAudioListenerOverride(nullptr, Listener, CameraRotation);
	// The device serves the one machine's listener: a host's controllers of remote players have
	// camera managers too, and must not move the host's own hearing to the other player.
	FAkAudioDevice* Device = FAkAudioDevice::Get();
	if (IsLocalController() && Device != nullptr && Device->GetZRNDevice() != nullptr)
	{
		const FVector Attenuation = bForceListenerToCamera ? Camera : Camera + ToPawn * AttenuationPositionFactor.Get();
		Device->GetZRNDevice()->SetListenerPosition(Attenuation);
	}
}
