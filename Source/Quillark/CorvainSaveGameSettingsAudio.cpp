// The save game's audio settings: the volumes, the output and its tuning, the voice language and
// region, the mixes and the focus of dialogue, effects and party chat.
#include "CorvainSaveGame.h"

// Goes through the comparison that ignores letter case, unlike the other setters here: with
// "en-GB" stored, "en-gb" keeps the old spelling and does not mark the save as dirty.
void UCorvainSaveGame::SetAudioLanguageCode(const FString& LanguageCode)
{
	StoreSettingIgnoringCase(AudioLanguageCode, LanguageCode);
}

void UCorvainSaveGame::SetAudioOutput(EAudioOutputValues NewValue)
{
	StoreSetting(AudioOutput, NewValue);
}

// Independent of SetAudioOutput: neither setter updates the other's field, so a caller that
// changes both must call both.
void UCorvainSaveGame::SetAudioOutputIndex(int32 NewValue)
{
	StoreSetting(AudioOutputIndex, NewValue);
}

void UCorvainSaveGame::SetAudioRegion(ESKURegion NewValue)
{
	StoreSetting(AudioRegion, NewValue);
}

void UCorvainSaveGame::SetBassTuning(int32 NewValue)
{
	StoreSetting(BassTuning, NewValue);
}

// Takes a whole number, unlike the float volumes further down. A fraction such as 0.8f would be
// converted to 0 on the way in.
void UCorvainSaveGame::SetEnvironmentVolume(int32 NewValue)
{
	StoreSetting(EnvironmentVolume, NewValue);
}

void UCorvainSaveGame::SetFocusDialogue(int32 NewValue)
{
	StoreSetting(FocusDialogue, NewValue);
}

void UCorvainSaveGame::SetFocusPartyChat(int32 NewValue)
{
	StoreSetting(FocusPartyChat, NewValue);
}

void UCorvainSaveGame::SetFocusSFX(int32 NewValue)
{
	StoreSetting(FocusSFX, NewValue);
}

void UCorvainSaveGame::SetMidnightMode(bool NewValue)
{
	StoreSetting(MidnightMode, NewValue);
}

void UCorvainSaveGame::SetMonoMix(bool NewValue)
{
	StoreSetting(MonoMix, NewValue);
}

// Also a whole number, so a value meant for one of the float volumes cannot be passed here without
// losing its fraction.
void UCorvainSaveGame::SetPlaybackVolume(int32 NewValue)
{
	StoreSetting(PlaybackVolume, NewValue);
}

void UCorvainSaveGame::SetRaytracedAudioEnabled(bool NewValue)
{
	StoreSetting(bRaytracedAudioEnabled, NewValue);
}

void UCorvainSaveGame::SetTrebleTuning(int32 NewValue)
{
	StoreSetting(TrebleTuning, NewValue);
}

void UCorvainSaveGame::SetVolumeController(float NewValue)
{
	StoreSetting(VolumeController, NewValue);
}

void UCorvainSaveGame::SetVolumeEffects(float NewValue)
{
	StoreSetting(VolumeEffects, NewValue);
}

void UCorvainSaveGame::SetVolumeHaptics(float NewValue)
{
	StoreSetting(VolumeHaptics, NewValue);
}

// Hands on the master value alone; the effects, music, voice and other volumes keep their own
// fields and are not rescaled here.
void UCorvainSaveGame::SetVolumeMaster(float NewValue)
{
	StoreSetting(VolumeMaster, NewValue);
}

void UCorvainSaveGame::SetVolumeMusic(float NewValue)
{
	StoreSetting(VolumeMusic, NewValue);
}

void UCorvainSaveGame::SetVolumePartyChat(float NewValue)
{
	StoreSetting(VolumePartyChat, NewValue);
}

void UCorvainSaveGame::SetVolumeVO(float NewValue)
{
	StoreSetting(VolumeVO, NewValue);
}
