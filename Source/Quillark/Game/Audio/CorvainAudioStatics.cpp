/*
 * Starts or stops the ambient sounds of one world in a single pass. Each call first resolves a
 * world that can play audio, then visits its ambient sound actors; without such a world it does
 * nothing.
 */
#include "Game/Audio/CorvainAudioStatics.h"

#include "AkAudioDevice.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "Game/Audio/AkAmbientSoundComponent.h"
#include "Game/Audio/CorvainAmbientSound.h"

namespace AudioStatics
{
	UWorld* AudibleWorld(const UObject* WorldContextObject)
	{
		UWorld* World = WorldContextObject != nullptr ? WorldContextObject->GetWorld() : nullptr;
		// Null for a missing context, a world that may not play audio (such as a dedicated
		// server's) or an absent sound device.
		return World != nullptr && World->AllowAudioPlayback() && FAkAudioDevice::Get() != nullptr ? World : nullptr;
	}

	template <typename FunctionType>
	void ForEachAmbientSound(UWorld& World, FunctionType Function)
	{
		for (TActorIterator<ACorvainAmbientSound> It(&World); It; ++It)
		{
			ACorvainAmbientSound* Sound = *It;
			if (IsValid(Sound) && IsValid(Sound->AkComponent) && Sound->AkComponent->GetWorld() == &World)
			{
				Function(*Sound, *Sound->AkComponent);
			}
		}
	}
}

void UCorvainAudioStatics::StartAllAmbientSounds(UObject* WorldContextObject)
{
	if (UWorld* World = AudioStatics::AudibleWorld(WorldContextObject))
	{
		AudioStatics::ForEachAmbientSound(*World, [](ACorvainAmbientSound& Sound, UAkAmbientSoundComponent& Component)
		{
			// Read at call time, so a sound whose AutoPost was cleared at begin play stays silent.
			if (!Sound.AutoPost)
			{
				return;
			}
			Component.SetIsActive(true);
			if (!Sound.UseEventMaxDistanceAsTrigger)
			{
				Component.StartPlaying();
			}
		});
	}
}

void UCorvainAudioStatics::StopAllAmbientSounds(UObject* WorldContextObject)
{
	if (UWorld* World = AudioStatics::AudibleWorld(WorldContextObject))
	{
		AudioStatics::ForEachAmbientSound(*World, [](ACorvainAmbientSound&, UAkAmbientSoundComponent& Component)
		{
			// AutoPost is not asked here, so sounds started by script stop as well.
			Component.SetIsActive(false);
			Component.StopPlaying();
		});
	}
}
