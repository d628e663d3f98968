/*
 * Splits the ambient sounds' work into three steps that share the listener fields and the static
 * threat level. The game thread takes a snapshot of the listener, workers test each sound against
 * it, and a game-thread pass turns the resulting range flags into starts and stops. Workers
 * therefore touch only the snapshot, atomics and what the test itself uses.
 */
#include "Game/Audio/AkAmbientSoundComponentTickHandler.h"

#include "AkAudioDevice.h"
#include "AkZRNAudioDevice.h"
#include "Game/Audio/AkAmbientSoundComponent.h"
#include "Game/Enemies/EnemyManager.h"

void UAkAmbientSoundComponentTickHandler::PrepareParallelTick(float DeltaTime)
{
	FAkAudioDevice* Device = FAkAudioDevice::Get();
	ZRNAudio::FAkZRNAudioDevice* ZRNDevice = Device != nullptr ? Device->GetZRNDevice() : nullptr;
	bHasListener = ZRNDevice != nullptr && ZRNDevice->GetListenerPosition(ListenerPosition);
}

void UAkAmbientSoundComponentTickHandler::ParallelTick(const TZRNAggregateTickObjectView<UObject>& Objects)
{
	// Without a listener no sound is tested here, so the game-thread pass goes on with the range
	// flags it already has.
	if (!bHasListener)
	{
		return;
	}
	const int32 ThreatLevel = UAkAmbientSoundComponent::CurrentThreatLevel.load(std::memory_order_relaxed);
	for (int32 Index = 0; Index < Objects.Num(); ++Index)
	{
		// Registered as ambient sounds only: the handler's object class.
		if (UAkAmbientSoundComponent* Sound = static_cast<UAkAmbientSoundComponent*>(Objects[Index]))
		{
			Sound->TestTriggerRange(ListenerPosition, ThreatLevel);
		}
	}
}

void UAkAmbientSoundComponentTickHandler::GameThreadTick(const TZRNAggregateTickObjectView<UObject>& Objects)
{
	if (!IsValid(pEnemyManager))
	{
		pEnemyManager = AEnemyManager::Get(this);
	}
	// With no enemy manager the level is 0, which is not above the default threshold of 2, so the
	// full trigger radius applies.
	UAkAmbientSoundComponent::CurrentThreatLevel.store(IsValid(pEnemyManager) ? pEnemyManager->GetCurrentAudioThreatLevel() : 0, std::memory_order_relaxed);
	for (int32 Index = 0; Index < Objects.Num(); ++Index)
	{
		UAkAmbientSoundComponent* Sound = Cast<UAkAmbientSoundComponent>(Objects[Index]);
		// An earlier sound's work may have destroyed this one.
		if (!IsValid(Sound))
		{
			continue;
		}
		if (Sound->bWakeRequested.exchange(false, std::memory_order_relaxed))
		{
			Sound->SetAutoPauseState(true);
		}
		if (Sound->IsRegistered() && Sound->bWantsPerFrameUpdate)
		{
			Sound->UAkComponent::TickComponent(Objects.GetDeltaTime(Index), LEVELTICK_All, nullptr);
		}
		// Copied after the sound's own update, so the copy includes whatever that update changed.
		Sound->CopyStateForParallelPass();
		if (Sound->CanEverAutoPostEvents() && (!Sound->AutoPostUsingEventRadiusOnlyWhenActive || Sound->bIsActive))
		{
			const bool bActive = Sound->HasActiveEvents();
			const bool bInRange = Sound->IsInTriggerRange();
			if (bInRange && !bActive)
			{
				Sound->StartPlaying();
			}
			else if (!bInRange && bActive)
			{
				Sound->Stop();
				// The flag must be cleared here, because the suspend test below refuses a sound
				// still marked as playing.
				Sound->bIsPlaying = false;
				Sound->RefreshTickState();
			}
		}
		if (Sound->bAllowGameTickSuspend.load(std::memory_order_relaxed) && !Sound->IsGameTickSuspended() && !Sound->bIsPlaying)
		{
			if (Sound->AggregateTickHandle.IsValid())
			{
				Sound->AggregateTickHandle.SetGameThreadTickEnabled(false);
			}
			Sound->bGameTickSuspended.store(true, std::memory_order_relaxed);
		}
	}
}

UClass* UAkAmbientSoundComponentTickHandler::GetObjectClass() const
{
	return UAkAmbientSoundComponent::StaticClass();
}
