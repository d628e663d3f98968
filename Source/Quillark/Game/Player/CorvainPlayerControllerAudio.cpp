// The controller's audio-setting services: the dynamic range the volumes call for, and the
// sound-engine event of a list-driven setting.
#include "Game/Player/CorvainPlayerController.h"

#include "AkComponent.h"
#include "CorvainSaveGame.h"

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
