#include "Game/Social/SocialGhostRoomSpawner.h"

#include "Game/Enemies/EnemyBase.h"
#include "Game/Social/SocialGhost.h"

void ASocialGhostRoomSpawner::ActorSpawned_Implementation(AActor* Actor)
{
	Super::ActorSpawned_Implementation(Actor);
	AEnemyBase* Enemy = Cast<AEnemyBase>(Actor);
	if (Enemy != nullptr && IsValid(InitiatingGhost))
	{
		InitiatingGhost->OnAvengeEnemySpawned(Enemy);
	}
}
