#pragma once

#include "CoreMinimal.h"
#include "AkGameplayTypes.h"

#include <atomic>

DECLARE_MULTICAST_DELEGATE_OneParam(FOnAkZRNSystemAudioOutputChanged, int32);
DECLARE_MULTICAST_DELEGATE_OneParam(FOnAkZRNChannelCountChanged, int32);
// Fills what the game knows of a position (its rooms there).
DECLARE_DELEGATE_TwoParams(FAkZRNLocationProvider, const FVector&, FAkLocationAccelerationData&);

namespace ZRNAudio
{
	// The in-house extension of the sound-engine device: the platform's output notifications, the
	// listener position the game last gave it (for code that places sounds without a player of
	// its own to hear them), the location providers the room tests ask, and the reflections
	// switch. Game thread only, except GetListenerPosition, which workers may call.
	class AKAUDIO_API FAkZRNAudioDevice
	{
	public:
		void SetListenerPosition(const FVector& Position);
		void ClearListenerPosition();
		// False until a position was given (and after it was cleared). Never a half-written
		// position, whichever thread asks.
		bool GetListenerPosition(FVector& OutPosition) const;

		// The platform reports a new audio output system, or a new speaker channel count. Nothing
		// reports them here: tests fire them with the Broadcast functions.
		FOnAkZRNSystemAudioOutputChanged OnSystemAudioOutputChanged;
		FOnAkZRNChannelCountChanged OnChannelCountChanged;
		void BroadcastSystemAudioOutput(int32 System);
		void BroadcastChannelCount(int32 Channels);

		// The output system in use (what UAkZRNGameplayStatics::GetSystemAudioOutput reads), and
		// whether it is a 3D-audio one; set by tests.
		int32 SystemAudioOutput = 0;
		bool bUsing3DAudio = false;

		// Adds a provider the room tests ask for a position's data (the game passes 3, the data of
		// its rooms, as Kind); the providers are asked newest first, and the first that marks the
		// data valid answers. The id removes it again.
		int32 AddLocationProvider(const FAkZRNLocationProvider& Provider, int32 Kind);
		void RemoveLocationProvider(int32 ProviderId);
		int32 GetNumLocationProviders() const { return LocationProviders.Num(); }
		// What the providers know of the position; invalid (and empty) when none knows.
		void GetLocationAccelerationData(const FVector& Position, FAkLocationAccelerationData& OutData) const;

		void ActivateReflections(bool bActivate);
		bool AreReflectionsActive() const { return bReflectionsActive; }

	private:
		struct FLocationProvider
		{
			int32 Id = 0;
			int32 Kind = 0;
			FAkZRNLocationProvider Provider;
		};
		TArray<FLocationProvider> LocationProviders;
		int32 LastProviderId = 0;
		bool bReflectionsActive = false;

		// A sequence lock: odd while the game thread writes, so a reader on a worker retries
		// instead of taking a torn position.
		std::atomic<uint32> ListenerSequence{0};
		std::atomic<float> ListenerX{0.f};
		std::atomic<float> ListenerY{0.f};
		std::atomic<float> ListenerZ{0.f};
		std::atomic<bool> bHasListenerPosition{false};
	};
}
