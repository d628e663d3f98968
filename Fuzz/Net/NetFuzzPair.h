#pragma once

#include "CoreMinimal.h"
#include "Private/Net/InProcessNetLink.h"
#include "Templates/Function.h"
#include "Templates/SharedPointer.h"
#include "UObject/WeakObjectPtr.h"

class AActor;
class APlayerController;
class UGameInstance;
class UNetConnection;
class UWorld;

/*
 * A listen server world and a client world for the net fuzz targets, made once per process and
 * joined again and again over fresh in-process links.
 *
 * Many fuzz inputs end their session on purpose (a message the receiver refuses closes the
 * connection), so the cost that matters is the rejoin: Leave shuts both drivers down, destroys what the session
 * spawned in either world and collects garbage, so that the heap holds what it held before the
 * join; Join links the worlds again and waits until the client's controller arrived. Network ids
 * restart with every server driver and the session's actors are spawned in the same order, so
 * each session gives its actors the same ids and the seeds keep naming them.
 */
class FNetFuzzPair
{
public:
	using FCapture = TFunction<bool(FInProcessNetLink::EDirection, const TArray<uint8>&)>;

	// Worlds named ServerName and ClientName, with a client game instance and local player.
	FNetFuzzPair(const TCHAR* ServerName, const TCHAR* ClientName);

	// Links the worlds and steps until the client joined and every session actor has its client
	// copy; traps when that never happens. SpawnSession runs as soon as the server has the
	// client's controller, so what it spawns travels with the player. Capture, when given, sees
	// every packet until Join returns.
	void Join(TFunction<void(APlayerController& ServerSidePC)> SpawnSession = nullptr, FCapture Capture = nullptr);
	// Ends the session: both drivers shut down, the session's actors destroyed, garbage collected.
	void Leave();

	// Ticks the server world, then the client world.
	void Step(int32 Frames = 1);
	bool IsJoined() const;

	// Spawns on the server an actor of the session, destroyed by Leave.
	template <class T>
	T* SpawnSessionActor(AActor* Owner = nullptr)
	{
		return static_cast<T*>(SpawnSessionActor(T::StaticClass(), Owner));
	}
	AActor* SpawnSessionActor(UClass* Class, AActor* Owner);
	// The client's copy of a server actor; null until it arrived.
	AActor* FindClientCopy(const AActor* ServerActor) const;

	// Client slots of each session's server driver; 0 keeps the driver's default.
	int32 ServerClientSlots = 0;

	UWorld* GetServerWorld() const { return ServerWorld; }
	UWorld* GetClientWorld() const { return ClientWorld; }
	FInProcessNetLink& GetLink() const { return *Link; }
	UNetConnection* ServerSide() const;
	UNetConnection* ClientSide() const;

private:
	bool HasClientCopies() const;

	UWorld* ServerWorld = nullptr;
	UWorld* ClientWorld = nullptr;
	UGameInstance* ClientGameInstance = nullptr;
	TSharedPtr<FInProcessNetLink> Link;
	TArray<TWeakObjectPtr<AActor>> SessionActors;
};
