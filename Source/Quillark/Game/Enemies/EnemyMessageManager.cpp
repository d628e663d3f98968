/*
 * Collects enemy messages in two queues and hands them out on the tick, one queue by receiver list
 * and the other by distance. Tick swaps each queue with an emptied delivery array before it calls
 * a receiver, so a send made inside ReceiveMessage lands in the queue and not in the array being
 * walked. Both kinds pass the same liveness check, and direct messages go out before radius ones.
 */
#include "Game/Enemies/EnemyMessageManager.h"

#include "CorvainGameState.h"
#include "Engine/World.h"
#include "Game/Enemies/EnemyBase.h"
#include "Game/Enemies/EnemyManager.h"

namespace
{
bool IsLiveMessageReceiver(const AActor* Actor)
{
	// An actor whose destruction has begun can still pass IsValid, so both tests are needed.
	return IsValid(Actor) && !Actor->IsActorBeingDestroyed();
}
}

AEnemyMessageManager::AEnemyMessageManager()
{
	PrimaryActorTick.bCanEverTick = true;
	PrimaryActorTick.bStartWithTickEnabled = true;
	PrimaryActorTick.TickGroup = TG_PostUpdateWork;
	Tags.Add(TEXT("Persistent"));
}

AEnemyMessageManager* AEnemyMessageManager::Get(const UObject* WorldContextObject)
{
	const UWorld* World = WorldContextObject != nullptr ? WorldContextObject->GetWorld() : nullptr;
	const ACorvainGameState* GameState = World != nullptr ? World->GetGameState<ACorvainGameState>() : nullptr;
	return GameState != nullptr ? GameState->GetEnemyMessageManager() : nullptr;
}

void AEnemyMessageManager::SendMessage(const FEnemyMessage& Message)
{
	DirectQueue.Add(Message);
}

void AEnemyMessageManager::SendMessageWithinRadius(const FEnemyMessage& Message, const FVector& Location, float Radius)
{
	RadiusQueue.Add({Location, Radius, Message});
}

void AEnemyMessageManager::Tick(float DeltaSeconds)
{
	Super::Tick(DeltaSeconds);
	Swap(DirectQueue, DeliveringDirect);
	Swap(RadiusQueue, DeliveringRadius);
	DeliverDirect(DeliveringDirect);
	DeliverWithinRadius(DeliveringRadius);
	// These arrays become the queues at the next swap, so they must be empty by then or old
	// messages would be delivered again.
	DeliveringDirect.Reset();
	DeliveringRadius.Reset();
}

void AEnemyMessageManager::DeliverDirect(const TArray<FEnemyMessage>& Messages) const
{
	for (const FEnemyMessage& Message : Messages)
	{
		for (AEnemyBase* Receiver : Message.Receivers)
		{
			if (IsLiveMessageReceiver(Receiver))
			{
				Receiver->ReceiveMessage(Message);
			}
		}
	}
}

void AEnemyMessageManager::DeliverWithinRadius(const TArray<FRadiusMessage>& Messages) const
{
	const AEnemyManager* Manager = Messages.IsEmpty() ? nullptr : AEnemyManager::Get(this);
	if (Manager == nullptr)
	{
		return;
	}
	// Where each live enemy stands, read once for all messages of the frame; a receiver may remove
	// or destroy enemies while it handles a message, so each is checked again before it hears one.
	TArray<TPair<AEnemyBase*, FVector>, TInlineAllocator<256>> Listeners;
	for (AEnemyBase* Enemy : Manager->GetEnemies())
	{
		if (IsLiveMessageReceiver(Enemy))
		{
			Listeners.Emplace(Enemy, Enemy->GetActorLocation());
		}
	}
	for (const FRadiusMessage& Record : Messages)
	{
		// Comparing squares spares a root: Radius 300 gives 90000, so an enemy 300 away hears the
		// message and one 301 away (90601) does not.
		const float RadiusSquared = FMath::Square(Record.Radius);
		for (const TPair<AEnemyBase*, FVector>& Listener : Listeners)
		{
			if (FVector::DistSquared(Listener.Value, Record.Location) <= RadiusSquared && IsLiveMessageReceiver(Listener.Key))
			{
				Listener.Key->ReceiveMessage(Record.Message);
			}
		}
	}
}
