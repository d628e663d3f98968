/*
 * Spawns a collectible at the owner's position whenever damage is reported. BeginPlay binds to one
 * source only, the health component's event if there is one and otherwise the actor's general
 * damage event, so one hit is not answered twice. Both handlers ignore the amount.
 */
#include "Game/Components/CoinDropComponent.h"

#include "Engine/World.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Components/CollectibleBase.h"
#include "GameFramework/Actor.h"

UCoinDropComponent::UCoinDropComponent()
{
	PrimaryComponentTick.bCanEverTick = false;
}

void UCoinDropComponent::BeginPlay()
{
	Super::BeginPlay();
	AActor* Owner = GetOwner();
	if (Owner == nullptr)
	{
		return;
	}
	if (UHealthComponent* Health = Owner->FindComponentByClass<UHealthComponent>())
	{
		Health->OnDamageTaken.AddUniqueDynamic(this, &UCoinDropComponent::OnDamageTakenHealthComponent);
		return;
	}
	Owner->OnTakeAnyDamage.AddUniqueDynamic(this, &UCoinDropComponent::OnDamageTakenGeneric);
}

void UCoinDropComponent::OnDamageTakenHealthComponent(AActor* DamagedActor, const FCorvainDamageEvent& DamageEvent)
{
	SpawnCollectible();
}

void UCoinDropComponent::OnDamageTakenGeneric(AActor* DamagedActor, float Damage, const UDamageType* DamageType, AController* InstigatedBy, AActor* DamageCauser)
{
	SpawnCollectible();
}

void UCoinDropComponent::SpawnCollectible() const
{
	UClass* Class = CollectibleClass.Get();
	UWorld* World = GetWorld();
	// The class is checked before spawning, as an actor that failed the later cast would never
	// have its deferred spawn finished.
	if (Class == nullptr || !Class->IsChildOf(ACollectibleBase::StaticClass()) || World == nullptr)
	{
		return;
	}
	const AActor* Owner = GetOwner();
	const USceneComponent* Root = Owner != nullptr ? Owner->GetRootComponent() : nullptr;
	// An owner without a root component drops at the world origin.
	const FTransform Where(FQuat::Identity, Root != nullptr ? Root->GetComponentLocation() : FVector::ZeroVector);
	AActor* Spawned = World->SpawnActorDeferred<AActor>(Class, Where, nullptr, nullptr, ESpawnActorCollisionHandlingMethod::AdjustIfPossibleButAlwaysSpawn);
	if (ACollectibleBase* Collectible = Cast<ACollectibleBase>(Spawned))
	{
		// Set before FinishSpawning so the flag is in place when the collectible begins play.
		Collectible->bShouldFlyOut = true;
		Collectible->FinishSpawning(Where);
	}
}
