#include "ZRNActor.h"

#include "Pool/ZRNPoolManager.h"

void AZRNActor::PoolBeginPlay()
{
	SetActorHiddenInGame(false);
	SetActorEnableCollision(true);
	SetActorTickEnabled(true);
}

void AZRNActor::PoolEndPlay()
{
	SetActorHiddenInGame(true);
	SetActorEnableCollision(false);
	SetActorTickEnabled(false);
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
