/*
 * Holds the game's listener position for readers on other threads and a list of providers that
 * describe a location. The position goes through a sequence counter instead of a mutex: the one
 * writing thread makes it odd, writes, then makes it even, and a reader accepts only a copy framed
 * by the same even value. Providers and notifications use no such guard and stay on the game
 * thread.
 */
#include "AkZRNAudioDevice.h"

#include "AkAudioDevice.h"

namespace ZRNAudio
{
	void FAkZRNAudioDevice::SetListenerPosition(const FVector& Position)
	{
		const uint32 Sequence = ListenerSequence.load(std::memory_order_relaxed);
		// From 4 the counter goes to 5 here and to 6 at the end. The release fence keeps the
		// coordinates from becoming visible ahead of the odd value; the closing release store
		// publishes them together with the even one.
		ListenerSequence.store(Sequence + 1, std::memory_order_relaxed);
		std::atomic_thread_fence(std::memory_order_release);
		ListenerX.store(Position.X, std::memory_order_relaxed);
		ListenerY.store(Position.Y, std::memory_order_relaxed);
		ListenerZ.store(Position.Z, std::memory_order_relaxed);
		bHasListenerPosition.store(true, std::memory_order_relaxed);
		ListenerSequence.store(Sequence + 2, std::memory_order_release);
	}

	void FAkZRNAudioDevice::ClearListenerPosition()
	{
		const uint32 Sequence = ListenerSequence.load(std::memory_order_relaxed);
		ListenerSequence.store(Sequence + 1, std::memory_order_relaxed);
		std::atomic_thread_fence(std::memory_order_release);
		bHasListenerPosition.store(false, std::memory_order_relaxed);
		ListenerSequence.store(Sequence + 2, std::memory_order_release);
	}

	bool FAkZRNAudioDevice::GetListenerPosition(FVector& OutPosition) const
	{
		for (;;)
		{
			const uint32 Before = ListenerSequence.load(std::memory_order_acquire);
			if ((Before & 1u) != 0)
			{
				continue;
			}
			const bool bHas = bHasListenerPosition.load(std::memory_order_relaxed);
			const FVector Position(ListenerX.load(std::memory_order_relaxed), ListenerY.load(std::memory_order_relaxed), ListenerZ.load(std::memory_order_relaxed));
			std::atomic_thread_fence(std::memory_order_acquire);
			// The acquire fence keeps the reads above from moving past this check. A changed
			// counter means a write overlapped the copy, which is thrown away and read again.
			if (ListenerSequence.load(std::memory_order_relaxed) != Before)
			{
				continue;
			}
			if (bHas)
			{
				OutPosition = Position;
			}
			return bHas;
		}
	}

	void FAkZRNAudioDevice::BroadcastSystemAudioOutput(int32 System)
	{
		// Stored before the broadcast, so a handler that reads SystemAudioOutput already sees the
		// new value.
		SystemAudioOutput = System;
		OnSystemAudioOutputChanged.Broadcast(System);
	}

	void FAkZRNAudioDevice::BroadcastChannelCount(int32 Channels)
	{
		OnChannelCountChanged.Broadcast(Channels);
	}

	int32 FAkZRNAudioDevice::AddLocationProvider(const FAkZRNLocationProvider& Provider, int32 Kind)
	{
		FLocationProvider& Entry = LocationProviders.AddDefaulted_GetRef();
		Entry.Id = ++LastProviderId;
		Entry.Kind = Kind;
		Entry.Provider = Provider;
		return Entry.Id;
	}

	void FAkZRNAudioDevice::RemoveLocationProvider(int32 ProviderId)
	{
		// RemoveAll keeps the order of the remaining entries, on which the newest-first search
		// relies; an unknown id removes nothing.
		LocationProviders.RemoveAll([ProviderId](const FLocationProvider& Entry) { return Entry.Id == ProviderId; });
	}

	void FAkZRNAudioDevice::GetLocationAccelerationData(const FVector& Position, FAkLocationAccelerationData& OutData) const
	{
		OutData.Reset();
		for (int32 Index = LocationProviders.Num() - 1; Index >= 0; --Index)
		{
			// A provider whose object went away is skipped.
			if (LocationProviders[Index].Provider.ExecuteIfBound(Position, OutData) && OutData.bValid)
			{
				return;
			}
			// Drops what a declining provider wrote: if it added room index 7 but left bValid
			// false, the next provider must not start with that 7. After the last one it leaves
			// the result empty.
			OutData.Reset();
		}
	}

	void FAkZRNAudioDevice::ActivateReflections(bool bActivate)
	{
		bReflectionsActive = bActivate;
		UE_LOG(LogAkAudio, Log, TEXT("reflections %s"), bActivate ? TEXT("on") : TEXT("off"));
	}
}
