#include "ZRNActor.h"

#include "Pool/ZRNPoolManager.h"

void AZRNActor::PoolBeginPlay()
{
	SetActorHiddenInGame(false);
	SetActorEnableCollision(true);
	SetActorTickEnabled(true);
	ForEachPooledComponent([](IZRNPoolInterface& Component) { Component.PoolBeginPlay(); });
}

void AZRNActor::PoolEndPlay()
{
	ForEachPooledComponent([](IZRNPoolInterface& Component) { Component.PoolEndPlay(); });
	SetActorHiddenInGame(true);
	SetActorEnableCollision(false);
	SetActorTickEnabled(false);
}

void AZRNActor::ForEachPooledComponent(TFunctionRef<void(IZRNPoolInterface&)> Visit)
{
	// A copy: a component's handler may add or remove components.
	for (UActorComponent* Component : TArray<UActorComponent*>(GetComponents()))
	{
		if (IZRNPoolInterface* Pooled = Cast<IZRNPoolInterface>(Component); Pooled != nullptr && IsValid(Component))
		{
			Visit(*Pooled);
		}
	}
}

void AZRNActor::DestroyPooled()
{
	if (UZRNPoolManager* Pool = GetPoolManager(this))
	{
		Pool->DestroyActor(this);
		return;
	}
	Destroy();
}
