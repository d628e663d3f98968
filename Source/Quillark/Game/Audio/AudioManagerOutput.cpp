// The audio manager's language and output: audio culture, output system and channels.
#include "AudioManager.h"

#include "AkAudioDevice.h"
#include "AkGameplayStatics.h"
#include "AkZRNGameplayStatics.h"

namespace
{
	// The sound engine's voice languages and the game's culture codes for them.
	const TMap<FString, FString>& AudioLanguages()
	{
		static const TMap<FString, FString> Languages = {
			{TEXT("eng"), TEXT("en-US")}, {TEXT("fra"), TEXT("fr")}, {TEXT("deu"), TEXT("de")}, {TEXT("ita"), TEXT("it")},
			{TEXT("por"), TEXT("pt")}, {TEXT("spa"), TEXT("es")}, {TEXT("plk"), TEXT("pl")}, {TEXT("rus"), TEXT("ru")},
			{TEXT("ara"), TEXT("ar")}, {TEXT("ptb"), TEXT("pt-BR")}, {TEXT("esm"), TEXT("es-419")}, {TEXT("jpn"), TEXT("ja")},
			{TEXT("kor"), TEXT("ko")},
		};
		return Languages;
	}

	// What one speaker output applies: the two master buses' packed channel configurations, the
	// two 3-D renderer parameters, the channel value and the event group.
	struct FAudioOutput
	{
		uint32 Passthrough;
		uint32 Ambisonics;
		float Using3dAudio;
		float UsingResonance3dAudio;
		int32 Channels;
		int32 EventGroup;
	};
	constexpr FAudioOutput AudioOutputs[] = {
		{0x3102, 0x3102, 0.f, 0.f, 2, 1},
		{0x60F106, 0x60F106, 0.f, 0.f, 5, 1},
		{0x63F108, 0x63F108, 0.f, 0.f, 7, 1},
		{0x2D63F10C, 0x2D63F10C, 0.f, 0.f, 11, 1},
		{0x3102, 0x224, 1.f, 0.f, 2, 3},
		{0x3102, 0x210, 0.f, 1.f, 2, 3},
	};
	constexpr int32 NumAudioOutputs = UE_ARRAY_COUNT(AudioOutputs);
	const TCHAR* const VoiceBank = TEXT("VO_Global");

	void PostAtOrigin(const FString& EventName, UObject* WorldContext)
	{
		UAkGameplayStatics::PostEventAtLocationByName(EventName, FVector::ZeroVector, FRotator::ZeroRotator, WorldContext);
	}
}

bool AAudioManager::IsAudioCultureCode(const FString& CultureCode)
{
	// The longest code is six characters; longer text is refused before it is compared.
	constexpr int32 MaxCultureCodeLength = 32;
	if (CultureCode.IsEmpty() || CultureCode.Len() > MaxCultureCodeLength)
	{
		return false;
	}
	for (const TPair<FString, FString>& Language : AudioLanguages())
	{
		if (Language.Value.Equals(CultureCode, ESearchCase::CaseSensitive))
		{
			return true;
		}
	}
	return false;
}

FString AAudioManager::GetCurrentAudioLanguage() const
{
	const FString* Code = AudioLanguages().Find(UAkGameplayStatics::GetCurrentAudioCulture());
	return Code != nullptr ? *Code : FString();
}

void AAudioManager::SwitchWwiseLanguage(const FString& newCulture)
{
	FAkAudioDevice* Device = FAkAudioDevice::Get();
	if (Device == nullptr)
	{
		return;
	}
	const FString Previous = Device->GetCurrentAudioCulture();
	Device->UnloadBank(VoiceBank);
	Device->SetCurrentAudioCulture(newCulture);
	if (Device->LoadBank(VoiceBank) != 1)
	{
		Device->SetCurrentAudioCulture(Previous);
		Device->LoadBank(VoiceBank);
	}
}

void AAudioManager::UpdateAudioOutputStatus(int32 Index)
{
	if (Index < 0)
	{
		return;
	}
	if (Index >= 1 && Index <= 3)
	{
		OnAudioOutputSystemChangedChannels(AudioOutputs[Index].Channels);
	}
	else if (Index == 0 || Index == 4 || Index == 5)
	{
		CurrentOutputChannels = 2;
		UpdateAudioOutputChannels();
		onAudioOutputSystemChannelsChanged.Broadcast(2);
	}
	const int32 Group = Index < NumAudioOutputs ? AudioOutputs[Index].EventGroup : Index;
	if (AudioOutputSystemEvents.IsValidIndex(Group))
	{
		PostAtOrigin(AudioOutputSystemEvents[Group], this);
	}
	if (AudioOutputSystemPCEvents.IsValidIndex(Index))
	{
		PostAtOrigin(AudioOutputSystemPCEvents[Index], this);
	}
	FAkAudioDevice* Device = FAkAudioDevice::Get();
	if (Device == nullptr || Index >= NumAudioOutputs)
	{
		return;
	}
	const FAudioOutput& Output = AudioOutputs[Index];
	Device->SetBusConfig(TEXT("MASTER__Passthrough"), Output.Passthrough);
	Device->SetBusConfig(TEXT("MASTER__Ambisonics"), Output.Ambisonics);
	Device->SetGlobalRTPCValue(TEXT("Using_3d_Audio"), Output.Using3dAudio, 0);
	Device->SetGlobalRTPCValue(TEXT("Using_Resonance_3d_Audio"), Output.UsingResonance3dAudio, 0);
}

void AAudioManager::OnAudioOutputSystemChangedChannels(int32 Channels)
{
	CurrentOutputChannels = bUsingSystem3DAudio ? 2 : Channels;
	UpdateAudioOutputChannels();
	onAudioOutputSystemChannelsChanged.Broadcast(Channels);
}

void AAudioManager::UpdateAudioOutputChannels()
{
	if (CurrentOutputChannels == -1)
	{
		return;
	}
	if (const FString* Event = AudioOutputChannelsEventsMap.Find(CurrentOutputChannels))
	{
		PostAtOrigin(*Event, this);
	}
}

void AAudioManager::OnAudioOutputSystemChanged(int32 System)
{
	const bool bSystem3DAudio = System == 0 && UAkZRNGameplayStatics::GetIsUsing3DAudio();
	if (bSystem3DAudio || System == 3)
	{
		// The system drives the output until it reports anything else.
		UpdateAudioOutputStatus(System);
		onAudioOutputSystemNotified.Broadcast(System);
		bUsingSystem3DAudio = bSystem3DAudio;
		LastSystemAudioOutput = System;
		return;
	}
	if (LastSystemAudioOutput == 3 || bUsingSystem3DAudio)
	{
		onHeadphonesRemoved.Broadcast();
		onForceUpdateDynamicRange.Broadcast(AudioOutputCache);
		UpdateAudioOutputStatus(AudioOutputCache);
	}
	bUsingSystem3DAudio = false;
	LastSystemAudioOutput = System;
}

void AAudioManager::onAudioOutputSettingChanged(int32 in_index)
{
	AudioOutputCache = in_index;
	UpdateAudioOutputStatus(in_index);
	onForceUpdateDynamicRange.Broadcast(in_index);
}
